// Replacement of the named constants and the variable by number texts.
#pragma once

#include "engine/expr_text.h"

extern char g_varName[1024];
extern char g_varValueText[1024];

void substituteConstants(ExprText& text);
void substituteVariable(ExprText& text);
// The entry's steps before the bracket reduction: the blanks removed, the constants and the
// variable substituted, the blanks removed again.
void substituteNames(ExprText& text);
