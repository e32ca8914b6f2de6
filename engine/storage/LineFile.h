#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A log file that only ever grows by whole lines: each Append is one write of the line and
// its newline, and a write the disk cuts short is cut back off, so a full disk never leaves a
// fragment for the next line to glue onto. Only a regular file is written: a FIFO (which would
// block the opener until a reader comes), a device or a folder in its place is refused at
// Open, so nothing stalls and nothing is thrown away unseen.
class LineFile {
public:
    // Opens `file` for appending, creating it and its folder when absent. IsOpen() says
    // whether it worked, Problem() why not.
    explicit LineFile(const std::filesystem::path& file);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }
    // `line` without its newline; false, with Problem() set, when it could not be written whole.
    bool Append(std::string_view line);
    // Why the file is not open, or why the last Append failed; empty after a good one.
    [[nodiscard]] const std::string& Problem() const { return problem_; }

private:
    int descriptor_ = -1;
    // A cut-short line could not be cut off again: the next line starts on a line of its own.
    bool brokenLine_ = false;
    std::string problem_;
};

}  // namespace engine
