/* Each routine is compiled once per instruction set, named maths_port_<routine>_<set>:
   MATHS_VARIANT is sse2, fma or fma4. */
#ifndef MATHS_PORT_NAMES_H
#define MATHS_PORT_NAMES_H
#define MATHS_PORT_JOIN(routine, variant) maths_port_##routine##_##variant
#define MATHS_PORT_EXPAND(routine, variant) MATHS_PORT_JOIN(routine, variant)
#define MATHS_PORT_NAME(routine) MATHS_PORT_EXPAND(routine, MATHS_VARIANT)
#endif
