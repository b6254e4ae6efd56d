/* Keep a value in an SSE register, unseen by the optimiser (for the floating-point flags). */
#ifndef MATHS_PORT_MATH_BARRIERS_H
#define MATHS_PORT_MATH_BARRIERS_H
#define math_opt_barrier(x)           \
    ({                                \
        __typeof(x) barrier_ = (x);   \
        __asm__("" : "+x"(barrier_)); \
        barrier_;                     \
    })
#define math_force_eval(x)                         \
    ({                                             \
        __typeof(x) forced_ = (x);                 \
        __asm__ __volatile__("" : : "x"(forced_)); \
    })
#endif
