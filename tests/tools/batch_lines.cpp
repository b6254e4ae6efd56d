// The seeded request lines: formulas grown from the language's vocabulary, then a few bytes
// disturbed, so that well-formed, nearly well-formed and plainly odd texts all occur.
#include "tests/tools/batch_lines.h"

#include <array>
#include <string_view>

namespace batch_lines {
namespace {

// splitmix64: fixed arithmetic, so every platform draws the same numbers (the standard library's
// distributions are not the same everywhere). Two draws never stand in one expression: the order
// in which the operands of + are evaluated is left open, and GCC and clang take different ones;
// the draws are made in the order that GCC gave the recorded lines.
struct Random {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    bool percent(std::uint64_t p) { return below(100) < p; }
    template <std::size_t N>
    std::string_view pick(const std::array<std::string_view, N>& options) {
        return options[below(N)];
    }
};

constexpr std::array<std::string_view, 11> kBinary = {"+",   "-",  "*",  "/",  "^", "div",
                                                      "mod", "==", "&&", "||", "!="};
constexpr std::array<std::string_view, 16> kFunctions = {
    "cos",   "sin",    "arccos", "arcsin", "round", "abs", "tg",  "ctg",
    "arctg", "arcctg", "~",      "exp",    "ln",    "!",   "rad", "deg"};
// Names that are in no table or do not stand alone, as users mistype them.
constexpr std::array<std::string_view, 12> kStrangers = {"y",  "pi",  "X",   "sinus", "E",  "xx",
                                                         "2x", "ePi", "Pie", "xp",    "si", "ar"};
constexpr std::array<std::string_view, 16> kValueTexts = {
    "",   "Pi/2", "1 + 1", "-3",  "2e3", "x",  "2*x",   "abc",
    "?1", "(",    ")",     "1,2", "e",   "-0", "1e300", "sin(x)"};

std::string digits(Random& r, int most) {
    std::string out;
    const int count = 1 + static_cast<int>(r.below(static_cast<std::uint64_t>(most)));
    for (int k = 0; k < count; ++k) out += static_cast<char>('0' + r.below(10));
    return out;
}

// A number as a user or a rewrite writes it: plain, with decimals, a number text with its "?"
// sign, an exponent with any of its four letters, or a huge or tiny one.
std::string number(Random& r) {
    switch (r.below(10)) {
        case 0:
        case 1:
        case 2:
            return std::to_string(r.below(r.percent(80) ? 10 : 1000));
        case 3: {
            const std::string fraction = digits(r, 3);
            const std::string whole = digits(r, 3);
            return whole + "." + fraction;
        }
        case 4: {
            const std::string fraction = digits(r, 6);
            const std::string whole = digits(r, 2);
            return (r.percent(50) ? "?" : "") + whole + "." + fraction;
        }
        case 5: {
            static constexpr std::array<std::string_view, 4> kLetters = {"e", "E", "d", "D"};
            std::string out = digits(r, 2);
            if (r.percent(50)) out += "." + digits(r, 2);
            out += r.pick(kLetters);
            if (r.percent(40)) out += r.percent(50) ? "-" : "+";
            return out + digits(r, 3);
        }
        case 6:
            return r.percent(50) ? "." + digits(r, 3) : digits(r, 2) + ".";
        case 7:
            return r.percent(50) ? "1e300" : "0.0000001";
        case 8:
            return digits(r, 12);
        default:
            return "0" + digits(r, 2);
    }
}

std::string expression(Random& r, int depth);

std::string arguments(Random& r, int depth) {
    // Mostly the one argument every function takes; sometimes none or too many.
    const std::uint64_t roll = r.below(100);
    const int count = roll < 94 ? 1 : roll < 97 ? 0 : 2 + static_cast<int>(r.below(2));
    std::string out;
    for (int k = 0; k < count; ++k) {
        if (k > 0) out += ",";
        out += expression(r, depth + 1);
    }
    return out;
}

std::string operand(Random& r, int depth) {
    const std::uint64_t roll = r.below(100);
    if (depth >= 4 || roll < 30) return number(r);
    if (roll < 45) return "x";
    if (roll < 52) return r.percent(50) ? "Pi" : "e";
    if (roll < 55) return std::string(r.pick(kStrangers));
    if (roll < 75) {
        std::string out(r.pick(kFunctions));
        if (r.percent(93)) return out + "(" + arguments(r, depth) + ")";
        return out + operand(r, depth + 1);  // no bracket: the next byte is taken for one
    }
    if (roll < 90) return "(" + expression(r, depth + 1) + ")";
    if (roll < 95) return "-" + operand(r, depth + 1);
    return "";  // a missing operand reads as 0
}

std::string expression(Random& r, int depth) {
    std::string out = operand(r, depth);
    const int steps = static_cast<int>(r.below(depth >= 3 ? 2 : 4));
    for (int k = 0; k < steps; ++k) {
        if (r.percent(10)) out += " ";
        out += r.pick(kBinary);
        if (r.percent(10)) out += " ";
        out += operand(r, depth);
    }
    return out;
}

// A byte that most formulas never hold: Cyrillic and other high bytes, controls, a NUL.
char oddByte(Random& r) {
    static constexpr std::string_view kOdd("\xff\xe0\xc0\x80\xa0\x01\x7f\r\t\n\\\0,?.", 15);
    return r.percent(50) ? kOdd[r.below(kOdd.size())] : static_cast<char>(r.below(256));
}

void disturb(Random& r, std::string& text) {
    const int times = static_cast<int>(r.below(3)) + 1;
    for (int k = 0; k < times; ++k) {
        const std::size_t at = r.below(text.size() + 1);
        switch (r.below(4)) {
            case 0:
                if (at < text.size()) text.erase(at, 1);
                break;
            case 1:
                text.insert(at, 1, r.percent(50) ? '(' : ')');
                break;
            case 2:
                text.insert(at, 1, oddByte(r));
                break;
            default:
                text.insert(at, std::string(r.pick(kFunctions)));
                break;
        }
    }
}

// Texts near or past the capacity: long chains, deep nesting, huge values, long value texts.
std::string longText(Random& r) {
    static constexpr std::array<std::string_view, 10> kPieces = {
        "1+", "(1)", "x*", "1e300*", "sin(", "2^", "-", "9", "x+(x", "!(3)+"};
    const std::string_view piece = r.pick(kPieces);
    const std::size_t times = 20 + r.below(1100 / piece.size());
    std::string out;
    for (std::size_t k = 0; k < times; ++k) out += piece;
    if (piece == "sin(" || piece == "x+(x") {
        for (std::size_t k = r.below(times + 1); k < times; ++k) out += ")";
    }
    return out + number(r);
}

// A value text as the tracer writes it ("%f", "-" for a negative value), as a user types it, or
// any short formula.
std::string valueText(Random& r) {
    const std::uint64_t roll = r.below(100);
    if (roll < 55) {
        const std::string sign = r.percent(40) ? "-" : "";
        const std::string fraction = std::to_string(100000 + r.below(900000));
        const std::string whole = std::to_string(r.below(r.percent(90) ? 20 : 100000));
        return sign + whole + "." + fraction;
    }
    if (roll < 75) return std::string(r.pick(kValueTexts));
    if (roll < 95) return expression(r, 3);
    std::string out;
    const int length = static_cast<int>(r.below(r.percent(80) ? 12 : 400));
    for (int k = 0; k < length; ++k) out += r.percent(70) ? '9' : oddByte(r);
    return out;
}

// Each byte as the protocol allows: the three that must be escaped always are, every other one
// sometimes as \xNN and sometimes as itself.
std::string escaped(Random& r, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += r.percent(80) ? "\\t" : "\\x09";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte == 0 || ((byte < 0x20 || byte >= 0x7f) && r.percent(50))) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += r.percent(50) ? kHex[byte & 0xf] : "0123456789ABCDEF"[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string malformed(Random& r) {
    static constexpr std::array<std::string_view, 10> kLines = {"",
                                                                "formula",
                                                                "formula\t1",
                                                                "Formula\t\t1",
                                                                "flat \t\t1",
                                                                "bad\t0\t1+1",
                                                                "formula\t\\q\t1",
                                                                "flat\t\t\\x4",
                                                                "brackets\t\t\\",
                                                                "\t\t"};
    return std::string(r.pick(kLines));
}

}  // namespace

std::string line(std::uint64_t seed, std::uint64_t index) {
    Random r{seed * 0x100000001b3ull ^ (index + 1) * 0xd6e8feb86659fd93ull};
    r.next();
    if (r.percent(2)) return malformed(r);
    static constexpr std::array<std::string_view, 4> kStages = {"flat", "brackets", "formula",
                                                                "formula"};
    const std::string_view stage = r.pick(kStages);
    std::string text = r.percent(2) ? longText(r) : expression(r, 0);
    if (r.percent(15)) disturb(r, text);
    // A stage below the entry sees texts without blanks and names, as its caller passes them.
    if (stage != "formula" && r.percent(70)) {
        std::string plain;
        for (const char c : text) plain += c == 'x' ? '7' : c;
        text = plain;
    }
    const std::string x = stage == "formula" ? valueText(r) : r.percent(90) ? "" : valueText(r);
    std::string out(stage);
    out += '\t';
    out += escaped(r, x);
    out += '\t';
    out += escaped(r, text);
    return out;
}

}  // namespace batch_lines
