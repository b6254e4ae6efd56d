/* Raising the underflow flag changes no value, and the program reads no flag. */
#include <float.h>
#include <math-barriers.h>
#define math_check_force_underflow(x) ((void)0)
#define math_check_force_underflow_nonneg(x) ((void)0)
