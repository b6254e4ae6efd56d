/* SSE evaluates doubles in double: nothing to narrow. */
#define math_narrow_eval(x) (x)
