#pragma once

// glibc's routines as the Windows build compiles them: once for each instruction set that glibc
// itself picks among on x86-64, since their last bits differ with fused multiply-add.

extern "C" {
#define MATHS_PORT_VARIANT_DECLARATIONS(variant) \
    double maths_port_sin_##variant(double);     \
    double maths_port_cos_##variant(double);     \
    double maths_port_asin_##variant(double);    \
    double maths_port_acos_##variant(double);    \
    double maths_port_atan_##variant(double);    \
    double maths_port_exp_##variant(double);     \
    double maths_port_log_##variant(double);     \
    double maths_port_pow_##variant(double, double);
MATHS_PORT_VARIANT_DECLARATIONS(sse2)
MATHS_PORT_VARIANT_DECLARATIONS(fma)
MATHS_PORT_VARIANT_DECLARATIONS(fma4)
#undef MATHS_PORT_VARIANT_DECLARATIONS
}

// One instruction set's routines, each answering as glibc's exported function does.
struct MathsVariant {
    const char* name;
    double (*sin)(double);
    double (*cos)(double);
    double (*asin)(double);
    double (*acos)(double);
    double (*atan)(double);
    double (*exp)(double);
    double (*log)(double);
    double (*pow)(double, double);
};

// The variant glibc would call on this processor: with FMA and AVX2 "fma", else with FMA4
// "fma4", else "sse2" (its AVX forms are the SSE2 code in other encodings).
const MathsVariant& chosenMathsVariant();

// A variant by its name ("sse2", "fma", "fma4"), or nullptr; for the tests that compare each
// with glibc.
const MathsVariant* mathsVariantNamed(const char* name);
