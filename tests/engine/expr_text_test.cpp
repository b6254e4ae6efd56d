// The text buffer operations and the two operator matchers.
#include <string>

#include "tests/engine/engine_test_support.h"

namespace {

using EngineExprText = EngineTest;

// Each call works on its own copy, so one check cannot affect the next. `first` is a position
// counted from 1.
std::string afterDelete(const char* text, int first, int count) {
    ExprText t = makeExprText(text);
    t.deleteText(first, count);
    return t.chars;
}

// Checks the returned answer here and hands back the text, so that the caller can also see that a
// refused insertion changed nothing. `pos` is the number of characters that stay before the piece.
std::string afterInsert(const std::string& text, const std::string& piece, int pos, bool fits) {
    ExprText t = makeExprText(text.c_str());
    EXPECT_EQ(t.insertText(piece.c_str(), pos), fits) << text << " + " << piece;
    return t.chars;
}

TEST_F(EngineExprText, TextEquals) {
    EXPECT_EQ(textEquals("", ""), 1);
    EXPECT_EQ(textEquals("Pi", "pi"), 0);
    EXPECT_EQ(textEquals("sin", "sin("), 0);
    EXPECT_EQ(textEquals("sin", "sin"), 1);
}

// Positions count from 0 here, unlike in deleteText. `out` is reused on purpose: it still holds
// "c" when zero characters are asked for, so the empty result shows that the terminator is written
// even then.
TEST_F(EngineExprText, ExtractStopsWhereTheTextEnds) {
    const ExprText t = makeExprText("abc");
    char out[EXPR_TEXT_SIZE];
    t.extractText(out, 2, 5);
    EXPECT_STREQ(out, "c");
    t.extractText(out, 1, 0);
    EXPECT_STREQ(out, "");
    t.extractText(out, 0, 2);
    EXPECT_STREQ(out, "ab");
}

TEST_F(EngineExprText, DeleteCountsFromOne) {
    EXPECT_EQ(afterDelete("abcdef", 3, 2), "abef");
    // A count past the end removes just what is there; a position past the end, as 7 in the next
    // check, removes nothing.
    EXPECT_EQ(afterDelete("abcdef", 3, 100), "ab");
    EXPECT_EQ(afterDelete("abcdef", 7, 1), "abcdef");
    EXPECT_EQ(afterDelete("abcdef", 1, 0), "abcdef");
    EXPECT_EQ(afterDelete("abcdef", 1, 1), "bcdef");
}

TEST_F(EngineExprText, InsertRefusesWhatWouldNotFit) {
    EXPECT_EQ(afterInsert("abc", "XY", 0, true), "XYabc");
    EXPECT_EQ(afterInsert("abc", "XY", 3, true), "abcXY");
    EXPECT_EQ(afterInsert("abc", "", 1, true), "abc");
    // Position 3 is the end of "abc" and still valid; 4 would leave a gap and is refused.
    EXPECT_EQ(afterInsert("abc", "XY", 4, false), "abc");
    const std::string full(1022, 'a');
    // 1022 + 1 = 1023 characters just fit; one more is refused whole, not cut to size.
    EXPECT_EQ(afterInsert(full, "b", 5, true).size(), 1023u);
    EXPECT_EQ(afterInsert(full, "bc", 5, false), full);
}

TEST_F(EngineExprText, MakeExprTextKeeps1023Bytes) {
    const std::string longer(2000, 'z');
    EXPECT_EQ(std::string(makeExprText(longer.c_str()).chars), std::string(1023, 'z'));
}

TEST_F(EngineExprText, RemoveChars) {
    // This one works on a plain array and counts from 0: index 1 is the space.
    char text[] = "a b";
    removeChars(text, 1, 1);
    EXPECT_STREQ(text, "ab");
    char tail[] = "abc";
    removeChars(tail, 1, 9);
    EXPECT_STREQ(tail, "a");
}

// `pos` is where a name begins for matchOperatorAt and where its last byte stands for
// matchOperatorEndingAt; a `row` of -1 means no match.
struct MatchCase {
    const char* text;
    int pos;
    int row;
};

// The name must begin exactly at the position: index 3 of "arcctg" gives ctg, though a longer name
// covers it. A byte of 0x80 or more right after a name rejects it, and positions outside the text
// give -1.
TEST_F(EngineExprText, MatchOperatorAtTakesTheLongestName) {
    const MatchCase cases[] = {
        {"arcctg(1)", 0, OP_ROW_ARCCTG},
        {"!=", 0, OP_ROW_NOT_EQUAL},
        {"!(1)", 0, OP_ROW_FACTORIAL},
        {"2", 0, -1},
        {"2+", 2, -1},
        {"sin\xFF", 0, -1},
        {"arcctg(1)", 3, OP_ROW_CTG},
        {"exp", 1, -1},
        {"exp", 0, OP_ROW_EXP},
        {"e", 0, -1},
        {"2+", -1, -1},
        {"2+", 5, -1},
        {"tg\xFF+", 0, -1},
        {"(", 0, -1},
        {"arcsin", 3, OP_ROW_SIN},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(matchOperatorAt(makeExprText(c.text), c.pos), c.row) << c.text << " @" << c.pos;
    }
}

TEST_F(EngineExprText, MatchOperatorEndingAtTakesTheLongestName) {
    // A high byte before a name rejects that name, but a shorter one may still match: in "\xFFctg"
    // ctg is rejected, while tg has "c" before it and is taken. That literal is split because "c"
    // would otherwise be read as part of the hex escape. The matcher does not look ahead, so index
    // 1 of "a!=" gives "!".
    const MatchCase cases[] = {
        {"arcctg(1)", 5, OP_ROW_ARCCTG},
        {"2*3", 1, OP_ROW_TIMES},
        {"sin", 2, OP_ROW_SIN},
        {"(1)", -1, -1},
        {"\xFFsin", 3, -1},
        {"\xFF"
         "ctg",
         3, OP_ROW_TG},
        {"sin", 1, -1},
        {"sin", 3, -1},
        {"a!=", 2, OP_ROW_NOT_EQUAL},
        {"\xFF!=", 2, -1},
        {"a!=", 1, OP_ROW_FACTORIAL},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(matchOperatorEndingAt(makeExprText(c.text), c.pos), c.row)
            << c.text << " @" << c.pos;
    }
}

}  // namespace
