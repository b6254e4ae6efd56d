/* The routines are called by their own names; no exported aliases. */
#define libm_alias_double(from, to)
