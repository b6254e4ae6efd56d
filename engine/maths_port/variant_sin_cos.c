/* glibc's sin and cos for one instruction set (see maths_port_names.h). */
#include "maths_port_names.h"
#define __sin MATHS_PORT_NAME(sin)
#define __cos MATHS_PORT_NAME(cos)
#include "s_sin.c"
