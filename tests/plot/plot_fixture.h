// A plot frame inside a dialog, both in memory, with g_mainSurface bound to the frame and the
// engine and colour sequence as at the start of a run. Message boxes are recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi_readback.h"
#include "platform/test_seams.h"
#include "plot/draw_surface.h"

class HeadlessPlot {
  public:
    HeadlessPlot(std::int32_t width, std::int32_t height);
    ~HeadlessPlot();
    HeadlessPlot(const HeadlessPlot&) = delete;
    HeadlessPlot& operator=(const HeadlessPlot&) = delete;

    HWND dialog = nullptr;
    HWND frame = nullptr;
    std::vector<platform::RecordedMessageBox> boxes;
};

// Stores `formula` as a new function (not plotted) and returns its index.
std::int32_t addFunction(const char* formula);

platform::ShownPixels pixelsOf(const DrawSurface& surface);

// A white surface on the frame's window, for pictures drawn by hand; released by the caller.
DrawSurface blankSurface();
