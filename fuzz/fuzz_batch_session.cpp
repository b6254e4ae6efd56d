// vertlan-eval --batch on whole streams: the line splitting (LF, CR LF, a CR inside a line, a
// last line without its newline, NUL bytes) and each request run on the engine. The session's
// output must be one answer line per request line, each the answer to that line alone, so that
// a driver reading line by line never loses its place; the same stream into a full device must
// end with the write error, not pass for answered. Up to 16,384 bytes: two of the longest lines
// whose texts the protocol's cut leaves whole (both 1023 bytes, every byte escaped as \xHH).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "fuzz/fuzz_engine_start.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/slow_input_guard.h"
#include "tools/vertlan-eval/batch_session.h"

namespace {

// The request lines of a stream, split as the protocol says, independently of the session.
std::vector<std::string> requestLines(std::string_view stream) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = stream.find('\n'); end != std::string_view::npos;
         start = end + 1, end = stream.find('\n', start)) {
        std::string line(stream.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (start < stream.size()) lines.emplace_back(stream.substr(start));
    return lines;
}

std::FILE* streamOf(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses an empty buffer.
    if (size == 0) return std::fopen("/dev/null", "rb");
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

// Every byte of an answer is printable ASCII or a tab: its escaping keeps lines and fields.
bool oneLineOfFields(std::string_view answer) {
    for (const char c : answer) {
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Many short requests or a few long raw ones: the session as a whole, not one stage.
    constexpr long long kSessionLimitMs = 2000;
    const SlowInputGuard guard(data, size, SlowInputGuard::FAILS, kSessionLimitMs);
    const std::vector<std::string> lines =
        requestLines(std::string_view(reinterpret_cast<const char*>(data), size));

    std::FILE* in = streamOf(data, size);
    char* output = nullptr;
    std::size_t outputSize = 0;
    std::FILE* out = open_memstream(&output, &outputSize);
    require(in != nullptr && out != nullptr, "no streams");
    const BatchEnd end = runBatch(in, out);
    std::fclose(in);
    std::fclose(out);
    require(end.reason == BatchEnd::INPUT_ENDED, "a stream in memory failed");

    std::string expected;
    for (const std::string& line : lines) {
        const std::string answer = answerLine(line);
        require(oneLineOfFields(answer), "an answer breaks its line");
        expected += answer + '\n';
    }
    require(std::string_view(output, outputSize) == expected,
            "the session's answers are not those of its lines one by one");
    std::free(output);

    if (lines.empty()) return 0;
    std::FILE* again = streamOf(data, size);
    std::FILE* full = std::fopen("/dev/full", "wb");
    require(again != nullptr && full != nullptr, "no streams");
    const BatchEnd failed = runBatch(again, full);
    std::fclose(again);
    std::fclose(full);
    require(failed.reason == BatchEnd::WRITE_FAILED && failed.error == ENOSPC,
            "answers into a full device pass for written");
    return 0;
}
