// The engine's error state: the message text and the flag for a point without a value.
#include "engine/error_text.h"

#include <cstring>

#include "engine/evaluate_formula.h"

// Messages lie back to back in one fixed buffer whose terminating zero is the only record of its
// length, so an append measures the text first unless the caller passes the length in.
char g_errorText[1024];
unsigned char g_pointFailed;

std::int32_t errorTextLength() {
    // Capped at 1023, so the room computed from it is never negative.
    return static_cast<std::int32_t>(strnlen(g_errorText, sizeof g_errorText - 1));
}

std::int32_t errorTextRoom() {
    return static_cast<std::int32_t>(sizeof g_errorText - 1) - errorTextLength();
}

std::int32_t appendErrorMessageAt(std::int32_t used, const char* first, const char* second,
                                  const char* third) {
    const auto at = static_cast<std::size_t>(used);
    // `used` must be at most 1023, or this unsigned subtraction wraps around.
    const std::size_t room = sizeof g_errorText - 1 - at;
    // Looking one character past the room is enough to tell a misfit: with `used` 1020 the room is
    // 3, and a longer part measures 4.
    const std::size_t a = strnlen(first, room + 1);
    if (a > room) return used;  // a message that does not fit is dropped whole
    const std::size_t b = strnlen(second, room - a + 1);
    if (b > room - a) return used;
    const std::size_t c = strnlen(third, room - a - b + 1);
    if (c > room - a - b) return used;
    char* end = g_errorText + at;
    std::memcpy(end, first, a);
    std::memcpy(end + a, second, b);
    std::memcpy(end + a + b, third, c);
    end[a + b + c] = 0;
    return static_cast<std::int32_t>(at + a + b + c);
}

void appendErrorMessage(const char* first, const char* second, const char* third) {
    appendErrorMessageAt(errorTextLength(), first, second, third);
}
