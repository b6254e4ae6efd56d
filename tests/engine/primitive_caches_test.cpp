// The fast engine's caches of the primitives' results give what the primitives give, in any
// order of calls: repeated keys, keys that share a slot, long texts refused for room.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/fast/core/primitive_caches.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"

namespace {

// The caches under test, owned here as the engine's context owns its own.
PrimitiveCaches s_caches;

std::vector<double> valuesWithRepeats() {
    std::vector<double> values = {1e300, 1e300, -1e300, 1e300 + 1, 1e300,    2.5,  1e40, -1e40,
                                  1e40,  0.1,   -0.0,   NAN,       INFINITY, 1e22, 1e22};
    // Short texts met again, and values whose texts differ by the sign alone.
    values.insert(values.end(), {0.0, -0.0, 0.0, 1.0, -1.0, 1.0, 2.5, -2.5, -0.0});
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-25, 300);
    std::vector<double> drawn;
    for (int k = 0; k < 300; ++k) drawn.push_back(std::ldexp(mantissa(random), exponent(random)));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < drawn.size(); k += 1 + round) values.push_back(drawn[k]);
    }
    return values;
}

TEST(EnginePrimitiveCaches, NumberTextsAreThePrimitivesTexts) {
    for (const double v : valuesWithRepeats()) {
        // Every capacity from too small to ample, so that a kept long text is refused too.
        for (const std::int32_t capacity : {8, 40, 330}) {
            char pure[330];
            char cached[330];
            const std::int32_t length = formatNumberText(v, pure, capacity);
            ASSERT_EQ(formatNumberTextCached(s_caches, v, cached, capacity), length)
                << v << " " << capacity;
            if (length >= 0) {
                ASSERT_STREQ(cached, pure) << v;
            }
            ASSERT_EQ(formatFixedCached(s_caches, v, cached, capacity),
                      formatFixed(v, pure, capacity))
                << v;
            if (length >= 0) {
                ASSERT_STREQ(cached, pure) << v;
            }
        }
    }
}

TEST(EnginePrimitiveCaches, ShortReadsAreThePrimitivesReads) {
    // Texts of one to ten bytes from the bytes an operand holds, many of them sharing a slot.
    const std::string alphabet = "0123456789.?-+eEdD x";
    std::mt19937 random(9);
    std::vector<std::string> texts;
    for (int k = 0; k < 3000; ++k) {
        std::string text(1 + random() % 10, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            const char* begin = text.data();
            const char* end = begin + text.size();
            const double pure = readOperandSpan(begin, end);
            const double cached = readOperandSpanCached(s_caches, begin, end);
            ASSERT_EQ(std::signbit(cached), std::signbit(pure)) << text;
            if (!std::isnan(pure)) {
                ASSERT_EQ(cached, pure) << text;
            }
        }
    }
}

TEST(EnginePrimitiveCaches, ReadingARewritesTextIsItsRead) {
    for (const double v : valuesWithRepeats()) {
        if (!std::isfinite(v)) continue;
        char text[330];
        const std::int32_t length = formatFixed(v, text, sizeof text);
        const double pure = readOperandSpan(text, text + length);
        EXPECT_EQ(readNumberTextOf(s_caches, v, text, text + length), pure) << text;
    }
}

TEST(EnginePrimitiveCaches, ErrorTextLengthFollowsEveryWriter) {
    const char* kMessage = "a message of forty-five bytes, with its end.\n";
    g_errorText[0] = 0;
    forgetErrorTextLength(s_caches);
    for (int k = 0; k < 30; ++k) {
        appendErrorMessageCached(s_caches, kMessage);
        ASSERT_EQ(errorTextLengthCached(s_caches), errorTextLength()) << k;
        ASSERT_EQ(errorTextRoomCached(s_caches), errorTextRoom()) << k;
    }
    // Emptied outside the engine, then written by the primitives alone: the old bytes after the
    // new end still hold a message end where the kept length was.
    g_errorText[0] = 0;
    appendErrorMessage(kMessage);
    forgetErrorTextLength(s_caches);
    EXPECT_EQ(errorTextLengthCached(s_caches), errorTextLength());
    EXPECT_EQ(errorTextLength(), 45);
    g_errorText[0] = 0;
    EXPECT_EQ(errorTextLengthCached(s_caches), 0);
}

}  // namespace
