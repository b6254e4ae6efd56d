// The program's startup: the Qt application, then the program's own entry.
#include <QApplication>
#include <string>

#include "platform/win32.h"

namespace {

constexpr int SHOW_DEFAULT = 10;  // SW_SHOWDEFAULT

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
