// Texts crossing the Qt boundary: code page 1251 bytes against Unicode.
#include <gtest/gtest.h>

#include "platform/qt_text.h"

namespace {

using platform::qt::fromCp1251;
using platform::qt::toCp1251;

TEST(DialogText, CodePageCharactersCrossBothWays) {
    struct Case {
        const char* cp1251;
        const char16_t* unicode;
    };
    // The letters from А to я lie in one run, 0xC0 to 0xFF for U+0410 to U+044F, while Ё and ё sit
    // apart at 0xA8 and 0xB8 and need a case of their own.
    const Case cases[] = {
        {"sin(x)+1", u"sin(x)+1"},
        {"\xC0\xE1\xE2\xDF\xFF", u"\u0410\u0431\u0432\u042F\u044F"},  // Абв Яя
        {"\xA8\xB8", u"\u0401\u0451"},                                // Ёё
        {"\xB9\x88\x96", u"\u2116\u20AC\u2013"},                      // № € –
        {"", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.unicode);
        EXPECT_EQ(fromCp1251(c.cp1251), text) << c.cp1251;
        EXPECT_EQ(toCp1251(text), c.cp1251) << c.cp1251;
    }
}

TEST(DialogText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(toCp1251(QString::fromUtf16(u"a\u4E2Db")), "a?b");
    EXPECT_EQ(toCp1251(QString::fromUtf16(u"\U0001F600")), "?");  // one character, two units
    // U+00E9 would fit in a byte, but 0xE9 is й in this code page, so it must become a question
    // mark and not pass through.
    EXPECT_EQ(toCp1251(QString::fromUtf16(u"\u00E9\u0416")), "?\xC6");
}

TEST(DialogText, EveryByteSurvivesARoundTrip) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (b == 0x98) continue;  // the code page leaves it unassigned
        // Coming back unchanged also means that no two bytes share a character.
        EXPECT_EQ(toCp1251(fromCp1251(byte)), byte) << b;
    }
    // The cast makes the argument a null C string, which gives an empty text.
    EXPECT_TRUE(fromCp1251(static_cast<const char*>(nullptr)).isEmpty());
}

}  // namespace
