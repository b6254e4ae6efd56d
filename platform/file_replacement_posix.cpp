#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/file_replacement.h"

namespace platform {

namespace {

// As many links as the kernel follows in one path.
constexpr int MAX_LINKS = 40;
constexpr int NEW_FILE_ATTEMPTS = 100;
// The signals that end a program from its terminal or its session: each takes the new file
// away, then ends the program as it would have without the handler.
constexpr int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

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

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The new file a signal takes away: one replacement at a time is guarded (a handler can only
// read a name prepared before, and unlink it). A second one at the same time is not.
std::atomic<const char*> g_newFileOnSignal{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);
struct sigaction g_previousActions[std::size(CLEANUP_SIGNALS)];
bool g_handlersInstalled = false;

extern "C" void removeNewFileAndEnd(int signal) {
    if (const char* name = g_newFileOnSignal.load()) ::unlink(name);
    // The default action once the handler returns: the caller sees the program ended by the
    // signal, with the conventional status.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

// Blocks the cleanup signals on this thread while it is alive, so that the new file and the
// name the handler reads change together.
class CleanupSignalsBlocked {
  public:
    CleanupSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : CLEANUP_SIGNALS) sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~CleanupSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
    CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

  private:
    sigset_t previous_;
};

// Only where a signal would end the program anyway: one that is ignored, or that the program
// handles itself, is left as it is.
void installCleanupHandlers() {
    for (std::size_t i = 0; i < std::size(CLEANUP_SIGNALS); ++i) {
        struct sigaction current {};
        ::sigaction(CLEANUP_SIGNALS[i], nullptr, &current);
        g_previousActions[i] = current;
        if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO)) continue;
        struct sigaction action {};
        action.sa_handler = removeNewFileAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(CLEANUP_SIGNALS[i], &action, nullptr);
    }
    g_handlersInstalled = true;
}

void restoreHandlers() {
    if (!g_handlersInstalled) return;
    for (std::size_t i = 0; i < std::size(CLEANUP_SIGNALS); ++i) {
        ::sigaction(CLEANUP_SIGNALS[i], &g_previousActions[i], nullptr);
    }
    g_handlersInstalled = false;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() {
    if (handle_ >= 0) ::close(int(handle_));
    const CleanupSignalsBlocked blocked;
    if (!committed_ && !newFile_.empty()) ::unlink(newFile_.c_str());
    if (g_newFileOnSignal.load() == newFile_.c_str()) {
        g_newFileOnSignal = nullptr;
        restoreHandlers();
    }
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
    // What the path names is the kernel's answer, links and all.
    struct stat status {};
    const bool exists = ::stat(path_.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return fail("cannot write");
    }
    // A device, a pipe or a terminal cannot be replaced: it is opened as a redirect opens it.
    const auto openStraightThrough = [this] {
        target_ = path_;
        handle_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        return handle_ >= 0 || fail("cannot open");
    };
    if (exists && !S_ISREG(status.st_mode)) return openStraightThrough();
    if (exists) {
        // A file the caller may not write is refused, as a redirect refuses it, though the
        // folder would let it be replaced; the kernel says why (mode, ACL, read-only mount).
        const int probe = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return fail("cannot write");
        ::close(probe);
    }
    if (!followLinks(path_, target_)) return fail("cannot follow the link");
    // A link whose text names no file (/proc's "pipe:[N]", a deleted file's name) leads the
    // hand-followed name elsewhere than the kernel: such a target is written straight through.
    struct stat followed {};
    if (exists && (::stat(target_.c_str(), &followed) != 0 || !sameFile(followed, status))) {
        return openStraightThrough();
    }
    // A new name in the target's folder, so that the rename stays on one file system; made with
    // the mode a new file gets (0666 less the umask), and given an existing target's mode.
    const std::string stem = folderOf(target_) + "/.vertlan-" + std::to_string(::getpid()) + "-";
    const auto seed = static_cast<unsigned long>(std::time(nullptr));
    const bool guarded = g_newFileOnSignal.load() == nullptr;
    if (guarded) installCleanupHandlers();
    for (int attempt = 0; attempt < NEW_FILE_ATTEMPTS && handle_ < 0; ++attempt) {
        std::string name = stem + std::to_string(seed + unsigned(attempt)) + ".tmp";
        const CleanupSignalsBlocked blocked;
        handle_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle_ >= 0) {
            newFile_ = std::move(name);
            if (guarded) g_newFileOnSignal = newFile_.c_str();
        }
        if (handle_ < 0 && errno != EEXIST) break;
    }
    if (handle_ < 0) {
        const int error = errno;
        if (guarded) restoreHandlers();
        errno = error;
        return fail("cannot create a file in its folder");
    }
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
    if (newFile_.empty()) {
        committed_ = true;
        return true;
    }
    // The rename and the end of the guard go together: a signal after the rename must not take
    // away a file of the same name made since.
    const CleanupSignalsBlocked blocked;
    if (::rename(newFile_.c_str(), target_.c_str()) != 0) {
        return fail("cannot put the new file in place");
    }
    committed_ = true;
    if (g_newFileOnSignal.load() == newFile_.c_str()) {
        g_newFileOnSignal = nullptr;
        restoreHandlers();
    }
    return true;
}

}  // namespace platform
