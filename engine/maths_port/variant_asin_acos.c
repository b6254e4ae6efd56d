/* glibc's asin and acos for one instruction set (see maths_port_names.h), with the answer of
   glibc's exported asin and acos outside [-1, 1]: their compatibility wrapper returns a positive
   quiet NaN there, for infinities too, whatever the inner routine would give. */
#include "maths_port_names.h"
#define __ieee754_asin MATHS_PORT_NAME(asin_inner)
#define __ieee754_acos MATHS_PORT_NAME(acos_inner)
#include "e_asin.c"

double MATHS_PORT_NAME(asin)(double x) {
    if (isgreater(fabs(x), 1.0)) return __builtin_nan("");
    return MATHS_PORT_NAME(asin_inner)(x);
}

double MATHS_PORT_NAME(acos)(double x) {
    if (isgreater(fabs(x), 1.0)) return __builtin_nan("");
    return MATHS_PORT_NAME(acos_inner)(x);
}
