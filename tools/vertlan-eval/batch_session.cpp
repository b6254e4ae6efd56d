#include "tools/vertlan-eval/batch_session.h"

#include <algorithm>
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

void writeLine(const std::string& line, std::FILE* out) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // A driver may wait for each answer before it sends the next request.
    std::fflush(out);
}

}  // namespace

std::string answerLine(std::string_view line) {
    const batch::ParseResult parsed = batch::parseLine(line);
    return parsed.ok ? answerRequest(parsed.request) : batch::formatMalformed(parsed.reason);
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

int runBatch(std::FILE* in, std::FILE* out) {
    std::string line;
    int c = 0;
    while ((c = std::fgetc(in)) != EOF) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        // CR LF ends a line as LF does (a file written on Windows); any other CR is a byte of
        // the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        writeLine(answerLine(line), out);
        line.clear();
    }
    // A last line without its newline is still a request.
    if (!line.empty()) writeLine(answerLine(line), out);
    return 0;
}
