/* The word access to doubles and the compiler hints the routines use. */
#ifndef MATHS_PORT_MATH_PRIVATE_H
#define MATHS_PORT_MATH_PRIVATE_H
#include <errno.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "maths_port_names.h"

#define attribute_hidden
#ifndef __always_inline
#define __always_inline __inline __attribute__((__always_inline__))
#endif
#define NOINLINE __attribute__((noinline))
#ifndef SECTION
#define SECTION
#endif
#define __set_errno(e) (errno = (e))
#define __glibc_unlikely(c) __builtin_expect((c), 0)
#define __glibc_likely(c) __builtin_expect((c), 1)

/* Copying the bytes with memcpy keeps within C's aliasing rules, which reading a double through an
   integer pointer would break. */
static inline uint64_t maths_port_bits(double d) {
    uint64_t u;
    memcpy(&u, &d, sizeof u);
    return u;
}
static inline double maths_port_double(uint64_t u) {
    double d;
    memcpy(&d, &u, sizeof d);
    return d;
}

/* The high word comes out signed, so a negative double gives a negative hi: -2.0 gives the bits
   0xc0000000 in hi and 0 in lo. The argument d is evaluated once. */
#define EXTRACT_WORDS(hi, lo, d)             \
    do {                                     \
        uint64_t bits_ = maths_port_bits(d); \
        (hi) = (int32_t)(bits_ >> 32);       \
        (lo) = (uint32_t)bits_;              \
    } while (0)
#define GET_HIGH_WORD(hi, d) ((hi) = (int32_t)(maths_port_bits(d) >> 32))
#define GET_LOW_WORD(lo, d) ((lo) = (uint32_t)maths_port_bits(d))
/* Without the cast of lo to unsigned, a negative int there would sign-extend and set every bit of
   the high half. */
#define INSERT_WORDS(d, hi, lo) \
    ((d) = maths_port_double(((uint64_t)(uint32_t)(hi) << 32) | (uint32_t)(lo)))
#define EXTRACT_WORDS64(i, d) ((i) = (int64_t)maths_port_bits(d))
#define INSERT_WORDS64(d, i) ((d) = maths_port_double((uint64_t)(i)))
#endif
