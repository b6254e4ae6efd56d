/*
 * Sets up what a plot test needs and takes it down again: engine tables, variable name, colour
 * sequence, two headless windows, the main surface and the message sink. The registry, main
 * surface and sink are shared globals, so two fixtures must not overlap in time.
 */
#include "tests/plot/plot_fixture.h"

#include <cstring>

#include "engine/expr_text.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "platform/headless_message_box.h"
#include "platform/headless_window.h"
#include "plot/curve_colour_seam.h"
#include "plot/function_registry.h"

HeadlessPlot::HeadlessPlot(std::int32_t width, std::int32_t height) {
    initTables();
    std::strcpy(g_varName, "x");
    resetCurveColourSequence();
    dialog = platform::createHeadlessWindow(0, 0);
    frame = platform::createHeadlessWindow(width, height, dialog);
    g_mainSurface.createSurface(frame);
    // The sink keeps `this`, so the destructor clears it before `boxes` goes away.
    platform::setHeadlessMessageSink(
        [this](const platform::RecordedMessageBox& box) { boxes.push_back(box); });
}

HeadlessPlot::~HeadlessPlot() {
    platform::setHeadlessMessageSink({});
    releaseRegistry();
    g_mainSurface.releaseSurface();
    platform::destroyHeadlessWindow(frame);
    platform::destroyHeadlessWindow(dialog);
}

std::int32_t addFunction(const char* formula) {
    appendFunction(makeExprText(formula), false);
    // appendFunction puts the new entry last, so its index is the count less one.
    return g_registry.count - 1;
}

platform::ShownPixels pixelsOf(const DrawSurface& surface) {
    return platform::memoryDcPixels(surface.memoryDC);
}

DrawSurface blankSurface() {
    DrawSurface surface{};
    surface.createSurface(g_mainSurface.window);
    return surface;
}
