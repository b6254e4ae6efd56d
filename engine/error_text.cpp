// The engine's error state: the message text and the flag for a point without a value.
#include "engine/error_text.h"

#include <cstring>

#include "engine/evaluate_formula.h"

char g_errorText[1024];
unsigned char g_pointFailed;

std::int32_t errorTextRoom() {
    return static_cast<std::int32_t>(sizeof g_errorText - 1 -
                                     strnlen(g_errorText, sizeof g_errorText - 1));
}

void appendErrorMessage(const char* first, const char* second, const char* third) {
    const std::size_t used = strnlen(g_errorText, sizeof g_errorText - 1);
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
}
