// The batch protocol's parser on any line, and its escaping on whatever the parser accepts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/slow_input_guard.h"
#include "tools/vertlan-eval/batch_protocol.h"

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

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
