/* No SVID error handling: the routines return their IEEE results. */
#define LIBM_SVID_COMPAT 0
