// The batch protocol's parser on any line, and its escaping on whatever the parser accepts. Up
// to 8,194 bytes: the longest line whose texts the protocol's cut leaves whole, a stage name of
// 8 bytes, two tabs and two texts of 1023 bytes, each byte escaped as \xHH.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_require.h"
#include "fuzz/slow_input_guard.h"
#include "tools/vertlan-eval/batch_protocol.h"

namespace {

// An answer field must keep its line and its tabs: only printable ASCII may stand in it.
void requireRoundTrip(const std::string& bytes) {
    const std::string escaped = batch::escapeField(bytes);
    for (const char c : escaped) {
        require(c >= 0x20 && c <= 0x7E, "escaped field holds a byte that is not printable");
    }
    std::string back;
    require(batch::unescapeField(escaped, back), "escaped field does not read back");
    require(back == bytes, "escaped field reads back different bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SlowInputGuard guard(data, size);
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const batch::ParseResult parsed = batch::parseLine(line);
    if (!parsed.ok) {
        require(*parsed.reason != '\0', "malformed line without a reason");
        return 0;
    }
    require(parsed.request.xText.size() <= batch::MAX_TEXT_BYTES, "x text not cut");
    require(parsed.request.text.size() <= batch::MAX_TEXT_BYTES, "text not cut");
    requireRoundTrip(parsed.request.xText);
    requireRoundTrip(parsed.request.text);
    batch::formatAnswer(0.0, false, parsed.request.text, parsed.request.xText);
    return 0;
}
