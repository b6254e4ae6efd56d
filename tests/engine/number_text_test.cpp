// The number text against "%f", and the operand reading rule.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "tests/engine/engine_test_support.h"

namespace {

std::string fixedText(double v) {
    char out[400];
    EXPECT_GT(formatFixed(v, out, sizeof out), 0);
    return out;
}

// The C library's "%f" as glibc writes it. MinGW's printf drops the sign of a negative NaN, which
// glibc (and so every Linux build of the program) writes as "-nan".
std::string printfText(double v) {
    char out[400];
    std::snprintf(out, sizeof out, "%f", v);
#ifdef _WIN32
    if (std::isnan(v) && std::signbit(v)) return std::string("-") + out;
#endif
    return out;
}

TEST(EngineNumberText, FormatFixedIsThePrintfText) {
    std::vector<double> values = {0.0,        -0.0,
                                  0.5e-6,     1.5e-6,
                                  2.5e-6,     -2.5e-6,
                                  0.0000005,  0.1234567,
                                  -0.0000001, 2.5,
                                  0.125,      1e20,
                                  -1e20,      DBL_MAX,
                                  -DBL_MAX,   DBL_MIN,
                                  5e-324,     1e300,
                                  123456.5,   0.9999995,
                                  -0.9999995, 4503599627370497.0,
                                  INFINITY,   -INFINITY,
                                  NAN,        -NAN};
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // Halves at the sixth decimal, plain fractions, and arbitrary bit patterns.
        values.push_back((static_cast<double>(random() % 2000001) - 1000000.0) / 2e6);
        values.push_back(
            static_cast<double>(static_cast<std::int64_t>(random() % 20000001) - 10000000) *
            0.5e-6);
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (double v : values) EXPECT_EQ(fixedText(v), printfText(v)) << v;
}

TEST(EngineNumberText, NumberTextMarksTheSignWithAQuestionMark) {
    char out[400];
    const std::pair<double, const char*> cases[] = {
        {-3, "?3.000000"},         {-0.5, "?0.500000"},
        {2, "2.000000"},           {1e20, "100000000000000000000.000000"},
        {-0.0000001, "?0.000000"}, {0.1234567, "0.123457"},
        {-INFINITY, "?inf"}};
    for (const auto& [value, text] : cases) {
        formatNumberText(value, out, sizeof out);
        EXPECT_STREQ(out, text);
    }
    EXPECT_EQ(formatNumberText(1e20, out, 10), -1);
}

TEST(EngineNumberText, ReadingRule) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},
        {"(1", 0},
        {"2.000000,3)", 2},
        {"2?3.000000", 2},
        {"?3.000000", -3},
        {"?0.000000", -0.0},
        {".5", 0.5},
        {"5.", 5},
        {" \t\n5", 5},
        {"? 5", 0},
        {"?-5", 0},
        {"-5", -5},
        {"+5", 5},
        {"1.5e3", 1500},
        {"1.5d3+1", 1500},
        {"1.5D3", 1500},
        {"1.5E+3", 1500},
        {"2e-3x", 0.002},
        {"2e", 2},
        {"2e+", 2},
        {"2d-", 2},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"-infinity", 0},
        {".", 0},
        {"-.e1", 0},
        {"1e400", INFINITY},
        {"?1e400", -INFINITY},
        {"1e-400", 0},
        {"4.9e-324", 4.9e-324},
        {"2.5e-320", 2.5e-320},
        {"0e99999999999", 0},
        {"1e99999999999999999999", INFINITY},
        {"0.0000000000000000000000000000001e-300", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(readOperand(text), value) << text;
        EXPECT_EQ(std::signbit(readOperand(text)), std::signbit(value)) << text;
    }
}

TEST(EngineNumberText, ShortTextsReadAgainAsTheFirstTime) {
    // Reads of short texts are kept: thousands of them, many sharing a slot, read in one order
    // and again in the other, each give their own value.
    std::vector<std::pair<std::string, double>> texts;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back({std::to_string(i) + ".25", i + 0.25});
        texts.push_back({"?" + std::to_string(i), -i});
        texts.push_back({std::to_string(i % 97) + "e" + std::to_string(i % 7),
                         (i % 97) * std::pow(10.0, i % 7)});
    }
    for (const auto& [text, value] : texts) EXPECT_EQ(readOperand(text.c_str()), value) << text;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        EXPECT_EQ(readOperand(it->first.c_str()), it->second) << it->first;
    }
}

TEST(EngineNumberText, LongNumbersReadAsTheirValue) {
    const std::string digits(400, '9');
    EXPECT_EQ(readOperand(("1" + std::string(300, '0')).c_str()), 1e300);
    EXPECT_EQ(readOperand((digits + "d-100").c_str()), 1e300);
    EXPECT_EQ(readOperand(("0." + std::string(330, '0') + "1").c_str()), 0.0);
}

}  // namespace

TEST(EngineNumberText, FactsAreThoseOfTheWrittenText) {
    // Whole values get their facts without the text: around every power of ten, where the digit
    // count changes, and with the sign's '?'.
    std::vector<double> values = {0.0, -0.0,  1.0,       9.0,     10.0,     999999999999999.0, 1e15,
                                  2.5, -7.25, 0.0000004, DBL_MAX, -DBL_MAX, 4503599627370497.0};
    for (int d = 14; d <= 308; ++d) {
        const double nearest = std::strtod(("1e" + std::to_string(d)).c_str(), nullptr);
        for (double v : {nearest, std::nextafter(nearest, 0.0), std::nextafter(nearest, HUGE_VAL)})
            values.insert(values.end(), {v, -v});
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -20 + i % 1000));
    }
    // Values with a fraction get them without the text too: at every scale, next to the halves
    // of the sixth decimal and on them (m / 128 is a tie: 7812.5 millionths times m), and
    // around 2^33, from where the text reads back as the value.
    for (int i = 0; i < 200000; ++i) {
        const double v =
            std::ldexp(static_cast<double>(random() >> 11), -53 - i % 60) * std::pow(10.0, i % 11);
        values.insert(values.end(), {v, -v});
    }
    for (int i = 0; i < 20000; ++i) {
        // From 2^33 to 2^53, fractions of every size, where the text's decimals are exact.
        const double v = std::ldexp(static_cast<double>(random() >> 11), -1 - i % 20);
        values.insert(values.end(), {v, -v});
    }
    for (std::int64_t m = 1; m < 4000; m += 2) {
        const double tie = static_cast<double>(m) / 128.0 + static_cast<double>(m % 7) * 1e5;
        for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, HUGE_VAL)})
            values.insert(values.end(), {v, -v});
    }
    for (std::int64_t k = 0; k < 3000; ++k) {
        const double half = (static_cast<double>(k * 7919 % 100000000) + 0.5) * 1e-6;
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, HUGE_VAL)})
            values.insert(values.end(), {v, -v});
    }
    for (double v :
         {8589934592.0, 8589934591.9999995, 8589934592.0000019, 9007199254.25, 0.4e-6, 0.5e-6,
          0.6e-6, 1e-300, 4.9e-324, 999999.9999995, 9.9999995, 0.0000005, 4503599627370495.5}) {
        values.insert(values.end(), {v, -v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL)});
    }
    for (double v : values) {
        char text[400];
        const std::int32_t length = formatNumberText(v, text, sizeof text);
        const NumberTextFacts facts = numberTextFacts(v);
        SCOPED_TRACE(text);
        EXPECT_EQ(facts.length, length);
        const double read = readOperandSpan(text, text + length);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(facts.read), std::bit_cast<std::uint64_t>(read));
    }
}
