/* glibc's exp for one instruction set (see maths_port_names.h). */
#include "maths_port_names.h"
#define __exp MATHS_PORT_NAME(exp)
#include "e_exp.c"
