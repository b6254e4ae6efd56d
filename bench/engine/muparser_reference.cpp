/*
 * Builds a muparser parser bound to the x stored beside it; round, fact and mod go through the
 * engine's own integer conversions.
 */
#include "bench/engine/muparser_reference.h"

#include <cmath>
#include <cstdint>

#include "engine/numeric_conversions.h"

namespace {

double tangent(double v) {
    return std::sin(v) / std::cos(v);
}

double roundHalfAway(double v) {
    return roundToInt(v);
}

double factorialOf(double v) {
    const std::int32_t n = truncateToInt32(v);
    // Negating INT32_MIN would overflow, so it becomes 0; -5 gives factorial(5).
    return factorial(n == INT32_MIN ? 0 : (n < 0 ? -n : n));
}

double remainderOf(double a, double b) {
    const std::int32_t divisor = truncateToInt32(b);
    // Zero cannot divide, and INT32_MIN % -1 overflows; every remainder by -1 is 0.
    return divisor == 0 || divisor == -1 ? 0 : truncateToInt32(a) % divisor;
}

}  // namespace

std::unique_ptr<MuparserFormula> makeMuparserFormula(const char* text) {
    auto formula = std::make_unique<MuparserFormula>();
    try {
        formula->parser.DefineVar("x", &formula->x);
        formula->parser.DefineFun("tg", tangent);
        formula->parser.DefineFun("round", roundHalfAway);
        formula->parser.DefineFun("fact", factorialOf);
        formula->parser.DefineOprt("mod", remainderOf, mu::prMUL_DIV);
        formula->parser.SetExpr(text);
        // muparser parses lazily, so syntax errors surface only at this first evaluation.
        formula->parser.Eval();
    } catch (const mu::Parser::exception_type&) {
        return nullptr;
    }
    return formula;
}
