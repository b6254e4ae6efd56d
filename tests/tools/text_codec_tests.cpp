// The code page at the program's edge: Russian text both ways, and what the code page lacks.
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string utf8;
    std::string cp1251;
};

TEST(ToolsTextCodec, ConvertsRussianTextBothWays) {
    const Case cases[] = {
        {"", ""},
        {"sin(x)*2", "sin(x)*2"},
        {"Ошибка", "\xCE\xF8\xE8\xE1\xEA\xE0"},
        {"Ёё€", "\xA8\xB8\x88"},
        {"\x1A", "\x1A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(platform::cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(ToolsTextCodec, WritesWhatTheCodePageLacksAsQuestionMarks) {
    const Case cases[] = {
        {"中", "?"},
        {"a😀b", "a?b"},
        {"2*\xFF"
         "3",
         "2*?3"},
        {"\xD0", "?"},  // a sequence cut short
        {"ж\x1A中", "\xE6\x1A?"},
        // Characters that a converter may drop as ignorable (a combining grapheme joiner, a
        // zero-width space, a byte order mark inside a text) are characters too: each is one '?',
        // and the others keep theirs (found by the codec's fuzz target).
        {"2*中3\u200B", "2*?3?"},
        {"a\xCD\x8F\x94"
         "b",
         "a??b"},
        {"x\uFEFF", "x?"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
}

}  // namespace
