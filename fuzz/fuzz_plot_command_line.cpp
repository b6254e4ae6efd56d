// vertlan-plot's command line on any arguments (the input split at NUL bytes): the option
// reading, --size, --bounds, --format, the names of the file and the refusal of formulas longer
// than the engine takes. A refusal is one line of UTF-8 naming the argument; an accepted request
// has a file and its format, a size within the limits, bounds as the dialog's nine-character
// fields can hold them, and only formulas the engine takes whole. Up to 8,192 bytes: a formula
// of 1023 characters that each take up to 4 bytes of UTF-8, beside a few options.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_command_line_args.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/slow_input_guard.h"
#include "platform/text_codec.h"
#include "tools/vertlan-plot/plot_request.h"

namespace {

// What atoi makes of at most nine characters.
bool fieldValue(std::int32_t bound) {
    return bound >= -99999999 && bound <= 999999999;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SlowInputGuard guard(data, size);
    const FuzzCommandLine commandLine("vertlan-plot", data, size);
    PlotRequest request;
    const cli::ParsedCommandLine parsed =
        parsePlotRequest(commandLine.argc(), commandLine.argv(), request);
    if (parsed.outcome == cli::Outcome::Usage) {
        requireSoundRefusal(parsed);
        return 0;
    }
    if (parsed.outcome != cli::Outcome::Run) return 0;
    require(!request.outPath.empty(), "no file");
    require(request.format.empty() ? request.outPath.ends_with(request.png ? ".png" : ".ppm")
                                   : request.png == (request.format == "png"),
            "a format the request does not say");
    require(request.width >= 1 && request.width <= 8192 && request.height >= 1 &&
                request.height <= 8192,
            "a size beyond the limits");
    require(fieldValue(request.X1) && fieldValue(request.X2) && fieldValue(request.Y1) &&
                fieldValue(request.Y2),
            "a bound no field could hold");
    for (const PlotCurve& curve : request.curves) {
        require(!curve.formula.empty(), "an empty formula");
        require(platform::utf8ToCp1251(curve.formula).size() <= 1023, "a formula too long");
    }
    // The dialog's check, on every pair of bounds the fields can hold.
    require(boundsAccepted(request) == (request.X1 < request.X2 && request.Y1 < request.Y2),
            "bounds checked otherwise than the dialog does");
    return 0;
}
