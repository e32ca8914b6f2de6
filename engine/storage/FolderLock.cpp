#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string ErrnoText(std::string_view doing, const std::filesystem::path& file) {
    return std::string(doing) + " " + file.string() + ": " + std::strerror(errno);
}

// Only the leading digits: the file is written by us, but anyone may have edited it.
std::string ReadHolder(int descriptor) {
    std::array<char, 32> buffer{};
    const ssize_t got = ::pread(descriptor, buffer.data(), buffer.size(), 0);
    const std::string_view text(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    return std::string(text.substr(0, text.find_first_not_of("0123456789")));
}

bool IsUnwritable(int error) { return error == EACCES || error == EROFS || error == EPERM; }

}  // namespace

FolderLock FolderLock::Take(const std::filesystem::path& lockFile) {
    // Opened without O_CREAT first, so a refused claim on an existing folder changes nothing.
    int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0 && errno == ENOENT) {
        std::error_code ignored;
        if (lockFile.has_parent_path()) std::filesystem::create_directories(lockFile.parent_path(), ignored);
        descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0 && IsUnwritable(errno)) {
            return {State::FolderUnwritable, -1, ErrnoText("cannot create", lockFile)};
        }
    } else if (descriptor < 0 && IsUnwritable(errno)) {
        // flock needs no write access: a lock file left in a folder now read-only still claims it.
        descriptor = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (descriptor < 0) {
        return {State::Unavailable, -1, ErrnoText("cannot open", lockFile)};
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            std::string holder = ReadHolder(descriptor);
            ::close(descriptor);
            return {State::HeldElsewhere, -1, std::move(holder)};
        }
        std::string why = ErrnoText("cannot lock", lockFile);
        ::close(descriptor);
        return {State::Unavailable, -1, std::move(why)};
    }
    // Best effort: the id is only there for the message a second copy prints.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, id.data(), id.size(), 0);
    }
    return {State::Held, descriptor, {}};
}

FolderLock::FolderLock(State state, int descriptor, std::string detail)
    : state(state), descriptor(descriptor), detail(std::move(detail)) {}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : state(other.state), descriptor(std::exchange(other.descriptor, -1)), detail(std::move(other.detail)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0) ::close(descriptor);
        state = other.state;
        descriptor = std::exchange(other.descriptor, -1);
        detail = std::move(other.detail);
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing the last descriptor of the open file releases the flock.
    if (descriptor >= 0) ::close(descriptor);
}

}  // namespace engine
