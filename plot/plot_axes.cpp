/*
 * Converts columns and rows to axis values linearly, multiplying before dividing in double: bounds
 * -10 and 10 over 200 pixels put column 50 at -5.
 */
#include "plot/plot_axes.h"

std::int32_t boundsSpan(std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) -
                                     static_cast<std::uint32_t>(low));
}

double columnX(std::int32_t X1, std::int32_t X2, std::int32_t width, double column) {
    return (static_cast<double>(boundsSpan(X1, X2)) * column) / width + X1;
}

double rowValue(std::int32_t Y1, std::int32_t Y2, std::int32_t height, double row) {
    return Y1 + ((height - row) * boundsSpan(Y1, Y2)) / height;
}
