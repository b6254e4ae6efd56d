// The program's startup: the Qt application, then the program's own entry.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/win32.h"
#include "vertlan_version.h"

namespace {

constexpr int SHOW_DEFAULT = 10;  // SW_SHOWDEFAULT

constexpr const char* HELP =
    "Usage: vertlan [QT-OPTION]...\n"
    "Start Vertlan, the function plotter: one window with a Russian interface in which formulas\n"
    "in x are added to a list and drawn with their numerical derivatives. The program reads no\n"
    "command line; Qt's own options (such as -platform offscreen) are passed to Qt.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n";

// The answer to --help or --version, which a Unix user expects of every program, given before
// Qt starts (so without a display); -1 when the program is to start.
int answerInformationRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        const char* answer = nullptr;
        std::string version;
        if (argument == "-h" || argument == "--help") {
            answer = HELP;
        } else if (argument == "--version") {
            version = std::string("vertlan ") + VERTLAN_VERSION + "\n";
            answer = version.c_str();
        } else {
            continue;
        }
        std::fputs(answer, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = answerInformationRequest(argc, argv); status >= 0) return status;
    QApplication app(argc, argv);
    // Qt has set the C library's locale from the environment, and under ru_RU or de_DE its
    // numbers have a decimal comma. The program's numbers keep their own form, "%f" with a
    // point, whatever the locale: the numeric part goes back to "C" before the program runs.
    // The rest stays the user's (the keyboard's compose tables follow LC_CTYPE).
    std::setlocale(LC_NUMERIC, "C");
    app.setQuitOnLastWindowClosed(false);
    // The program reads no command line; it receives what Qt left of it, as the platform
    // passes the arguments after the program's name.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    return WinMain(instance, nullptr, commandLine.data(), SHOW_DEFAULT);
}
