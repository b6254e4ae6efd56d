// What vertlan-plot is asked to draw, read from its command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/command_line/command_line.h"

struct PlotCurve {
    std::string formula;  // UTF-8, as given
    std::int32_t mode;    // CURVE_FUNCTION or CURVE_DERIVATIVE
};

struct PlotRequest {
    std::string outPath;
    std::string format;  // "png" or "ppm" from --format, or empty: the name tells
    bool png = false;
    // The plot frame's client size in the dialog (333 x 224 dialog units).
    std::int32_t width = 500;
    std::int32_t height = 364;
    std::int32_t X1 = -10, X2 = 10, Y1 = -10, Y2 = 10;
    std::string boundsText = "-10:10:-10:10";  // as given, for messages
    std::vector<PlotCurve> curves;             // in command-line order
};

// The options that parsePlotRequest reads, for --help.
std::vector<cli::OptionName> plotOptionNames();

// Reads the command line into `request`. The bounds are only read here (as the dialog reads its
// fields); whether they are accepted is checked apart.
cli::ParsedCommandLine parsePlotRequest(int argc, const char* const* argv, PlotRequest& request);

// The dialog's check of the bounds.
bool boundsAccepted(const PlotRequest& request);
