/* The program never leaves rounding to nearest, so there is no rounding mode to set and restore. */
#define SET_RESTORE_ROUND_53BIT(mode)
#define SET_RESTORE_ROUND(mode)
