// Writing a file whole or not at all: the bytes go to a new file beside the target, which takes
// the target's place only when every write, the flush to the disk and the close succeeded, so a
// failed write never leaves a half-written file and is never reported as success.
//
// A target that is a symbolic link is written through: the link stays, the file it names is
// replaced (a dangling link's file is made). A target that exists and is no regular file (a
// device such as /dev/full, a pipe, /dev/stdout on a pipe) cannot be replaced; it is opened as
// the system resolves its path and written straight through, every write and the close checked.
// An existing file that the caller may not write is refused, as a shell's redirect refuses it.
// On POSIX systems SIGINT, SIGTERM and SIGHUP during the write take the new file away.
//
// One implementation per system: file_replacement_posix.cpp (open, write, fsync, rename) and
// file_replacement_win32.cpp (CreateFileW, WriteFile, FlushFileBuffers, MoveFileExW).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class FileReplacement {
  public:
    // `path` is taken byte for byte as given (on Windows: UTF-8). Nothing is written yet.
    explicit FileReplacement(std::string path);
    // A replacement not committed is taken back: its new file is removed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Each false once anything has failed; `problem()` then says why.
    bool open();
    bool write(const void* bytes, std::size_t size);
    bool commit();

    const std::string& problem() const { return problem_; }

  private:
    bool fail(const char* what);

    std::string path_;     // as given
    std::string target_;   // the file that is replaced: `path_` with its links followed
    std::string newFile_;  // the file being written beside it, empty when writing through
    std::intptr_t handle_ = -1;
    bool failed_ = false;
    bool committed_ = false;
    std::string problem_;
};

}  // namespace platform
