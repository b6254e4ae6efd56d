/* x86-64 keeps a double's low word first: the tables index the high word as 1. */
#ifndef MATHS_PORT_ENDIAN_H
#define MATHS_PORT_ENDIAN_H
#define LITTLE_ENDI 1
#define HIGH_HALF 1
#define LOW_HALF 0
#endif
