// muparser set up for the typical corpus: the variable x and the few functions of the formula
// language that it lacks, defined to compute the same.
#pragma once

#include <memory>

#include <muParser.h>

struct MuparserFormula {
    mu::Parser parser;
    double x = 0.0;
};

// nullptr when muparser does not accept the text.
std::unique_ptr<MuparserFormula> makeMuparserFormula(const char* text);
