// The tracer with random bounds and sizes: a plot frame of 1 to 2,048 columns and 1 to 8,192
// rows (at most 2^17 pixels, two surfaces of 512 KB), bounds as the dialog's nine-character
// fields can hold them (X1 < X2, Y1 < Y2), either mode, quiet or not (not quiet only up to 256
// columns: each column then presents the whole plot), and a short formula, so that
// values far outside the bounds, infinities and gaps meet the row mapping and the line drawing.
// Each trace must leave no pen or bitmap behind but the curve's own fresh surface, of the plot's
// size, clear g_pointFailed, and show at most one box, exactly when the last column left a message.
// The input: 16 bytes of plot (sizes, bounds, flags), then up to 64 bytes of formula: 80 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "fuzz/fuzz_engine_start.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/slow_input_guard.h"
#include "platform/gdi_readback.h"
#include "platform/headless_message_box.h"
#include "platform/headless_window.h"
#include "plot/curve_item.h"
#include "plot/draw_surface.h"
#include "plot/function_registry.h"

namespace {

constexpr std::size_t kPlotBytes = 16;
constexpr std::size_t kLongestFormula = 64;
constexpr std::int32_t kMaxWidth = 2048, kMaxHeight = 8192, kMaxPixels = 1 << 17;
// What atoi makes of a field of nine characters.
constexpr std::int64_t kLowestBound = -99999999, kHighestBound = 999999999;

std::uint32_t word(const std::uint8_t* data, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

// A pair low < high within the fields' range, from two words.
void boundsOf(std::uint32_t a, std::uint32_t b, std::int32_t& low, std::int32_t& high) {
    constexpr std::int64_t span = kHighestBound - kLowestBound;  // 1,099,999,998
    // Small spans and bounds near 0 are the common case: the low bits say which kind.
    const bool small = (a & 3u) != 0;
    const std::int64_t first =
        small ? std::int64_t(a >> 2) % 2001 - 1000 : kLowestBound + std::int64_t(a) % span;
    const std::int64_t width =
        small ? 1 + std::int64_t(b) % 100 : 1 + std::int64_t(b) % (kHighestBound - first);
    low = std::int32_t(first);
    high = std::int32_t(std::min(first + width, kHighestBound));
}

int g_boxes = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startEngine();
    platform::setHeadlessMessageSink([](const platform::RecordedMessageBox&) { ++g_boxes; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kPlotBytes) return 0;
    // Up to 2,049 evaluations of a short formula, and the lines between them.
    constexpr long long kTraceLimitMs = 1000;
    const SlowInputGuard guard(data, size, SlowInputGuard::FAILS, kTraceLimitMs);
    const std::uint32_t sizes = word(data, 0);
    const std::int32_t width = 1 + std::int32_t((sizes & 0xFFFF) % kMaxWidth);
    const std::int32_t height =
        std::min(1 + std::int32_t((sizes >> 16) % kMaxHeight), kMaxPixels / width);
    std::int32_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    boundsOf(word(data, 4), word(data, 8), X1, X2);
    const std::uint32_t last = word(data, 12);
    boundsOf(last >> 2 | (last << 30), last >> 8, Y1, Y2);
    const std::int32_t mode = (last & 1u) != 0 ? CURVE_DERIVATIVE : CURVE_FUNCTION;
    const bool quiet = (last & 2u) != 0 || width > 256;
    const std::string formula(reinterpret_cast<const char*>(data) + kPlotBytes,
                              std::min(size - kPlotBytes, kLongestFormula));

    const platform::GdiObjectCounts before = platform::gdiObjectCounts();
    HWND dialog = platform::createHeadlessWindow(0, 0);
    HWND frame = platform::createHeadlessWindow(width, height, dialog);
    g_mainSurface.createSurface(frame);
    appendFunction(makeExprText(formula.c_str()), false);
    CurveItem& item =
        mode == CURVE_DERIVATIVE ? g_registry.derivativeCurves[0] : g_registry.functionCurves[0];
    const platform::GdiObjectCounts surfaces = platform::gdiObjectCounts();
    g_boxes = 0;
    item.traceCurve(g_mainSurface, quiet, 0, mode, X1, X2, Y1, Y2);

    require(g_pointFailed == 0, "the trace left g_pointFailed set");
    require(g_boxes == (g_errorText[0] != '\0' ? 1 : 0), "not one box for the last column's text");
    const platform::GdiObjectCounts after = platform::gdiObjectCounts();
    require(after.pens == surfaces.pens, "the trace left a pen behind");
    // The curve's earlier surface gives way to the fresh one.
    require(after.bitmaps == surfaces.bitmaps && after.memoryDCs == surfaces.memoryDCs,
            "the trace left a surface behind");
    const platform::ShownPixels own = platform::bitmapPixels(item.surface.bitmap);
    require(own.width == width && own.height == height, "the curve's surface is not the plot's");

    releaseRegistry();
    g_mainSurface.releaseSurface();
    platform::destroyHeadlessWindow(frame);
    platform::destroyHeadlessWindow(dialog);
    const platform::GdiObjectCounts end = platform::gdiObjectCounts();
    require(end.pens == before.pens && end.bitmaps == before.bitmaps &&
                end.memoryDCs == before.memoryDCs && end.windowDCs == before.windowDCs,
            "a trace's objects outlive it");
    return 0;
}
