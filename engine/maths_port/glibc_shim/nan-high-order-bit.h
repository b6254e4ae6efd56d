/* x86-64 marks a quiet NaN by the high bit of its fraction. */
#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0
