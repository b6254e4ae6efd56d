// The engine's error state: the message text and the flag for a point without a value.
#include "engine/error_text.h"

#include <cstring>

#include "engine/evaluate_formula.h"

char g_errorText[1024];
unsigned char g_pointFailed;

namespace {

// Outside the engine the text is only emptied, by writing its first byte; the engine only
// appends whole messages, each ending in "\n". So the length found at the last append still
// holds while the text does not begin with its terminator and still ends there after a "\n":
// a scan of up to 1023 bytes for every message is spared where thousands are dropped.
std::size_t s_knownLength = 0;

std::size_t usedLength() {
    const std::size_t k = s_knownLength;
    if (k > 0 && k < sizeof g_errorText && g_errorText[0] != 0 && g_errorText[k] == 0 &&
        g_errorText[k - 1] == '\n') {
        return k;
    }
    return s_knownLength = strnlen(g_errorText, sizeof g_errorText - 1);
}

}  // namespace

std::int32_t errorTextRoom() {
    return static_cast<std::int32_t>(sizeof g_errorText - 1 - usedLength());
}

std::int32_t errorTextLength() {
    return static_cast<std::int32_t>(usedLength());
}

void truncateErrorText(std::int32_t length) {
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof g_errorText) return;
    g_errorText[length] = 0;
    s_knownLength = static_cast<std::size_t>(length);
}

void appendErrorMessage(const char* first, const char* second, const char* third) {
    const std::size_t used = usedLength();
    const std::size_t room = sizeof g_errorText - 1 - used;
    const std::size_t a = strnlen(first, room + 1);
    if (a > room) return;  // a message that does not fit is dropped whole
    const std::size_t b = strnlen(second, room - a + 1);
    if (b > room - a) return;
    const std::size_t c = strnlen(third, room - a - b + 1);
    if (c > room - a - b) return;
    char* end = g_errorText + used;
    std::memcpy(end, first, a);
    std::memcpy(end + a, second, b);
    std::memcpy(end + a + b, third, c);
    end[a + b + c] = 0;
    s_knownLength = used + a + b + c;
}
