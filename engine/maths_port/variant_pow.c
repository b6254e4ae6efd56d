/* glibc's pow for one instruction set (see maths_port_names.h). */
#include "maths_port_names.h"
#define __pow MATHS_PORT_NAME(pow)
#include "e_pow.c"
