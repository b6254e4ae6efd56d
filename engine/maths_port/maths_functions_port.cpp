// The Windows build's maths: glibc's routines, the variant glibc would pick on this processor.

#include <cstring>

#include "engine/maths_functions.h"
#include "engine/maths_port/maths_port_variants.h"

namespace {

// pickVariant indexes this table by position, so the order of the rows matters. Within a row the
// pointers follow the member order of MathsVariant; the first seven share one type, so a swapped
// pair would still compile.
const MathsVariant VARIANTS[] = {
    {"sse2", maths_port_sin_sse2, maths_port_cos_sse2, maths_port_asin_sse2, maths_port_acos_sse2,
     maths_port_atan_sse2, maths_port_exp_sse2, maths_port_log_sse2, maths_port_pow_sse2},
    {"fma", maths_port_sin_fma, maths_port_cos_fma, maths_port_asin_fma, maths_port_acos_fma,
     maths_port_atan_fma, maths_port_exp_fma, maths_port_log_fma, maths_port_pow_fma},
    {"fma4", maths_port_sin_fma4, maths_port_cos_fma4, maths_port_asin_fma4, maths_port_acos_fma4,
     maths_port_atan_fma4, maths_port_exp_fma4, maths_port_log_fma4, maths_port_pow_fma4},
};

// glibc's own test (the processor has the feature and the system keeps its registers), which
// GCC's cpu tests make as well.
const MathsVariant& pickVariant() {
    __builtin_cpu_init();
    // FMA without AVX2 does not qualify and falls through to the next tests; a processor with all
    // three features gets "fma".
    if (__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2")) return VARIANTS[1];
    if (__builtin_cpu_supports("fma4")) return VARIANTS[2];
    return VARIANTS[0];
}

}  // namespace

const MathsVariant& chosenMathsVariant() {
    // The processor is tested once, on the first call; the reference stays valid because the table
    // has static storage.
    static const MathsVariant& chosen = pickVariant();
    return chosen;
}

const MathsVariant* mathsVariantNamed(const char* name) {
    // The match is exact, case included, and finding a variant does not mean that this processor
    // can run it.
    for (const MathsVariant& variant : VARIANTS)
        if (std::strcmp(variant.name, name) == 0) return &variant;
    return nullptr;
}

double mathSin(double v) {
    return chosenMathsVariant().sin(v);
}
double mathCos(double v) {
    return chosenMathsVariant().cos(v);
}
double mathAsin(double v) {
    return chosenMathsVariant().asin(v);
}
double mathAcos(double v) {
    return chosenMathsVariant().acos(v);
}
double mathAtan(double v) {
    return chosenMathsVariant().atan(v);
}
double mathExp(double v) {
    return chosenMathsVariant().exp(v);
}
double mathLog(double v) {
    return chosenMathsVariant().log(v);
}
double mathPow(double a, double b) {
    return chosenMathsVariant().pow(a, b);
}
