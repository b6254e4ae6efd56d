// The names a resource script may use without defining them: style flags and languages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::rc {

std::optional<std::uint32_t> builtinName(const std::string& name);

}  // namespace platform::rc
