#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on one file, held for as long as the object lives: the way one process
// claims a data folder, so that a second copy of the program on the same folder can step back
// before it opens (or moves aside) anything in it. The lock is flock(2)'s, so it also
// separates two claims within one process, and the kernel drops it when the holder dies, even
// by SIGKILL; a stale lock file is never a reason to refuse.
class FolderLock {
public:
    enum class State {
        Held,           // this object holds the lock
        HeldElsewhere,  // another holder has it; nothing was written
        Unavailable,    // the lock file could not be opened or locked (a folder of its name, …)
        // The folder cannot be written (read-only folder or mount) and holds no lock file to take:
        // no copy of the program can change anything in it, so none needs the claim.
        FolderUnwritable,
    };

    // Opens (creating it and its folder when absent) and locks `lockFile` without waiting. The
    // holder writes its process id into the file, which a refused claim reports.
    [[nodiscard]] static FolderLock Take(const std::filesystem::path& lockFile);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    [[nodiscard]] State GetState() const { return state; }
    // HeldElsewhere: the holder's process id as it wrote it (may be empty); otherwise why.
    [[nodiscard]] const std::string& Detail() const { return detail; }

private:
    FolderLock(State state, int descriptor, std::string detail);

    State state;
    int descriptor;  // -1 unless Held
    std::string detail;
};

}  // namespace engine
