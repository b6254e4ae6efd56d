// Layer "flag first" (its header is in flag_first.cpp).
#pragma once

#include "engine/expr_text.h"

// The outermost evaluation is being made without the arguments of skipped steps: a skipped
// step's arguments are not evaluated, and the skipped names need not be met again for them.
extern bool g_unusedArgumentsLeft;

// The outermost evaluation of `text`, made first without the arguments of skipped steps, and
// again with them where that leaves the flag clear: gives false, with nothing done, where the
// layer is off or the text holds no comma (no step is then skipped for its arguments' count).
bool evaluateFlagFirst(ExprText& text, double& value);
