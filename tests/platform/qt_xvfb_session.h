// A private X server for a test: Xvfb on a display number it picks itself, a private runtime
// directory, and the programs run against it. Stopped by its own process id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

class XvfbSession {
  public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;
    ~XvfbSession() { stop(); }

    // Empty when it started; otherwise why not (a missing program, a server that did not come up).
    std::string start(const std::vector<std::string>& neededPrograms);
    void stop();

    const std::string& display() const { return display_; }
    const std::string& runtimeDir() const { return runtimeDir_; }

    // Runs `args` against this server, standard output into `output` when one is named.
    pid_t spawn(const std::vector<std::string>& args, const std::string& output = "") const;
    int run(const std::vector<std::string>& args) const;  // the exit code, -1 when none
    static int waitForExit(pid_t& pid, int timeoutMs);    // the same; the pid is then cleared
    static void terminate(pid_t& pid);

  private:
    pid_t server_ = -1;
    std::string display_;
    std::string runtimeDir_;

    std::vector<std::string> environment() const;
};

}  // namespace e2e
