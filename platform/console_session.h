// The command-line tools' edge to their console: arguments and standard streams in UTF-8, as a
// Linux terminal has them, whatever the system.
//
// On Linux this changes nothing. On Windows the arguments are taken from the UTF-16 command line
// (the char** that main receives holds them in the ANSI code page, which may lack Cyrillic);
// standard output and error become binary, so '\n' stays one byte and a pipe or a file receives
// exactly the bytes a Linux build writes; what goes to a console window is shown through the
// UTF-16 console calls, correct whatever the console's code page. Standard input becomes binary
// too unless it is a console, where Enter gives '\n' and Ctrl+Z ends the input.
#pragma once

#include <memory>

namespace platform {

class ConsoleSession {
  public:
    // Replaces argc and argv by the arguments in UTF-8; they live as long as the session.
    ConsoleSession(int& argc, char**& argv);
    // Writes out what is still on its way to the console and gives the streams back.
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace platform
