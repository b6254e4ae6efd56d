// The batch protocol's fields: escapes both ways, the cut at the buffer size, malformed lines.
#include "tools/vertlan-eval/batch_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using batch::Stage;

// The two tests that share this type fill it in opposite ways. When unescaping, `field` is the
// escaped text and `bytes` the expected result; when escaping, `field` holds the raw bytes and
// `bytes` the expected escaped text.
struct UnescapeCase {
    std::string field;
    std::string bytes;
};

TEST(ToolsBatchProtocol, UnescapesEachEscapeAndLeavesOtherBytes) {
    // Hex digits are read in either case. The zero byte is built by count, because a string made
    // from the literal "\0" would end at the zero and be empty.
    const UnescapeCase cases[] = {
        {"", ""},
        {"sin(x)*2", "sin(x)*2"},
        {R"(a\\b)", "a\\b"},
        {R"(\t\n)", "\t\n"},
        {R"(\x41\x7e\xC8\xff)", "A~\xC8\xFF"},
        {R"(\x00)", std::string(1, '\0')},
        {"\xC8\t\r", "\xC8\t\r"},  // raw bytes, a raw tab included, stand for themselves
    };
    for (const UnescapeCase& c : cases) {
        std::string bytes;
        EXPECT_TRUE(batch::unescapeField(c.field, bytes)) << c.field;
        EXPECT_EQ(bytes, c.bytes) << c.field;
    }
}

TEST(ToolsBatchProtocol, RejectsBadEscapes) {
    // "\\r" is a backslash and the letter r, which is no escape, though a raw carriage return
    // passes. In the last field the first two backslashes pair up and the third is left with
    // nothing after it.
    for (const char* field : {"\\", "a\\", "\\r", "\\x", "\\x4", "\\x4g", "\\X41", "\\\\\\"}) {
        std::string bytes;
        EXPECT_FALSE(batch::unescapeField(field, bytes)) << field;
    }
}

TEST(ToolsBatchProtocol, EscapesEveryByteThatIsNotPlainPrintable) {
    // The explicit length 6 keeps the bytes after the leading zero. Hex is written in lower case
    // only.
    const UnescapeCase cases[] = {
        {"1+2 mod 3", "1+2 mod 3"},
        {"\\", R"(\\)"},
        {"\t\n", R"(\t\n)"},
        {std::string("\0\x1F\x7F\x80\xC8\xFF", 6), R"(\x00\x1f\x7f\x80\xc8\xff)"},
    };
    for (const UnescapeCase& c : cases) EXPECT_EQ(batch::escapeField(c.field), c.bytes);
}

TEST(ToolsBatchProtocol, EscapedBytesReadBackUnchanged) {
    std::string all;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(batch::unescapeField(batch::escapeField(all), back));
    EXPECT_EQ(back, all);
}

TEST(ToolsBatchProtocol, SplitsAtTheFirstTwoTabs) {
    struct Case {
        std::string line;
        Stage stage;
        std::string xText;
        std::string text;
    };
    // A third tab belongs to the text, so "a\tb" stays whole. Escapes are undone in both texts:
    // \x50i becomes Pi.
    const Case cases[] = {
        {"formula\t-1.000000\tx^2", Stage::Formula, "-1.000000", "x^2"},
        {"flat\t\t2*3", Stage::Flat, "", "2*3"},
        {"brackets\t\t", Stage::Brackets, "", ""},
        {"flat\t\ta\tb", Stage::Flat, "", "a\tb"},
        {"formula\t\\x50i\t1\\n2", Stage::Formula, "Pi", "1\n2"},
    };
    for (const Case& c : cases) {
        const batch::ParseResult parsed = batch::parseLine(c.line);
        // Stops here on a refused line, so that the fields of a failed parse are not compared.
        ASSERT_TRUE(parsed.ok) << c.line;
        EXPECT_EQ(parsed.request.stage, c.stage) << c.line;
        EXPECT_EQ(parsed.request.xText, c.xText) << c.line;
        EXPECT_EQ(parsed.request.text, c.text) << c.line;
    }
}

TEST(ToolsBatchProtocol, CutsTextsToTheFormulaBuffer) {
    const std::string longText(2000, '1');
    const batch::ParseResult parsed = batch::parseLine("formula\t" + longText + "\t" + longText);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.request.xText, std::string(1023, '1'));
    EXPECT_EQ(parsed.request.text, std::string(1023, '1'));
}

// Lines far longer than the cut are answered as the same lines cut by hand: only the first
// 1023 bytes of each text are kept, but the whole line is read for its tabs and escapes.
TEST(ToolsBatchProtocol, ReadsALongLineWholeButKeepsOnlyTheCut) {
    const std::size_t big = 5'000'000;
    const std::string ones(big, '1');
    std::string escapedA;
    // Four bytes per escape make a field of 5,000,000 bytes that decodes to 1,250,000 letters, of
    // which 1023 are kept.
    for (std::size_t i = 0; i < big / 4; ++i) escapedA += "\\x41";
    struct Case {
        std::string line;
        std::string reason;  // empty when the line is a request
        std::string xText;
        std::string text;
    };
    // The cut counts decoded bytes: after 1022 ones, \x41 is byte 1023 and stays, while \x42 is
    // dropped. The "nope" lines fix the order of the reasons: missing tabs come first, then the
    // stage, and a bad escape last.
    const Case cases[] = {
        {"formula\t1\t" + ones + "\\", "bad escape", "", ""},
        {"formula\t" + ones + "\\q\tx", "bad escape", "", ""},
        {"flat\t" + escapedA + "\t2*3", "", std::string(1023, 'A'), "2*3"},
        {"flat\t\t" + std::string(1022, '1') + "\\x41\\x42" + ones, "", "",
         std::string(1022, '1') + "A"},
        {"flat\t\t" + ones + "\t" + ones, "", "", std::string(1023, '1')},
        {"flat" + ones + "\t\t1", "unknown stage", "", ""},
        {"bracketss\t\t1", "unknown stage", "", ""},  // one byte past the longest name
        {"nope\t" + ones + "\\", "expected STAGE<TAB>XTEXT<TAB>TEXT", "", ""},
        {"nope\t\t" + ones + "\\", "unknown stage", "", ""},
    };
    for (const Case& c : cases) {
        // Lines here reach ten million bytes, so a failure message shows only the first 40.
        const std::string trace = c.line.substr(0, 40);
        const batch::ParseResult parsed = batch::parseLine(c.line);
        EXPECT_EQ(parsed.reason, c.reason) << trace;
        ASSERT_EQ(parsed.ok, c.reason.empty()) << trace;
        if (!parsed.ok) continue;
        // Not EXPECT_EQ: a text that was not cut would fill the log.
        EXPECT_TRUE(parsed.request.xText == c.xText) << trace;
        EXPECT_TRUE(parsed.request.text == c.text) << trace;
    }
}

TEST(ToolsBatchProtocol, NamesWhyALineIsMalformed) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // Stage names are case-sensitive, and an empty name before two tabs is an unknown stage, not a
    // missing field.
    const Case cases[] = {
        {"", "expected STAGE<TAB>XTEXT<TAB>TEXT"},
        {"flat\t1+2", "expected STAGE<TAB>XTEXT<TAB>TEXT"},
        {"Flat\t\t1", "unknown stage"},
        {"\t\t1", "unknown stage"},
        {"formula\t\\q\tx", "bad escape"},
        {"flat\t\t1\\", "bad escape"},
    };
    for (const Case& c : cases) {
        const batch::ParseResult parsed = batch::parseLine(c.line);
        EXPECT_FALSE(parsed.ok) << c.line;
        EXPECT_EQ(batch::formatMalformed(parsed.reason), "error\t" + c.reason) << c.line;
    }
}

TEST(ToolsBatchProtocol, FormatsTheAnswerFields) {
    // Seventeen significant digits are enough to read the same double back. An empty last field
    // still leaves its tab.
    EXPECT_EQ(batch::formatAnswer(0.1, false, "0.100000", ""),
              "0.10000000000000001\t0\t0.100000\t");
    // Both texts are escaped, so a newline inside one cannot split the answer into two lines.
    EXPECT_EQ(batch::formatAnswer(-2.0, true, "?2\\", "\xCD\n"), "-2\t1\t?2\\\\\t\\xcd\\n");
}

}  // namespace
