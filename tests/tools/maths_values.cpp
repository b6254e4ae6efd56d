// Prints the engine's maths functions (engine/maths_functions.h) on a fixed, seeded set of
// arguments, one line each: "name a b result", each number as the hex of its bits. The Linux
// and the Windows build must print the same bytes (windows_comparison.sh maths).
//
//   maths_values [--count N] [--variant sse2|fma|fma4]
//
// --count: the seeded arguments per function (default 100000), after a fixed table of special
// ones. --variant (Windows only): one instruction set's glibc routines instead of the one the
// processor picks; on Linux, glibc's own choice is steered with GLIBC_TUNABLES.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/maths_functions.h"
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "engine/maths_port/maths_port_variants.h"
#endif

namespace {

struct Function {
    const char* name;
    double (*unary)(double);
    double (*binary)(double, double);
};

std::uint64_t bitsOf(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// xorshift64: the same numbers on every platform, unlike the standard distributions.
struct Seeded {
    std::uint64_t state = 88172645463325252ull;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    double unit() { return double(next() >> 11) * 0x1p-53; }
    // Arguments of every kind: any bits, the small ones where the functions are most used,
    // around the arc functions' domain, wide magnitudes, fractions, whole numbers (the
    // power's exponents), and subnormals up to huge.
    double argument(int kind) {
        switch (kind % 7) {
            case 0:
                return doubleOf(next());
            case 1:
                return (unit() * 2 - 1) * 10;
            case 2:
                return (unit() * 2 - 1) * 1.05;
            case 3:
                return std::ldexp(unit() * 2 - 1, int(next() % 120) - 20);
            case 4:
                return double(std::int64_t(next() % 2001) - 1000) / double(1 + next() % 16);
            case 5:
                return double(std::int64_t(next() % 41) - 20);
            default:
                return std::ldexp(unit(), int(next() % 2100) - 1075);
        }
    }
};

const double SPECIAL[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          2.0,
                          -2.0,
                          0.5,
                          -0.5,
                          3.0,
                          -8.0,
                          1e-310,
                          5e-324,
                          1e15,
                          1e22,
                          -1e22,
                          1e300,
                          -1e300,
                          709.8,
                          710.0,
                          -745.2,
                          1.0 / 3,
                          3.14159265358979,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::quiet_NaN()};

void printLine(const char* name, double a, double b, double result) {
    std::printf("%s %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", name, bitsOf(a), bitsOf(b),
                bitsOf(result));
}

void printFunction(const Function& function, long count) {
    Seeded seeded;
    for (double a : SPECIAL) {
        if (function.unary) {
            printLine(function.name, a, 0.0, function.unary(a));
            continue;
        }
        for (double b : SPECIAL) printLine(function.name, a, b, function.binary(a, b));
    }
    for (long i = 0; i < count; ++i) {
        const double a = seeded.argument(int(i));
        if (function.unary) {
            printLine(function.name, a, 0.0, function.unary(a));
        } else {
            const double b = seeded.argument(int(i / 7 + i % 5));
            printLine(function.name, a, b, function.binary(a, b));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // "\n", as on Linux
#endif
    long count = 100000;
    const char* variantName = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--count") == 0)
            count = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--variant") == 0)
            variantName = argv[i + 1];
        else {
            std::fprintf(stderr, "maths_values: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    Function functions[] = {{"sin", mathSin, nullptr},   {"cos", mathCos, nullptr},
                            {"asin", mathAsin, nullptr}, {"acos", mathAcos, nullptr},
                            {"atan", mathAtan, nullptr}, {"exp", mathExp, nullptr},
                            {"log", mathLog, nullptr},   {"pow", nullptr, mathPow}};
    if (variantName) {
#ifdef _WIN32
        const MathsVariant* variant = mathsVariantNamed(variantName);
        if (!variant) {
            std::fprintf(stderr, "maths_values: no variant %s\n", variantName);
            return 2;
        }
        functions[0].unary = variant->sin;
        functions[1].unary = variant->cos;
        functions[2].unary = variant->asin;
        functions[3].unary = variant->acos;
        functions[4].unary = variant->atan;
        functions[5].unary = variant->exp;
        functions[6].unary = variant->log;
        functions[7].binary = variant->pow;
#else
        std::fprintf(stderr, "maths_values: --variant is for the Windows build\n");
        return 2;
#endif
    }
    for (const Function& function : functions) printFunction(function, count);
    return 0;
}
