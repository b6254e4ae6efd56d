/* glibc's log for one instruction set (see maths_port_names.h). */
#include "maths_port_names.h"
#define __log MATHS_PORT_NAME(log)
#include "e_log.c"
