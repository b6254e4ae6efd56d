// Evaluation of a substituted formula text with bracket groups, innermost first.
#pragma once

#include "engine/expr_text.h"

double reduceBrackets(ExprText& text);
