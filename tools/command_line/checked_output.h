// A tool's standard streams as coreutils treat them: every write checked, so that a full disk, a
// pipe closed by its reader or a closed descriptor ends the run with a message and a failure
// status instead of passing for success.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Exit status of a tool whose standard input could not be read or whose output could not be
// written.
constexpr int EXIT_IO = 3;

// Writes to a stream and keeps the first failure. Once one write has failed nothing more is
// written: a closed pipe ends the output at once.
class CheckedOutput {
  public:
    explicit CheckedOutput(std::FILE* stream) : stream_(stream) {}

    // Each false once this or any earlier write or flush has failed.
    bool write(std::string_view bytes);
    bool flush();

    bool failed() const { return error_ != 0; }
    // The errno of the first failure.
    int error() const { return error_; }

  private:
    bool check(bool succeeded);

    std::FILE* stream_;
    int error_ = 0;
};

// "NAME: WHAT: REASON\n", WHAT being "write error" or "read error", REASON the system's text.
std::string streamErrorText(const char* name, const char* what, int error);

// A text longer than the engine takes, as a usage problem: "NAME 'BEGINNING...' is N bytes in
// code page 1251, more than the LIMIT ...". `given` is the argument as typed (UTF-8).
std::string tooLongProblem(std::string_view name, std::string_view given, std::size_t bytes,
                           std::size_t limit);

}  // namespace cli
