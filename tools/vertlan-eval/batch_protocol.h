// The line protocol of `vertlan-eval --batch`: one request per input line, one answer per output
// line, every byte of a text written so that lines and fields stay intact.
#pragma once

#include <string>
#include <string_view>

namespace batch {

// Texts longer than this are cut: it is what a formula buffer of the engine holds.
constexpr std::size_t MAX_TEXT_BYTES = 1023;

enum class Stage { Flat, Brackets, Formula };

struct Request {
    Stage stage = Stage::Formula;
    std::string xText;
    std::string text;
};

struct ParseResult {
    bool ok = false;
    Request request;
    const char* reason = "";  // why the line is malformed, when not ok
};

// `line` is one input line without its newline: STAGE<TAB>XTEXT<TAB>TEXT.
ParseResult parseLine(std::string_view line);

// The bytes that an escaped field stands for; false on a bad escape.
bool unescapeField(std::string_view field, std::string& bytes);
std::string escapeField(std::string_view bytes);

// VALUE<TAB>FLAG<TAB>TEXT<TAB>ERRORS, without the newline.
std::string formatAnswer(double value, bool pointFailed, std::string_view text,
                         std::string_view errors);
// error<TAB>REASON, without the newline.
std::string formatMalformed(std::string_view reason);

}  // namespace batch
