// For test programs whose tests show real windows in this process: main() starts a private X
// server, points Qt's xcb platform at it and runs every test under one QApplication.
#pragma once

#include <string>

#include "tests/platform/qt_xvfb_session.h"

namespace e2e {

// The server the tests run on, and why there is none when it could not start (tests skip then).
const XvfbSession& testXServer();
const std::string& noTestXServerReason();

}  // namespace e2e
