// vertlan-plot: the dialog's drawing without the dialog, into a PNG or PPM file.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/cp1251_literal.h"
#include "engine/expr_text.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "platform/headless_message_box.h"
#include "platform/headless_window.h"
#include "platform/image_file.h"
#include "platform/text_codec.h"
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "tools/vertlan-plot/plot_request.h"

namespace {

constexpr int EXIT_TRACE_ERRORS = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_WRITE_FAILED = 3;

const char USAGE[] =
    "usage: vertlan-plot --out FILE.png|FILE.ppm [--size WxH] [--bounds X1:X2:Y1:Y2]\n"
    "                    [-f FORMULA]... [-d FORMULA]...\n";

void printUtf8(const char* cp1251Text) {
    std::fputs(platform::cp1251ToUtf8(cp1251Text).c_str(), stderr);
}

// The registry index of `text`, stored now if it is new: -f and -d of one formula share it.
std::int32_t functionIndexOf(const ExprText& text) {
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        if (textEquals(g_registry.texts[i].chars, text.chars) != 0) return i;
    }
    appendFunction(text, false);
    return g_registry.count - 1;
}

void traceCurves(const PlotRequest& request) {
    for (const PlotCurve& curve : request.curves) {
        const std::int32_t index =
            functionIndexOf(makeExprText(platform::utf8ToCp1251(curve.formula).c_str()));
        CurveItem& item = curve.mode == CURVE_DERIVATIVE ? g_registry.derivativeCurves[index]
                                                         : g_registry.functionCurves[index];
        item.traceCurve(g_mainSurface, true, index, curve.mode, request.X1, request.X2, request.Y1,
                        request.Y2);
        item.visible = 1;
        item.ready = 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    PlotRequest request;
    std::string problem;
    if (!parsePlotRequest(argc, argv, request, problem)) {
        std::fprintf(stderr, "vertlan-plot: %s\n%s", problem.c_str(), USAGE);
        return EXIT_USAGE;
    }
    if (!boundsAccepted(request)) {
        printUtf8(cp1251(u8"Неправильные размеры таблицы").c_str());
        std::fputc('\n', stderr);
        return EXIT_USAGE;
    }

    initTables();
    std::strcpy(g_varName, "x");
    int errorBoxes = 0;
    platform::setHeadlessMessageSink([&errorBoxes](const platform::RecordedMessageBox& box) {
        ++errorBoxes;
        printUtf8(box.text.c_str());
    });

    // The plot frame inside its dialog, as the program has them.
    HWND dialog = platform::createHeadlessWindow(0, 0);
    HWND frame = platform::createHeadlessWindow(request.width, request.height, dialog);
    g_mainSurface.createSurface(frame);
    drawGrid(g_mainSurface, false, request.X1, request.X2, request.Y1, request.Y2);
    traceCurves(request);
    g_mainSurface.presentSurface(frame);

    const platform::WindowPixels pixels = platform::headlessWindowPixels(frame);
    const bool written = request.png ? platform::writePngFile(request.outPath, pixels)
                                     : platform::writePpmFile(request.outPath, pixels);
    releaseRegistry();
    g_mainSurface.releaseSurface();
    platform::destroyHeadlessWindow(frame);
    platform::destroyHeadlessWindow(dialog);

    if (!written) {
        std::fprintf(stderr, "vertlan-plot: cannot write %s\n", request.outPath.c_str());
        return EXIT_WRITE_FAILED;
    }
    return errorBoxes > 0 ? EXIT_TRACE_ERRORS : 0;
}
