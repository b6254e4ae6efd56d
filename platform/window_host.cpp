/*
 * Keeps one process-wide host pointer, null until set, without taking ownership.
 */
#include "platform/window_host.h"

namespace platform {

namespace {
WindowHost* g_windowHost = nullptr;
}  // namespace

void setWindowHost(WindowHost* host) {
    g_windowHost = host;
}

WindowHost* windowHost() {
    return g_windowHost;
}

}  // namespace platform
