// A terminal already speaks UTF-8 and keeps '\n' as it is: nothing to do.
#include "platform/console_session.h"

namespace platform {

struct ConsoleSession::State {};

ConsoleSession::ConsoleSession(int&, char**&) {}

ConsoleSession::~ConsoleSession() = default;

}  // namespace platform
