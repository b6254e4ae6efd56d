/*
 * Starts the one shared session before the tests, keeps the reason if that fails, and stops it
 * after the last test.
 */
#include "tests/platform/qt_xvfb_test_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace e2e {

namespace {

XvfbSession& session() {
    static XvfbSession s;
    return s;
}

std::string& reason() {
    static std::string r;
    return r;
}

}  // namespace

const XvfbSession& testXServer() {
    return session();
}

const std::string& noTestXServerReason() {
    return reason();
}

}  // namespace e2e

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    e2e::XvfbSession& session = e2e::session();
    e2e::reason() = session.start({"Xvfb"});
    if (!e2e::reason().empty()) return RUN_ALL_TESTS();
    // Qt reads these while QApplication is constructed, so they must be set before it.
    setenv("DISPLAY", session.display().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", session.runtimeDir().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        // Lives in an inner block so that it closes its X connection before the server stops.
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    session.stop();
    return result;
}
