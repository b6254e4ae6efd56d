/*
 * Turns one batch request line into a stage and two byte strings, and turns an engine result back
 * into one answer line. On the way in, the line is split at its tabs first and unescaped
 * afterwards, so an escaped tab inside a field cannot be mistaken for a separator. On the way out,
 * the texts are escaped before they are joined by tabs, which keeps newlines and tabs within them
 * from breaking the line. The functions share no state.
 */
#include "tools/vertlan-eval/batch_protocol.h"

#include <cstdio>

namespace batch {

namespace {

// Gives -1 for a character that is no hex digit, so callers can test for a negative value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseStage(std::string_view name, Stage& stage) {
    if (name == "flat") {
        stage = Stage::Flat;
    } else if (name == "brackets") {
        stage = Stage::Brackets;
    } else if (name == "formula") {
        stage = Stage::Formula;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool unescapeField(std::string_view field, std::string& bytes) {
    bytes.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            bytes += field[i];
            continue;
        }
        // Steps onto the character after the backslash; a field that ends in a lone backslash is
        // refused here, before anything is read past its end.
        if (++i == field.size()) return false;
        switch (field[i]) {
            case '\\':
                bytes += '\\';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'n':
                bytes += '\n';
                break;
            case 'x': {
                // The bounds are tested before each read, so a cut-off "\x4" gets low = -1 and is
                // refused. For "\x41" the digits are 4 and 1, giving 4 * 16 + 1 = 65, the byte
                // 'A'.
                const int high = i + 1 < field.size() ? hexDigit(field[i + 1]) : -1;
                const int low = i + 2 < field.size() ? hexDigit(field[i + 2]) : -1;
                if (high < 0 || low < 0) return false;
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

ParseResult parseLine(std::string_view line) {
    ParseResult result;
    // The line splits at its first two tabs; a raw tab after them belongs to TEXT, as every byte
    // other than a backslash stands for itself.
    const std::size_t firstTab = line.find('\t');
    // Without a first tab this is npos too, so the one test below covers both missing tabs.
    const std::size_t secondTab =
        firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos) {
        result.reason = "expected STAGE<TAB>XTEXT<TAB>TEXT";
        return result;
    }
    if (!parseStage(line.substr(0, firstTab), result.request.stage)) {
        result.reason = "unknown stage";
        return result;
    }
    if (!unescapeField(line.substr(firstTab + 1, secondTab - firstTab - 1), result.request.xText) ||
        !unescapeField(line.substr(secondTab + 1), result.request.text)) {
        result.reason = "bad escape";
        return result;
    }
    // Cut after unescaping, so the limit counts real bytes: "\x41" takes up one, not four.
    if (result.request.xText.size() > MAX_TEXT_BYTES) result.request.xText.resize(MAX_TEXT_BYTES);
    if (result.request.text.size() > MAX_TEXT_BYTES) result.request.text.resize(MAX_TEXT_BYTES);
    result.ok = true;
    return result;
}

std::string escapeField(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xCF would be negative and the shift below would
        // index before HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        }
    }
    return out;
}

std::string formatAnswer(double value, bool pointFailed, std::string_view text,
                         std::string_view errors) {
    char number[64];
    // Seventeen significant digits are enough for a reader to get back exactly the same finite
    // double.
    std::snprintf(number, sizeof number, "%.17g", value);
    std::string out = number;
    out += pointFailed ? "\t1\t" : "\t0\t";
    out += escapeField(text);
    out += '\t';
    out += escapeField(errors);
    return out;
}

// The reason is not escaped, so it must hold no newline; those set by parseLine are plain
// literals.
std::string formatMalformed(std::string_view reason) {
    std::string out = "error\t";
    out += reason;
    return out;
}

}  // namespace batch
