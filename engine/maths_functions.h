#pragma once

// The C library's mathematics that the formula language calls (sin, cos, their inverses, exp, ln
// and the power), in one place, so that every build of the program gets the same bits from them.
//
// The answers are glibc's. On Linux they are glibc's own functions. The Windows build has no
// glibc, and MinGW-w64's functions answer otherwise in the last bits, often, and for large
// arguments of sin and cos in the leading digits (its x87 reduction by a 66-bit pi gives
// sin(1e15) = 0.858272132 against the true 0.858272793). So there the same glibc routines,
// compiled from glibc's sources for the Windows build, answer instead (maths_port/).

#ifdef _WIN32

double mathSin(double v);
double mathCos(double v);
double mathAsin(double v);
double mathAcos(double v);
double mathAtan(double v);
double mathExp(double v);
double mathLog(double v);
double mathPow(double a, double b);

#else

#include <cmath>

inline double mathSin(double v) {
    return std::sin(v);
}
inline double mathCos(double v) {
    return std::cos(v);
}
inline double mathAsin(double v) {
    return std::asin(v);
}
inline double mathAcos(double v) {
    return std::acos(v);
}
inline double mathAtan(double v) {
    return std::atan(v);
}
inline double mathExp(double v) {
    return std::exp(v);
}
inline double mathLog(double v) {
    return std::log(v);
}
inline double mathPow(double a, double b) {
    return std::pow(a, b);
}

#endif
