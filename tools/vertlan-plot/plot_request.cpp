#include "tools/vertlan-plot/plot_request.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "plot/curve_item.h"

namespace {

// Large enough for any screen; a larger picture would only exhaust memory.
constexpr std::int32_t MAX_SIDE = 8192;

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool parseSide(std::string_view text, std::int32_t& side) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= 1 && side <= MAX_SIDE;
}

bool parseSize(std::string_view text, PlotRequest& request) {
    const std::size_t cross = text.find('x');
    return cross != std::string_view::npos && parseSide(text.substr(0, cross), request.width) &&
           parseSide(text.substr(cross + 1), request.height);
}

// Each bound as the dialog's field gives it: at most 9 characters, read with atoi.
std::int32_t readBound(std::string_view field) {
    const std::string text(field.substr(0, 9));
    return std::atoi(text.c_str());
}

bool parseBounds(std::string_view text, PlotRequest& request) {
    std::int32_t* bounds[] = {&request.X1, &request.X2, &request.Y1, &request.Y2};
    for (int i = 0; i < 4; ++i) {
        const std::size_t colon = text.find(':');
        if ((i < 3) != (colon != std::string_view::npos)) return false;
        *bounds[i] = readBound(text.substr(0, colon));
        if (i < 3) text.remove_prefix(colon + 1);
    }
    return true;
}

}  // namespace

bool parsePlotRequest(int argc, const char* const* argv, PlotRequest& request,
                      std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            problem = "missing value after " + std::string(option);
            return false;
        }
        const std::string_view value = argv[++i];
        if (option == "--out") {
            request.outPath = value;
        } else if (option == "--size") {
            if (!parseSize(value, request)) {
                problem = "--size wants WxH, each from 1 to " + std::to_string(MAX_SIDE);
                return false;
            }
        } else if (option == "--bounds") {
            if (!parseBounds(value, request)) {
                problem = "--bounds wants X1:X2:Y1:Y2";
                return false;
            }
        } else if (option == "-f" || option == "-d") {
            // The dialog ignores an empty formula; here it can only be a mistake.
            if (value.empty()) {
                problem = "empty formula after " + std::string(option);
                return false;
            }
            request.curves.push_back(
                {std::string(value), option == "-f" ? CURVE_FUNCTION : CURVE_DERIVATIVE});
        } else {
            problem = "unknown option " + std::string(option);
            return false;
        }
    }
    request.png = endsWith(request.outPath, ".png");
    if (!request.png && !endsWith(request.outPath, ".ppm")) {
        problem = "--out wants a file name ending in .png or .ppm";
        return false;
    }
    return true;
}

bool boundsAccepted(const PlotRequest& request) {
    return request.X1 < request.X2 && request.Y1 < request.Y2;
}
