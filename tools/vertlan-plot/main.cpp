// vertlan-plot: the dialog's drawing without the dialog, into a PNG or PPM file.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/cp1251_literal.h"
#include "engine/expr_text.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "platform/console_session.h"
#include "platform/headless_message_box.h"
#include "platform/headless_window.h"
#include "platform/image_file.h"
#include "platform/text_codec.h"
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "tools/command_line/checked_output.h"
#include "tools/command_line/command_line.h"
#include "tools/vertlan-plot/plot_request.h"

namespace {

// A failed write takes precedence: main tests it first and returns EXIT_WRITE_FAILED even when
// formulas had errors too.
constexpr int EXIT_TRACE_ERRORS = 1;
constexpr const char* USAGES[] = {
    "--out FILE.png|FILE.ppm [--size WxH] [--bounds X1:X2:Y1:Y2]\n"
    "                    [-f FORMULA]... [-d FORMULA]...",
    "--out FILE --format png|ppm [OPTION]..."};
constexpr int EXIT_WRITE_FAILED = cli::EXIT_IO;

const cli::ProgramText PROGRAM = {
    "vertlan-plot", USAGES,
    "Draw Vertlan's plot without its window: the grid and the graphs of the formulas given\n"
    "with -f and of their derivatives given with -d, in that order, each in the next colour,\n"
    "into a PNG or a binary PPM file. The file is written whole or not at all; a FILE that is\n"
    "no regular file (/dev/stdout, a pipe, a device) is written straight through. A formula may\n"
    "be at most 1023 bytes in code page 1251 (each Cyrillic letter is one); a longer one is\n"
    "refused, not cut.",
    "Exit status: 0 on success, 1 if a formula had an error (the picture is still written),\n"
    "2 for a wrong command line or bounds, 3 if the file (or standard output) could not be\n"
    "written."};

void printUtf8(const char* cp1251Text) {
    std::fputs(platform::cp1251ToUtf8(cp1251Text).c_str(), stderr);
}

// The registry index of `text`, stored now if it is new: -f and -d of one formula share it.
std::int32_t functionIndexOf(const ExprText& text) {
    // Entries are compared by their code page 1251 text, so the same formula spelled with
    // different spacing may well take a separate entry.
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        if (textEquals(g_registry.texts[i].chars, text.chars) != 0) return i;
    }
    appendFunction(text, false);
    // The entry just appended is taken to be the last, so its index is the new count less one.
    return g_registry.count - 1;
}

// The option of the curve being traced, which its error messages name: "-f 'sin(x'".
std::string g_tracedOption;

void traceCurves(const PlotRequest& request) {
    for (const PlotCurve& curve : request.curves) {
        // Set before the trace, because the message sink installed in main reads it while the
        // trace is running.
        g_tracedOption =
            (curve.mode == CURVE_DERIVATIVE ? "-d " : "-f ") + cli::quoted(curve.formula);
        // The registry holds code page 1251 text, while curve.formula stays UTF-8 for messages.
        // With "-f x -d x -f x" the first curve appends entry 0 and the other two find it: the
        // second traces derivativeCurves[0], the third traces functionCurves[0] again.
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
    const platform::ConsoleSession console(argc, argv);
    PlotRequest request;
    const cli::ParsedCommandLine parsed = parsePlotRequest(argc, argv, request);
    // A status of 0 or more is the final exit status; a negative one means the request is to be
    // carried out.
    if (const int status = cli::finishUnlessRun(parsed, PROGRAM, plotOptionNames()); status >= 0) {
        return status;
    }
    // Bounds such as 5:5:0:1 parse but are refused here, before the engine tables, the window or
    // the output file are touched.
    if (!boundsAccepted(request)) {
        std::fprintf(stderr,
                     "vertlan-plot: --bounds %s: ", cli::quoted(request.boundsText).c_str());
        printUtf8(cp1251(u8"Неправильные размеры таблицы").c_str());
        std::fputc('\n', stderr);
        return cli::EXIT_USAGE;
    }

    initTables();
    std::strcpy(g_varName, "x");
    int errorBoxes = 0;
    // The sink must be in place before traceCurves, whose message boxes it turns into lines on
    // standard error. It counts boxes, not curves, and main only asks whether there were any. It
    // holds errorBoxes by reference, so that variable has to outlive the tracing.
    platform::setHeadlessMessageSink([&errorBoxes](const platform::RecordedMessageBox& box) {
        ++errorBoxes;
        std::fprintf(stderr, "vertlan-plot: %s: ", g_tracedOption.c_str());
        printUtf8(box.text.c_str());
        // A message that already ends its own line gets no second newline; an empty one still ends
        // the line begun above.
        if (box.text.empty() || box.text.back() != '\n') std::fputc('\n', stderr);
    });

    // The plot frame inside its dialog, as the program has them.
    HWND dialog = platform::createHeadlessWindow(0, 0);
    // The surface is created for this frame, so the requested width and height decide the size of
    // the picture.
    HWND frame = platform::createHeadlessWindow(request.width, request.height, dialog);
    g_mainSurface.createSurface(frame);
    drawGrid(g_mainSurface, false, request.X1, request.X2, request.Y1, request.Y2);
    traceCurves(request);
    // The grid and curves are drawn on the surface; they have to be presented to the frame before
    // its pixels are read below.
    g_mainSurface.presentSurface(frame);

    const platform::WindowPixels pixels = platform::headlessWindowPixels(frame);
    std::string problem;
    const bool written = request.png ? platform::writePngFile(request.outPath, pixels, problem)
                                     : platform::writePpmFile(request.outPath, pixels, problem);
    // The pixels were taken and the file written above, so the drawing state can go now, on the
    // failure path as well. The frame is destroyed before the dialog that is its parent.
    releaseRegistry();
    g_mainSurface.releaseSurface();
    platform::destroyHeadlessWindow(frame);
    platform::destroyHeadlessWindow(dialog);

    if (!written) {
        std::fprintf(stderr, "vertlan-plot: --out %s: %s\n", cli::quoted(request.outPath).c_str(),
                     problem.c_str());
        return EXIT_WRITE_FAILED;
    }
    return errorBoxes > 0 ? EXIT_TRACE_ERRORS : 0;
}
