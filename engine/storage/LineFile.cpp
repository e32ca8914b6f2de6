#include "engine/storage/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

LineFile::LineFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    const auto status = std::filesystem::status(file, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        problem_ = file.string() + " is not a regular file";
        return;
    }
    // Checked again on what was opened, in case it changed in between. O_NONBLOCK: opening a
    // FIFO for writing would otherwise wait for a reader, forever.
    const int opened = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (opened < 0) {
        problem_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat openedStatus {};
    if (::fstat(opened, &openedStatus) != 0 || !S_ISREG(openedStatus.st_mode)) {
        ::close(opened);
        problem_ = file.string() + " is not a regular file";
        return;
    }
    descriptor_ = opened;
}

LineFile::~LineFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool LineFile::Append(std::string_view line) {
    if (descriptor_ < 0) return false;
    std::string record;
    record.reserve(line.size() + 2);
    if (brokenLine_) record += '\n';
    record += line;
    record += '\n';

    struct stat before {};
    const bool sized = ::fstat(descriptor_, &before) == 0;
    std::size_t written = 0;
    errno = 0;
    while (written < record.size()) {
        const ssize_t got = ::write(descriptor_, record.data() + written, record.size() - written);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        written += static_cast<std::size_t>(got);
    }
    if (written == record.size()) {
        brokenLine_ = false;
        problem_.clear();
        return true;
    }
    problem_ = std::string("writing failed: ") + (errno != 0 ? std::strerror(errno) : "short write");
    if (written > 0) {
        // One process appends (the data folder's lock), so the size before is where the line began.
        brokenLine_ = !sized || ::ftruncate(descriptor_, before.st_size) != 0;
    }
    return false;
}

}  // namespace engine
