// Replacement of the named constants and the variable by number texts.
#pragma once

#include "engine/expr_text.h"

extern char g_varName[1024];
extern char g_varValueText[1024];

void substituteConstants(ExprText& text);
void substituteVariable(ExprText& text);
