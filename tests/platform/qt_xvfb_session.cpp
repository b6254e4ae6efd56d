/*
 * Runs a private Xvfb and starts programs against it. start() checks the needed programs, makes
 * the runtime directory and spawns the server, whose display number comes back through a pipe.
 * From then on environment() builds the variables for each child from that number and directory,
 * leaving this process's own variables alone. stop() ends the server before it removes the
 * directory, where the server's log lies.
 */
#include "tests/platform/qt_xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace e2e {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        // No colon follows the last entry: for "/bin" end becomes 4 and start then 5, past the
        // size, which ends the loop.
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Returns the child's process id, or -1 when it could not be started. `args` must begin with the
// program's name, and `env` replaces the whole environment. The pointer arrays borrow the strings
// of both, which outlive the call. An empty file name leaves that stream shared with this process.
pid_t spawnWith(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& output, const std::string& errors = "") {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    if (!errors.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::string XvfbSession::start(const std::vector<std::string>& neededPrograms) {
    for (const std::string& program : neededPrograms) {
        if (!onPath(program)) return program + " is not installed (scripts/install-deps.sh)";
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/vertlan-xvfb-XXXXXX";
    if (mkdtemp(dir) == nullptr) return "no private runtime directory";
    runtimeDir_ = dir;  // mkdtemp makes it 0700, as Qt wants XDG_RUNTIME_DIR
    // Xvfb picks a free display number itself and writes it to the pipe.
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    // The pipe's ends are not close-on-exec, so the server inherits the write end under the same
    // number it is told here.
    server_ = spawnWith({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                         "1024x768x24", "-nolisten", "tcp"},
                        environment(), "", runtimeDir_ + "/xvfb.log");
    // With this copy closed, a server that exits early ends the pipe and read() returns 0;
    // otherwise the loop would sit out its timeout.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The ten seconds apply to each byte, not to the whole number. "99" and a newline give the
    // display ":99".
    while (server_ > 0 && poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start";
    display_ = ":" + number;
    return "";
}

// May be called again, as the destructor does after an explicit stop: the cleared process id and
// directory make the second call do nothing.
void XvfbSession::stop() {
    terminate(server_);
    if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_);
    runtimeDir_.clear();
}

// Inherited values are dropped even while there is no display yet, so a child never lands on the
// user's own screen and no variable appears twice.
std::vector<std::string> XvfbSession::environment() const {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
            entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    if (!display_.empty()) env.push_back("DISPLAY=" + display_);
    if (!runtimeDir_.empty()) env.push_back("XDG_RUNTIME_DIR=" + runtimeDir_);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

pid_t XvfbSession::spawn(const std::vector<std::string>& args, const std::string& output) const {
    return spawnWith(args, environment(), output);
}

int XvfbSession::run(const std::vector<std::string>& args) const {
    pid_t pid = spawn(args);
    return waitForExit(pid, 60000);
}

// Asks every 10 ms. A child ended by a signal gives -1 with the pid cleared; a timeout also gives
// -1 but leaves the pid, so the caller can still terminate it.
int XvfbSession::waitForExit(pid_t& pid, int timeoutMs) {
    for (int waited = 0; pid > 0 && waited <= timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

void XvfbSession::terminate(pid_t& pid) {
    // Keeps -1 away from kill(), which would signal every process this user may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Blocks until the child is gone and collects it, so no zombie stays behind.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace e2e
