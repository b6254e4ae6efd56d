// How a step line shows the texts of the formula: control bytes escaped, long texts cut in the
// middle, and the part a step wrote marked. All in code page 1251, as the engine's texts are.
#pragma once

#include <cstdint>
#include <string>

namespace explain {

// At most this many bytes of a whole text are shown; a longer one loses its middle.
inline constexpr std::int32_t WHOLE_SHOWN = 100;
// At most this many bytes of an operand, and of the part a step wrote.
inline constexpr std::int32_t PIECE_SHOWN = 40;
// The bytes shown on each side of the part a step wrote.
inline constexpr std::int32_t CONTEXT_SHOWN = 24;

// The bytes [begin, end) of `text`, cut in the middle past `limit` bytes.
std::string shownText(const char* text, std::int32_t begin, std::int32_t end,
                      std::int32_t limit = WHOLE_SHOWN);
// `text` with [begin, end) in square brackets and at most CONTEXT_SHOWN bytes either side.
std::string markedText(const char* text, std::int32_t begin, std::int32_t end);
// The shortest text that reads back as `value` ("3", "0.1234567", "-inf"), without an exponent
// unless that takes more than 31 characters ("1e+300").
std::string shortestNumber(double value);

}  // namespace explain
