// The engine, with its reuse of argument evaluations, its shortened rescans and its loop over
// the bracket levels, against the literal algorithm: same value, flag, text and messages.
#include <bit>
#include <random>
#include <string>

#include "engine/literal/literal_engine.h"
#include "tests/engine/engine_test_support.h"

namespace {

using EngineLiteralEquivalence = EngineTest;

enum Stage { FLAT, BRACKETS, FORMULA };

Outcome run(Stage stage, bool literalAlgorithm, const std::string& input, const char* x) {
    g_errorText[0] = 0;
    g_pointFailed = 0;
    std::strcpy(g_varValueText, x);
    return runOn(input, [&](ExprText& t) {
        switch (stage) {
            case FLAT:
                return literalAlgorithm ? literal::evaluateFlat(t) : evaluateFlat(t);
            case BRACKETS:
                return literalAlgorithm ? literal::reduceBrackets(t) : reduceBrackets(t);
            default:
                return literalAlgorithm ? literal::evaluateFormula(t) : evaluateFormula(t);
        }
    });
}

void expectSameOutcome(Stage stage, const std::string& input, const char* x) {
    const Outcome want = run(stage, true, input, x);
    const Outcome got = run(stage, false, input, x);
    SCOPED_TRACE("stage " + std::to_string(stage) + ", input «" + input + "», x «" + x + "»");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(want.value));
    EXPECT_EQ(got.flag, want.flag);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.errors, want.errors);
}

void expectSameInEveryStage(const std::string& input, const char* x) {
    for (Stage stage : {FLAT, BRACKETS, FORMULA}) expectSameOutcome(stage, input, x);
}

TEST_F(EngineLiteralEquivalence, TrickyFormulas) {
    const char* formulas[] = {
        "sin1,2+sin1,2+sin1,2",
        "sin,,2*2*2*2*2",
        "sin,,1/0*2*3",
        "sin2*3*4,5",
        "arcsin(1,2)^2^3",
        "tg1,ctg2,arcctg3^2^2",
        "sin(1,2)*cos(3,4)+ln(0)",
        "(1)+cos1,2",
        "(1)(2)(3)cos1,2^2",
        "sin\xFF*2",
        "\xFFsin,,2^3^4",
        "ln,0,1*2",
        "ln0,1,ln0*2",
        "1,sin,2^3,4^5",
        "!!!!!!!!3",
        "~~~~~1,2",
        "abs-1*2,3*4,5",
        "exp(1000)*0,sin1,2",
        "((1,2)sin3,4)",
        "sin(sin(1,2),3)",
        // An argument's copy with "0" written before its sign, and its own list ends.
        "sin(-sin(1)+2)",
        "sin(?1+sin(1)+2)",
        "sin(1)(2)cos(3,4)(5)",
        "2*x^2-3*x+1",
        "x div 0,x mod 0",
        "e^x*Pi,e",
        "-x,-x,-x",
        "?1*sin,ln0,2",
        // Running values of hundreds of digits, read and written at every step.
        "10^300+1+1-1+x,ln10^300+1+1",
        "0-10^300-1-1+2^1000+1*10^10",
        "sin1,10^308*10+1+1",
    };
    for (const char* x : {"0", "-3.000000", "0.5", "Pi", "1 + 1"}) {
        for (const char* f : formulas) expectSameInEveryStage(f, x);
    }
    // Its final text after one evaluation is «-0.000000», which the next one turns into +0.
    std::string negativeZero = "absabsdegx";
    for (int i = 0; i < 31; ++i) negativeZero += "cos*deg&&";
    expectSameInEveryStage(negativeZero, "-3.000000");
}

TEST_F(EngineLiteralEquivalence, FuzzerFoundChains) {
    // Chains of "!" and "^" whose argument lists run to the end of the text past commas: every
    // "^" step makes the rescan meet the skipped names before it again, each with a new first
    // argument; with brackets elsewhere, with a piece that sets the flag or begins with a sign,
    // and once the error text is full.
    const std::string found =
        "1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 "
        "!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!2";
    const std::string shapes[] = {
        found,
        found.substr(0, 90),
        found.substr(1, 110),
        "!" + found.substr(40, 90),
        "(1)" + found.substr(0, 120),
        found.substr(0, 60) + ",ln0" + found.substr(60, 60),
        found.substr(0, 60) + ",?1" + found.substr(60, 60),
        found.substr(0, 60) + ",-" + found.substr(60, 60) + ",-1!!!!^^?!!!",
        found.substr(0, 50) + "))))))" + found.substr(50, 70),
        found.substr(0, 50) + ")(" + found.substr(50, 70) + ")",
        found.substr(0, 50) + "((" + found.substr(50, 70),
        found.substr(0, 30) + ")" + found.substr(30, 40) + "(" + found.substr(70, 50),
        "1!!!!!!deg^^!!!!!!^^,ln0^!!!!^^,2^!!!!^^^",
        "sin(1,2)sin1,2sin1,2sin1,2sin1,2!!!!!!^^!!!!!^^^,!!!!^^",
        std::string(30, ',') + "!!!!^^!!!!!^^^!!!^^,1/0",
    };
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin1,2";
    for (const char* tail :
         {"!!!!^^ln0^^!!!^^^,!!^^", "!!!!^^!!!^^^,ln0!!^^", "!!^^!!!^^", "!!!!^^)))!!!^^^)!!^^",
          "!!!)!^^!!!^^^,ln0)!!^^", "!!!(!^^!!!^^^,ln0(!!^^", "!!(!^^!!!^^)^!!^^",
          "!!!^^!!1rad,2+8!!!!^^!!!^^^!!^^", "!!~?9!!^^!!!,^^!!^^", "!!!^^!!~?9!!!^^!!^^^"}) {
        for (const char* x : {"0", "3"}) expectSameInEveryStage(full + tail, x);
    }
    for (const std::string& formula : shapes) {
        for (const char* x : {"0", "3"}) expectSameInEveryStage(formula, x);
    }
}

TEST_F(EngineLiteralEquivalence, ChainsOnTheRunningValue) {
    // Steps that each take the value the step before left, made on the values alone: up to a
    // value that is not finite, a number text that no longer fits, a name skipped or standing at
    // index 0, a byte that changes what an index before the chain answers.
    std::string growing = "1";
    for (int k = 0; k < 150; ++k) growing += "*1e9";
    std::string longRunning = "0-1e300";
    for (int k = 0; k < 120; ++k) longRunning += "*1.01-3";
    const std::string chains[] = {
        growing,
        "9" + std::string(660, '0') + growing.substr(0, 300),
        longRunning,
        "1e300*1e300*2*3+1+2",
        "1e308*10/10*2,1e300*1e10/1e10",
        "1-5-5-5-5+20-1",
        "2*3+4*5/6-7 mod 3 div 2==1&&1||0",
        "sin1,2*3*4*5",
        "ln1e300*1.01*1.01*1.01,1",
        "\xFFsin5*2*3*4",
        "abs\xFF"
        "5*2*3*4*5",
        // The name before the chain is rejected by the byte after it until the chain's first step.
        "9-\xFF"
        "5+3+4",
        "8div\xFF"
        "5*3*4",
        "1/0*2*3,sin1,2",
        "?0*1*1*-1",
    };
    for (const std::string& formula : chains) {
        for (const char* x : {"0", "-2.5"}) expectSameInEveryStage(formula, x);
    }
    // The same chains in the unused argument of a skipped name, which begins inside the running
    // value: bounded instead of evaluated where that proves the flag clear.
    std::string times;
    std::string minus;
    for (int k = 0; k < 60; ++k) times += "*1.1", minus += "-1";
    for (const std::string& formula :
         {"sin10" + times + ",1", "sin10" + minus + ",1", "sin10" + times + "/0,1",
          "sin1" + std::string(300, '0') + times + ",1", "sin10" + times + "==1&&1,1",
          "sin10" + times + "+1,1"}) {
        expectSameInEveryStage(formula, "0");
    }
    for (std::size_t pad = 1000; pad <= 1023; ++pad) {
        std::string ones = "sin1";
        while (ones.size() + 2 < pad) ones += "*1";
        expectSameOutcome(FLAT, ones + ",1", "0");
    }
    // Each "*1e5" grows the text by one character: with a number of `pad` digits after the
    // chain, some step no longer fits, every place of that step being met once.
    std::string slowlyGrowing;
    for (int k = 0; k < 61; ++k) slowlyGrowing += "*1e5";
    for (std::size_t pad = 700; pad <= 720; ++pad) {
        // A step that does not fit, after which the chain's texts would be short again.
        expectSameOutcome(FLAT, "1e100*1e100*1e100/1e300+" + std::string(pad, '1'), "0");
    }
    for (const char* sign : {"", "?"}) {
        for (std::size_t pad = 700; pad <= 760; ++pad) {
            expectSameOutcome(FLAT, sign + ("1" + slowlyGrowing + "+" + std::string(pad, '1')),
                              "0");
        }
    }
}

TEST_F(EngineLiteralEquivalence, SignedPrefixNearCapacity) {
    // An argument that begins with a sign has "0" or "0+" written before it: where the function
    // after its prefix writes a long number text, that is what takes the text past capacity, and
    // the argument is then read as it stands, from that "0".
    for (const char* sign : {"?", "-"}) {
        for (std::size_t filler = 702; filler <= 708; ++filler) {
            expectSameOutcome(
                FLAT, "sin#" + std::string(sign) + "5" + std::string(filler, '#') + "exp#709", "0");
        }
    }
}

TEST_F(EngineLiteralEquivalence, RepeatedFinalTextWithMoreMessagesThanItsLog) {
    // The final text stays as it is, and each of its evaluations attempts more messages than
    // the log of one evaluation holds. After the first, 43 characters are left: the message
    // about "!", attempted first, fits once more, every other one never again.
    std::string formula = "(1)!1tg1";
    for (int k = 0; k < 19; ++k) formula += "round1";
    for (int k = 0; k < 50; ++k) formula += "tg1";
    formula += ",2";
    expectSameInEveryStage(formula, "0");
    const Outcome got = run(FORMULA, false, formula, "0");
    EXPECT_EQ(got.errors.size(), 1023u);
}

TEST_F(EngineLiteralEquivalence, RandomChainsAfterFullErrorText) {
    // Once the error text is full, the names before a rewrite are met again only for the flag:
    // random chains of functions, prefixes and "^" steps behind a head that fills it, some with
    // pieces that set the flag, a comma, a sign or a name that hides another.
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin1,2";
    const char* tokens[] = {"!", "!", "!",  "^", "^",   "ln", "deg", "1",  "0",  "~",
                            "?", "-", "!=", "e", "abs", ",",  "+",   "==", "mod"};
    std::mt19937 random(5);
    for (int n = 0; n < 120; ++n) {
        std::string piece;
        for (int k = 2 + static_cast<int>(random() % 6); k > 0; --k) {
            piece += tokens[random() % std::size(tokens)];
        }
        std::string formula = full;
        const std::size_t length = full.size() + 20 + random() % 80;
        while (formula.size() + piece.size() <= length) formula += piece;
        expectSameInEveryStage(formula, "3");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomFunctionsOfChainsAfterFullErrorText) {
    // The same with functions over chains of numbers: the argument pieces that the rescan meets
    // are proven flag-free by bounds where they are chains, or a bounded function of one, and
    // where they are another function's argument, their values still decide.
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin1,2";
    const char* tokens[] = {"ln", "sin", "round", "!", "1", "2", "5", "0",
                            "*",  "*",   "-",     "+", "/", ".", "9", ","};
    // The step "15*2" leaves round's argument "0.000000": round's piece is still proven clear,
    // but ln, over round, now takes the logarithm of 0.
    expectSameInEveryStage(full + "sinAlnBround15*2,1", "3");
    std::mt19937 random(8);
    for (int n = 0; n < 300; ++n) {
        std::string formula = full + "sin1";
        for (int k = 4 + static_cast<int>(random() % 40); k > 0; --k) {
            formula += tokens[random() % std::size(tokens)];
        }
        formula += ",1";
        expectSameInEveryStage(formula, "3");
        if (HasFailure()) return;
    }
}

// "1" and random tokens up to about `length` bytes: a chain of names, operators and numbers.
template <std::size_t N>
std::string randomChain(std::mt19937& random, const char* const (&tokens)[N], std::size_t length) {
    std::string chain = "1";
    while (chain.size() < length) chain += tokens[random() % N];
    return chain;
}

TEST_F(EngineLiteralEquivalence, RandomChainsAroundBrackets) {
    // Chains of names around brackets: where every ")" stands before every "(", no list ends
    // early and the engine follows the chains as in a text without brackets; around a pair of
    // groups it does not.
    const char* tokens[] = {"!", "!", "^", "^", "deg", "1", "2", "0", "ln", "ctg", "~", "+", "*"};
    std::mt19937 random(31);
    for (int n = 0; n < 200; ++n) {
        std::string formula = randomChain(random, tokens, 20 + random() % 100);
        if (n % 4 < 2) formula.insert(1 + random() % (formula.size() - 1), ",");
        const bool closing = n % 2 == 0;
        const std::size_t first = 1 + random() % (formula.size() - 1);
        const std::size_t room =
            closing ? std::min<std::size_t>(8, formula.size() - first) : formula.size() - first;
        const std::size_t second = first + random() % room;
        formula.insert(second, closing ? "))" : "(");
        formula.insert(first, closing ? "((" : ")");
        expectSameInEveryStage(formula, "3");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomFunctionGroupsHoldingChains) {
    // A function group whose list holds a comma: its name is skipped at index 0 of the piece,
    // and its list, ended by the group's bracket, is the only one that does not run to the end,
    // with the lists of the names that end its name ("cos" in "arccos"). Groups of messages
    // before some of them fill the error text, so that the names are met again for the flag
    // alone.
    const char* names[] = {"tg", "sin", "arcsin", "!", "ln", "abs", "arccos", "arcctg", "ctg"};
    const char* tokens[] = {"!", "!", "^", "^", "deg", "1", "2", "0", ",", "ln", "~", "+", "x"};
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin(1,2)";
    std::mt19937 random(41);
    for (int n = 0; n < 240; ++n) {
        std::string inside = randomChain(random, tokens, 10 + random() % 90);
        if (inside.find(',') == std::string::npos) inside.insert(1 + random() % inside.size(), ",");
        const std::string formula = (n % 2 == 1 ? full : "") + (n % 3 == 0 ? "2*" : "") +
                                    std::string(names[random() % std::size(names)]) + "(" + inside +
                                    ")" + (n % 4 == 0 ? "+1" : "");
        for (const char* x : {"3", "0"}) expectSameInEveryStage(formula, x);
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomShortFormulas) {
    const char* tokens[] = {"+",   "-",      "*",      "/",  "^",   "div",  "mod",   "==",  "&&",
                            "||",  "!=",     "!",      "~",  "0",   "1",    "2",     "3",   "7",
                            ".",   "5",      "(",      ")",  ",",   ",",    "sin",   "cos", "tg",
                            "ctg", "arcsin", "arcctg", "ln", "exp", "abs",  "round", "deg", "x",
                            "x",   "Pi",     "e",      "?",  " ",   "\xFF", "0.5",   "1e3", "("};
    const char* values[] = {"0", "-3.000000", "0.5", "Pi", "1 + 1", "", "2,3"};
    std::mt19937 random(2024);
    for (int n = 0; n < 4000; ++n) {
        std::string formula;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        expectSameInEveryStage(formula, values[random() % std::size(values)]);
        if (HasFailure()) return;  // the first difference says enough
    }
}

TEST_F(EngineLiteralEquivalence, RandomRepeatedPatterns) {
    // A short random head and a short random piece repeated: the shapes where the literal
    // algorithm repeats the most work (chains of names, long argument lists, many restarts).
    const char* tokens[] = {"+",   "-",   "*",  "/",   "^",      "div",     "mod", "==",  "&&",
                            "!=",  "!",   "~",  "0",   "1",      "2",       ".",   ",",   ",",
                            "sin", "cos", "tg", "ctg", "arcsin", "ln",      "exp", "abs", "x",
                            "Pi",  "e",   "?",  "(",   ")",      "1.000000"};
    std::mt19937 random(77);
    for (int n = 0; n < 300; ++n) {
        std::string head;
        std::string piece;
        for (int k = static_cast<int>(random() % 5); k > 0; --k) head += tokens[random() % 33];
        for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k) piece += tokens[random() % 33];
        std::string formula = head;
        const std::size_t length = 100 + random() % 900;
        while (formula.size() + piece.size() <= length) formula += piece;
        expectSameInEveryStage(formula, "0.5");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomFunctionChainsWithBracketsThatDoNotBalance) {
    // Function names nested through their bracket characters, with "(" and ")" between them
    // that do not balance: some lists run to the end of their piece, others close early at a
    // ")" after a "(", and commas cut the pieces of the lists that stay open.
    const char* tokens[] = {"sin(", "!",   "~",  "abs", "!(", "(",  ")",   ")",  ",",  "^",
                            "2",    "deg", "(1", "ln0", "^2", "*3", "cos", "1)", "!!", "+"};
    std::mt19937 random(4096);
    for (int n = 0; n < 400; ++n) {
        std::string formula;
        const int length = 4 + static_cast<int>(random() % 60);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        expectSameOutcome(FLAT, formula, "0");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomChainLevelsClosedByTheirOwnBracket) {
    // Function levels nested through their lists, each closed by its own ")", with nothing after
    // that ")" (the level ends where its list does) or other bytes, so that the levels inside one
    // with bytes after it are evaluated on a copy. Inside a skipped name's list they are met again
    // after every "^" step of the outer text, which rewrites inside all of them; elsewhere their
    // values count. Arguments and levels that set the flag (ln0, 1/0, ln(, exp( of a large value)
    // or grow past the capacity (9^99 written out), and lists that close early, stand among them.
    const char* levels[] = {"sin(", "sin(", "sin(", "!(", "ln(", "exp("};
    const char* inner[] = {"2", "^", "^2", "x", "ln0", "1/0", "!", "deg", "(", ")", "-", "9^99+"};
    const char* rests[] = {"", "", "", "", "", "^", "^2", "+1", "*0", "ln0", ")", "(", "!", ",2"};
    const char* fronts[] = {"sin1,2sin(1,", "sin(1,", "", "2^"};
    std::mt19937 random(1414);
    for (int n = 0; n < 600; ++n) {
        std::string formula = fronts[n % std::size(fronts)];
        const int depth = 2 + static_cast<int>(random() % 14);
        for (int k = 0; k < depth; ++k) formula += levels[random() % std::size(levels)];
        const int length = 1 + static_cast<int>(random() % 10);
        for (int k = 0; k < length; ++k) formula += inner[random() % std::size(inner)];
        if (n % 5 == 0) {
            for (int k = 0; k < 30 + static_cast<int>(random() % 60); ++k) formula += "9^99+";
        }
        for (int k = 0; k < depth; ++k) {
            formula += ')';
            formula += rests[random() % std::size(rests)];
        }
        formula += n % 3 == 0 ? ")^2^2" : ")^2";
        expectSameOutcome(FLAT, formula.substr(0, 1023), "0.5");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomPrefixLevelsInNestedSkippedLists) {
    // Nested names whose lists hold a comma, so that each is skipped and met again after every
    // step, their lists ending at the ")" of the tail one after another: the last piece of each
    // holds the same levels, a prefix and then a function, with arguments that may set the flag
    // (ln(0), 1/0) or not; with and without a full error text.
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin1,2";
    const char* tokens[] = {"2sin(", "Vln(", "1/sin(", "3!",  "V!", "~tg(", "0+ln(", "1/",
                            ",",     "^",    "^",      "2",   "0",  "(",    ")",     "deg",
                            "!!",    "*0",   "ln0",    "1/0", "x",  "-"};
    std::mt19937 random(2718);
    for (int n = 0; n < 500; ++n) {
        std::string formula = n % 2 == 0 ? full : "";
        const int depth = 2 + static_cast<int>(random() % 12);
        for (int k = 0; k < depth; ++k) formula += k % 3 == 0 ? "sin(1," : "sin(";
        const int length = 4 + static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        formula += std::string(static_cast<std::size_t>(random() % (depth + 2)), ')');
        expectSameOutcome(FLAT, formula, n % 3 == 0 ? "0" : "1");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomPrefixLevelsWithBytesAfterTheirLists) {
    // Nested names whose last pieces begin at one comma, a prefix, a function, and bytes after
    // its list's ")": each piece ends at the ")" of another name, so that the pieces share their
    // prefix level but not what follows the function's list, which may set the flag in one
    // piece alone (/0, ln0 after it) or change its value.
    const char* prefixes[] = {"2", "V", "1/", "0+", "3^", "!", "2*"};
    const char* functions[] = {"sin(", "ln(", "!(", "exp("};
    const char* inner[] = {"0", "1", "2", "x", "^2", "9^99", "-", "1/0", "("};
    const char* after[] = {"", "", "^0", "/0", "+1", "ln0", "*0", "^2", "(", "x", "!", "/2"};
    std::mt19937 random(1732);
    for (int n = 0; n < 500; ++n) {
        const int depth = 2 + static_cast<int>(random() % 10);
        std::string formula;
        for (int k = 0; k < depth; ++k) formula += k == depth - 1 ? "sin(1," : "sin(";
        formula += prefixes[random() % std::size(prefixes)];
        formula += functions[random() % std::size(functions)];
        const int length = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < length; ++k) formula += inner[random() % std::size(inner)];
        formula += ')';
        for (int k = 0; k < depth; ++k) {
            formula += after[random() % std::size(after)];
            formula += ')';
        }
        formula += n % 2 == 0 ? "^2^2^2" : "^2";
        expectSameOutcome(FLAT, formula, n % 3 == 0 ? "0" : "1");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomLastPiecesThatEndInClosingBrackets) {
    // Nested names whose lists share their last comma, so that their last pieces begin at the
    // same place and end at the ")" of the tail one after another; between those ")" stand
    // bytes that change a piece's outcome, or none. Some pieces set the flag only when they are
    // shorter («1/0» before «)^0»: the longer one divides by 0^0), and long ones grow past the
    // capacity («9^99» before a name).
    expectSameOutcome(FLAT, "sin(sin(1,1/0)^0)", "0");
    expectSameOutcome(FLAT, "sin(sin(sin(1,2+ln0))))", "0");
    const char* tokens[] = {"1/0", "ln", "1/", "+1", "^", "9^99+", "99^99*", "sin",
                            "(",   "2",  ",",  "0",  "!", "deg",   "-",      "x"};
    const char* between[] = {"", "", "", "^0", "+1", "ln0", "/0", "^2", "(", "9^99+", ","};
    std::mt19937 random(31415);
    for (int n = 0; n < 400; ++n) {
        const int depth = 2 + static_cast<int>(random() % 10);
        std::string formula;
        for (int k = 0; k < depth; ++k) formula += k == depth - 1 ? "sin(1," : "sin(";
        const int length = 1 + static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        // Long pieces, near the capacity once their powers are written out.
        if (n % 4 == 0) {
            const int filler = 300 + static_cast<int>(random() % 500);
            for (int k = 0; k < filler / 5; ++k) formula += "9^99+";
        }
        for (int k = 0; k < depth + 1; ++k) {
            formula += ')';
            formula += between[random() % std::size(between)];
        }
        expectSameOutcome(FLAT, formula.substr(0, 1023), n % 3 == 0 ? "0" : "1");
        if (HasFailure()) return;
    }
}

TEST_F(EngineLiteralEquivalence, RandomRescansWithBracketsThatDoNotBalance) {
    // Skipped names met again after each "^" step once the error text is full, with brackets
    // between them: lists that close before the rewrite, after it, or past the next comma.
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin1,2";
    const char* tokens[] = {"!", "!",   "!!", "sin", "(",  ")",  ",",  "^",   "^",  "2",
                            "1", "ln0", "~",  "(1",  ")^", "^(", ",1", "deg", "*2", "1/0"};
    // The last "^" takes the "()" in which the lists of the names before it ended: after the
    // step they run to the end, and the rescan must not take their pieces for unchanged.
    expectSameOutcome(FLAT, "!~!!!!^deg~^!n,ln)~1!!deg()^", "0");
    expectSameOutcome(FLAT, full + "*2!)~)2,1!!!),!)^deg~*2^!!2sin,ln0)~1deg!!deg1()^)sin)^^(!!,~",
                      "0");
    std::mt19937 random(1234);
    for (int n = 0; n < 600; ++n) {
        std::string formula = full;
        const int length = 8 + static_cast<int>(random() % 50);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        expectSameOutcome(FLAT, formula, "0");
        if (HasFailure()) return;
    }
}

}  // namespace
