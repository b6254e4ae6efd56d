/* glibc's atan for one instruction set (see maths_port_names.h). */
#include "maths_port_names.h"
#define __atan MATHS_PORT_NAME(atan)
#include "s_atan.c"
