// A command line made of fuzz input: the bytes split at each NUL into arguments, as argv holds
// them, after the program's name. At most 64 arguments, more than any sensible command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "fuzz/fuzz_utf8_check.h"
#include "tools/command_line/command_line.h"

class FuzzCommandLine {
  public:
    FuzzCommandLine(const char* programName, const std::uint8_t* data, std::size_t size) {
        constexpr std::size_t kMaxArguments = 64;
        arguments_.emplace_back(programName);
        std::string current;
        for (std::size_t i = 0; i < size && arguments_.size() < kMaxArguments; ++i) {
            if (data[i] != 0) {
                current += static_cast<char>(data[i]);
                continue;
            }
            arguments_.push_back(current);
            current.clear();
        }
        if (!current.empty() && arguments_.size() < kMaxArguments) arguments_.push_back(current);
        for (std::string& argument : arguments_) pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
    }

    int argc() const { return static_cast<int>(arguments_.size()); }
    const char* const* argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

// A refusal is one line of UTF-8 that gives a reason.
inline void requireSoundRefusal(const cli::ParsedCommandLine& parsed) {
    require(!parsed.problem.empty(), "a refusal without a reason");
    require(parsed.problem.find('\n') == std::string::npos, "a refusal of more than one line");
    require(isUtf8(parsed.problem), "a refusal that is no UTF-8");
}
