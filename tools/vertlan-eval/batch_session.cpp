#include "tools/vertlan-eval/batch_session.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"

namespace {

// A text holding a byte 0 ends there for the engine, whose texts are NUL-terminated.
void setValueText(const std::string& xText) {
    const std::size_t length = std::min(xText.size(), sizeof g_varValueText - 1);
    std::memcpy(g_varValueText, xText.data(), length);
    g_varValueText[length] = '\0';
}

// A driver may wait for each answer before it sends the next request: each line is flushed.
bool writeLine(const std::string& line, std::FILE* out) {
    return std::fwrite(line.data(), 1, line.size(), out) == line.size() &&
           std::fputc('\n', out) != EOF && std::fflush(out) == 0;
}

// The errno of a failed read or write; a stream that failed without saying why had an
// input/output error.
int failure() {
    return errno != 0 ? errno : EIO;
}

std::string answerParsed(const batch::ParseResult& parsed) {
    return parsed.ok ? answerRequest(parsed.request) : batch::formatMalformed(parsed.reason);
}

}  // namespace

std::string answerLine(std::string_view line) {
    return answerParsed(batch::parseLine(line));
}

std::string answerRequest(const batch::Request& request) {
    g_errorText[0] = '\0';
    g_pointFailed = 0;
    ExprText text = makeExprText(request.text.c_str());
    double value = 0.0;
    switch (request.stage) {
        case batch::Stage::Formula:
            setValueText(request.xText);
            value = evaluateFormula(text);
            break;
        case batch::Stage::Flat:
            value = evaluateFlatStage(text);
            break;
        case batch::Stage::Brackets:
            value = reduceBracketsStage(text);
            break;
    }
    const std::string_view after(text.chars, strnlen(text.chars, sizeof text.chars));
    const std::string_view errors(g_errorText, strnlen(g_errorText, sizeof g_errorText));
    return batch::formatAnswer(value, g_pointFailed != 0, after, errors);
}

BatchEnd runBatch(std::FILE* in, std::FILE* out) {
    // The line is parsed as it is read, so that a line of any length takes the same memory.
    batch::LineParser line;
    // CR LF ends a line as LF does (a file written on Windows); any other CR is a byte of the
    // line. A CR is held until the next byte tells which.
    bool heldCr = false;
    int c = 0;
    errno = 0;
    while ((c = std::fgetc(in)) != EOF) {
        if (c != '\n') {
            if (heldCr) line.feed('\r');
            heldCr = c == '\r';
            if (!heldCr) line.feed(static_cast<char>(c));
            continue;
        }
        heldCr = false;
        if (!writeLine(answerParsed(line.result()), out)) {
            return {BatchEnd::WRITE_FAILED, failure()};
        }
        line.clear();
        errno = 0;
    }
    // A read error is no end of input, though fgetc gives EOF for both.
    if (std::ferror(in) != 0) return {BatchEnd::READ_FAILED, failure()};
    // A last line without its newline is still a request, and keeps its CR.
    if (heldCr) line.feed('\r');
    if (!line.empty() && !writeLine(answerParsed(line.result()), out)) {
        return {BatchEnd::WRITE_FAILED, failure()};
    }
    return {};
}
