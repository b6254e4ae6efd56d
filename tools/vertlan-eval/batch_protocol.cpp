/*
 * Turns request lines into requests and results into answer lines. LineParser takes a line byte by
 * byte, splits it at its first two tabs and passes the two text fields through FieldReader, which
 * undoes the escapes; result() then judges the whole line. A parser that is used again needs
 * clear() between lines. parseLine and unescapeField run complete strings through the same
 * readers, and escapeField does the reverse for answers.
 */
#include "tools/vertlan-eval/batch_protocol.h"

#include <cstdio>

namespace batch {

namespace {

// Accepts both cases, though escapeField writes lower case only.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names are case-sensitive, and `stage` is left unchanged when none matches.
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

// Each byte moves a small state machine. For `\x41` the states are BACKSLASH, HIGH_DIGIT and
// LOW_DIGIT, and the last digit keeps 4 * 16 + 1 = 65, the letter A.
void FieldReader::feed(char c) {
    // A field with a bad escape is refused whole: what follows it no longer matters.
    if (bad_) return;
    switch (escape_) {
        case Escape::NONE:
            if (c == '\\') {
                escape_ = Escape::BACKSLASH;
            } else {
                keep(c);
            }
            return;
        case Escape::BACKSLASH:
            escape_ = Escape::NONE;
            if (c == '\\') {
                keep('\\');
            } else if (c == 't') {
                keep('\t');
            } else if (c == 'n') {
                keep('\n');
            } else if (c == 'x') {
                escape_ = Escape::HIGH_DIGIT;
            } else {
                bad_ = true;
            }
            return;
        case Escape::HIGH_DIGIT:
            high_ = hexDigit(c);
            // The state advances even after a bad digit; bad_ then stops all further reading, so a
            // negative high_ is never used.
            escape_ = Escape::LOW_DIGIT;
            bad_ = high_ < 0;
            return;
        case Escape::LOW_DIGIT: {
            const int low = hexDigit(c);
            escape_ = Escape::NONE;
            bad_ = low < 0;
            if (!bad_) keep(static_cast<char>(high_ * 16 + low));
            return;
        }
    }
}

// The bytes past the limit are dropped, but their escapes are still read: a bad one anywhere in
// the field makes the line malformed.
void FieldReader::keep(char byte) {
    if (bytes_.size() < limit_) bytes_ += byte;
}

// high_ needs no reset, because it is written before LOW_DIGIT reads it.
void FieldReader::clear() {
    bytes_.clear();
    escape_ = Escape::NONE;
    bad_ = false;
}

bool unescapeField(std::string_view field, std::string& bytes) {
    // With npos as the limit nothing is cut. After a bad escape, `bytes` holds what was decoded
    // before it.
    FieldReader reader(std::string::npos);
    for (const char c : field) reader.feed(c);
    bytes = reader.bytes();
    return reader.ok();
}

void LineParser::feed(char c) {
    empty_ = false;
    // The line splits at its first two tabs; a raw tab after them belongs to TEXT, as every byte
    // other than a backslash stands for itself.
    if (c == '\t' && tabs_ < 2) {
        ++tabs_;
    } else if (tabs_ == 0) {
        // The test lets in one byte beyond the longest name: "bracketsXYZ" is held as "bracketsX"
        // and so matches no stage.
        if (stageName_.size() <= LONGEST_STAGE_NAME) stageName_ += c;
    } else {
        (tabs_ == 1 ? xText_ : text_).feed(c);
    }
}

// The first fault found is the one reported: missing tabs, then the stage, then the escapes. The
// texts are copied only for a good line.
ParseResult LineParser::result() const {
    ParseResult result;
    if (tabs_ < 2) {
        result.reason = "expected STAGE<TAB>XTEXT<TAB>TEXT";
    } else if (!parseStage(stageName_, result.request.stage)) {
        result.reason = "unknown stage";
    } else if (!xText_.ok() || !text_.ok()) {
        result.reason = "bad escape";
    } else {
        result.request.xText = xText_.bytes();
        result.request.text = text_.bytes();
        result.ok = true;
    }
    return result;
}

void LineParser::clear() {
    empty_ = true;
    tabs_ = 0;
    stageName_.clear();
    xText_.clear();
    text_.clear();
}

ParseResult parseLine(std::string_view line) {
    LineParser parser;
    for (const char c : line) parser.feed(c);
    return parser.result();
}

// The output is printable ASCII only, and unescapeField restores the original bytes.
std::string escapeField(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // A plain char may be negative, and its shifted value would then index outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash must be tested before the printable range, which includes it.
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
    // Seventeen significant digits let a reader recover the same double; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(number, sizeof number, "%.17g", value);
    std::string out = number;
    out += pointFailed ? "\t1\t" : "\t0\t";
    out += escapeField(text);
    out += '\t';
    out += escapeField(errors);
    return out;
}

// The reason is not escaped, so it must contain no newline.
std::string formatMalformed(std::string_view reason) {
    std::string out = "error\t";
    out += reason;
    return out;
}

}  // namespace batch
