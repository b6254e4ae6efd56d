// Neither engine allocates on the heap inside an evaluation: every global operator new of this
// test program is counted while an evaluation runs, and the count must stay 0.
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/literal/literal_engine.h"
#include "tests/engine/engine_test_support.h"

namespace {

bool g_counting = false;
int g_allocations = 0;

// Every form of operator new that std::free can release is replaced, so that what the standard
// library allocates elsewhere (stable_sort's buffer) is released by its own kind.
void* allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using EngineHeapFree = EngineTest;

int allocationsDuring(EngineChoice engine, int stage, const std::string& formula) {
    ExprText text = makeExprText(formula.c_str());
    engineChoice() = engine;
    g_errorText[0] = 0;
    g_pointFailed = 0;
    g_allocations = 0;
    g_counting = true;
    if (stage == 0) evaluateFlatStage(text);
    if (stage == 1) reduceBracketsStage(text);
    if (stage == 2) evaluateFormula(text);
    g_counting = false;
    engineChoice() = ENGINE_FAST;
    return g_allocations;
}

TEST_F(EngineHeapFree, NoEvaluationAllocates) {
    std::string nested;
    std::string chain = "1";
    std::string messages;
    for (int k = 0; k < 100; ++k) nested += "sin(", chain += "*1.1", messages += "sin(1,2)";
    nested += "x" + std::string(100, ')');
    const std::vector<std::string> formulas = {
        "sin(2*Pi*x/10)+cos(x)",
        "x^3-2*x^2+x-1",
        "((x)",
        "ln(x)/0",
        "1e300^1e300*x",
        "arcsin(1,2)^2^3",
        nested,
        chain,
        messages,
        std::string(1023, '(') + "1",
        "!(x)mod 0.5",
        "x" + std::string(500, '!'),
    };
    std::strcpy(g_varValueText, "-2.500000");
    for (const EngineChoice engine : {ENGINE_FAST, ENGINE_LITERAL}) {
        for (int stage = 0; stage < 3; ++stage) {
            for (const std::string& formula : formulas) {
                EXPECT_EQ(allocationsDuring(engine, stage, formula), 0)
                    << "engine " << engine << ", stage " << stage << ": " << formula;
            }
        }
    }
}

}  // namespace
