// What vertlan-plot is asked to draw, read from its command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlotCurve {
    std::string formula;  // UTF-8, as given
    std::int32_t mode;    // CURVE_FUNCTION or CURVE_DERIVATIVE
};

struct PlotRequest {
    std::string outPath;
    bool png = false;
    // The plot frame's client size in the dialog (333 x 224 dialog units).
    std::int32_t width = 500;
    std::int32_t height = 364;
    std::int32_t X1 = -10, X2 = 10, Y1 = -10, Y2 = 10;
    std::vector<PlotCurve> curves;  // in command-line order
};

// False, with the reason in `problem`, for a command line that is not a request. The bounds are
// only read here (as the dialog reads its fields); whether they are accepted is checked apart.
bool parsePlotRequest(int argc, const char* const* argv, PlotRequest& request,
                      std::string& problem);

// The dialog's check of the bounds.
bool boundsAccepted(const PlotRequest& request);
