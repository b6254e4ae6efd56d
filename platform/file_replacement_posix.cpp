#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/file_replacement.h"

namespace platform {

namespace {

// As many links as the kernel follows in one path.
constexpr int MAX_LINKS = 40;
constexpr int NEW_FILE_ATTEMPTS = 100;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// `path` with its symbolic links followed to the name that is no link; false with errno set.
bool followLinks(std::string path, std::string& target) {
    for (int hop = 0; hop <= MAX_LINKS; ++hop) {
        struct stat status {};
        // A name that lstat cannot read is no link; opening it tells what is wrong with it.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            target = path;
            return true;
        }
        std::string link(std::size_t(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return false;
        // A link that grew between lstat and readlink is read again.
        if (std::size_t(length) >= link.size()) continue;
        link.resize(std::size_t(length));
        const bool relative = link.empty() || link[0] != '/';
        path = relative && path.find('/') != std::string::npos ? folderOf(path) + "/" + link : link;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() {
    if (handle_ >= 0) ::close(int(handle_));
    if (!committed_ && !newFile_.empty()) ::unlink(newFile_.c_str());
}

bool FileReplacement::fail(const char* what) {
    const int error = errno;
    failed_ = true;
    problem_ = std::string(what) + ": " + std::strerror(error);
    return false;
}

bool FileReplacement::open() {
    errno = 0;
    if (path_.empty()) {
        errno = ENOENT;
        return fail("no file name");
    }
    if (!followLinks(path_, target_)) return fail("cannot follow the link");
    struct stat status {};
    const bool exists = ::stat(target_.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return fail("cannot write");
    }
    if (exists && !S_ISREG(status.st_mode)) {
        handle_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return handle_ >= 0 || fail("cannot open");
    }
    // A new name in the target's folder, so that the rename stays on one file system; made with
    // the mode a new file gets (0666 less the umask), and given an existing target's mode.
    const std::string stem = folderOf(target_) + "/.vertlan-" + std::to_string(::getpid()) + "-";
    const auto seed = static_cast<unsigned long>(std::time(nullptr));
    for (int attempt = 0; attempt < NEW_FILE_ATTEMPTS && handle_ < 0; ++attempt) {
        const std::string name = stem + std::to_string(seed + unsigned(attempt)) + ".tmp";
        handle_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle_ >= 0) newFile_ = name;
        if (handle_ < 0 && errno != EEXIST) break;
    }
    if (handle_ < 0) return fail("cannot create a file in its folder");
    if (exists && ::fchmod(int(handle_), status.st_mode & 07777) != 0) {
        return fail("cannot give the new file the old one's mode");
    }
    return true;
}

bool FileReplacement::write(const void* bytes, std::size_t size) {
    if (failed_ || handle_ < 0) return false;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(int(handle_), next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail("cannot write");
        next += written;
        size -= std::size_t(written);
    }
    return true;
}

bool FileReplacement::commit() {
    if (failed_ || handle_ < 0) return false;
    const int fd = int(handle_);
    handle_ = -1;
    // A device or a pipe has no disk to flush to.
    if (!newFile_.empty() && ::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush to the disk");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (!newFile_.empty() && ::rename(newFile_.c_str(), target_.c_str()) != 0) {
        return fail("cannot put the new file in place");
    }
    committed_ = true;
    return true;
}

}  // namespace platform
