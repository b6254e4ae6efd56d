// The program's startup: the Qt application, then the program's own entry.
#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
        if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
        // As the tools say it (a full disk, a closed descriptor).
        std::fprintf(stderr, "vertlan: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return -1;
}

// While the application starts, Qt's messages are held back: when no platform plugin starts
// (there is no display to connect to) Qt ends with a fatal message and an abort, and the user
// gets one line saying so instead, and exit status 1. Otherwise what was held back is written
// as Qt would have written it.
std::vector<std::string> g_startupMessages;

std::string displayName() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return std::string(variable) + "=" + value;
    }
    return "";
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_startupMessages.push_back(qFormatLogMessage(type, context, text).toStdString() + "\n");
        return;
    }
    const std::string display = displayName();
    const std::string line =
        display.empty()
            ? "vertlan: нужен дисплей, но DISPLAY не задан; a display is needed, but DISPLAY is "
              "not set\n"
            : "vertlan: не удаётся открыть дисплей " + display + "; cannot open the display " +
                  display + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing of Qt's half-made state is torn down: the program has not begun.
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = answerInformationRequest(argc, argv); status >= 0) return status;
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const std::string& message : g_startupMessages) std::fputs(message.c_str(), stderr);
    g_startupMessages.clear();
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
