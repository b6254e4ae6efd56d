/*
 * Each scope puts back the flag it found, so nested scopes end correctly.
 */
#include "ui/command_scope.h"

namespace {

bool g_running = false;

}  // namespace

bool commandRunning() {
    return g_running;
}

CommandScope::CommandScope() : outer_(g_running) {
    g_running = true;
}

CommandScope::~CommandScope() {
    g_running = outer_;
}
