// Seeded request lines of `vertlan-eval --batch`: the same seed gives the same lines on every
// platform and compiler (the generator's own arithmetic decides every choice), so the answers to
// them can be compared byte for byte across builds, engines and platforms.
#pragma once

#include <cstdint>
#include <string>

namespace batch_lines {

// The line number `index` (0-based) of the set that `seed` names, without its newline. Each line
// is STAGE<TAB>XTEXT<TAB>TEXT over all three stages, with varied formulas, value texts and odd
// bytes; a few in every hundred are malformed on purpose.
std::string line(std::uint64_t seed, std::uint64_t index);

}  // namespace batch_lines
