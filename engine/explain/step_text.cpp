/*
 * Cuts, escapes and marks byte ranges of a text, and writes numbers, for use inside a single line.
 * Both text functions send the formula's bytes through appendEscaped, and limits count bytes
 * before escaping, so a piece with control bytes can come out longer than its limit.
 */
#include "engine/explain/step_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace explain {
namespace {

constexpr const char* ELLIPSIS = "\x85";  // "…" in code page 1251

// The bytes as they are, but a control byte (which would break the line) as \xHH.
void appendEscaped(std::string& out, const char* text, std::int32_t begin, std::int32_t end) {
    for (std::int32_t i = begin; i < end; ++i) {
        // Unsigned, because where char is signed a Cyrillic byte would be negative and pass for a
        // control byte.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
    }
}

}  // namespace

std::string shownText(const char* text, std::int32_t begin, std::int32_t end, std::int32_t limit) {
    std::string out;
    if (end - begin <= limit) {
        appendEscaped(out, text, begin, end);
        return out;
    }
    // One byte is set aside for the ellipsis: a limit of 40 gives 19 bytes from each end, 39 in
    // all.
    const std::int32_t side = (limit - 1) / 2;
    appendEscaped(out, text, begin, begin + side);
    out += ELLIPSIS;
    appendEscaped(out, text, end - side, end);
    return out;
}

std::string markedText(const char* text, std::int32_t begin, std::int32_t end) {
    const auto length = static_cast<std::int32_t>(std::strlen(text));
    std::string out;
    if (begin > CONTEXT_SHOWN) out += ELLIPSIS;
    const std::int32_t from = begin > CONTEXT_SHOWN ? begin - CONTEXT_SHOWN : 0;
    appendEscaped(out, text, from, begin);
    out += '[';
    out += shownText(text, begin, end, PIECE_SHOWN);
    out += ']';
    const std::int32_t to = length - end > CONTEXT_SHOWN ? end + CONTEXT_SHOWN : length;
    appendEscaped(out, text, end, to);
    if (to < length) out += ELLIPSIS;
    return out;
}

std::string shortestNumber(double value) {
    // Without an exponent where that stays short: 10000000 and 0.0000001 read better so.
    char text[32];
    std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // The fixed form of 1e300 needs 301 digits and overflows the buffer, so the shorter form is
    // taken.
    if (written.ec != std::errc{}) written = std::to_chars(text, text + sizeof text, value);
    return {text, written.ptr};
}

}  // namespace explain
