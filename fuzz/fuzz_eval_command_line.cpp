// vertlan-eval's command line on any arguments (the input split at NUL bytes): the option
// reading, --x and --range, and the refusal of texts longer than the engine takes. A refusal is
// one line of UTF-8 naming the argument; an accepted request holds only texts the engine takes
// whole, at most 10,000,000 values of x, and range points whose texts read back as the numbers
// they stand for. Up to 8,192 bytes: a formula of 1023 characters that each take up to 4 bytes
// of UTF-8, beside a few options.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_command_line_args.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/slow_input_guard.h"
#include "platform/text_codec.h"
#include "tools/vertlan-eval/eval_request.h"

namespace {

void requirePointText(const eval::XRange& range, std::uint64_t index) {
    const std::string text = eval::rangePointText(range, index);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    require(error == std::errc() && end == text.data() + text.size(),
            "a point's text is no number");
    require(std::isfinite(value) && text.size() < 1024, "a point's text the engine cannot take");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SlowInputGuard guard(data, size);
    const FuzzCommandLine commandLine("vertlan-eval", data, size);
    EvalRequest request;
    const cli::ParsedCommandLine parsed =
        parseEvalRequest(commandLine.argc(), commandLine.argv(), request);
    if (parsed.outcome == cli::Outcome::Usage) {
        requireSoundRefusal(parsed);
        return 0;
    }
    if (parsed.outcome != cli::Outcome::Run) return 0;
    std::uint64_t count = 0;
    for (const eval::XSource& source : request.points.sources) {
        if (!source.isRange) {
            ++count;
            require(platform::utf8ToCp1251(source.text).size() <= 1023, "an x text too long");
            continue;
        }
        require(source.range.count >= 1 && std::isfinite(source.range.from) &&
                    std::isfinite(source.range.step) && source.range.step != 0.0,
                "a range that cannot be walked");
        count += source.range.count;
        requirePointText(source.range, 0);
        requirePointText(source.range, source.range.count - 1);
    }
    require(count == request.points.count && count <= eval::MAX_POINTS, "points miscounted");
    if (request.batch) {
        require(request.points.sources.empty() && parsed.operands.empty(), "--batch with more");
    } else {
        require(parsed.operands.size() == 1, "not one formula");
        require(request.formula.size() <= 1023, "a formula the engine would cut");
    }
    return 0;
}
