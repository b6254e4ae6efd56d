// Tokens of a resource script after preprocessing: #include, #define/#undef (object-like),
// #ifdef/#ifndef/#else/#endif, #pragma code_page(1251); comments removed, names defined by
// #define replaced by their tokens.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::rc {

struct Token {
    enum Kind { Name, Number, String, Punct, End };
    Kind kind = End;
    std::string text;          // a name, a punctuator, or the string's bytes (quotes removed)
    std::uint32_t number = 0;  // the value of a Number
    std::string file;
    int line = 0;
};

// Thrown with "file:line: expected ..." and caught at the compiler's entry.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void failAt(const std::string& file, int line, const std::string& what);

struct LexedScript {
    std::vector<Token> tokens;  // ends with one End token
    std::vector<std::string> filesRead;
};

LexedScript lexResourceScript(const std::string& path);

}  // namespace platform::rc
