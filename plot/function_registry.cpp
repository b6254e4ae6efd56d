/*
 * Keeps the stored formulas in three parallel arrays, where one index names a formula, its curve
 * and its derivative's curve. Adding, removing and releasing handle all three together, so the
 * indices keep matching. Each new curve item gets its own surface on the main surface's window, so
 * that window must be set before anything is added.
 */
#include "plot/function_registry.h"

#include <algorithm>

FunctionRegistry g_registry = {nullptr, 0, nullptr, nullptr};

namespace {

// Every addition reallocates at the exact new size; the old elements are copied whole.
template <typename T>
T* grownByOne(T* old, std::int32_t oldCount) {
    T* grown = new T[oldCount + 1];
    // On the first addition old is null and oldCount is 0: nothing is copied and the delete does
    // nothing.
    std::copy(old, old + oldCount, grown);
    delete[] old;
    return grown;
}

CurveItem freshItem(unsigned char flags) {
    CurveItem item{};
    item.visible = flags;
    item.ready = flags;
    item.surface.createSurface(g_mainSurface.window);
    return item;
}

}  // namespace

bool containsFunction(const char* text) {
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        if (textEquals(g_registry.texts[i].chars, text) != 0) return true;
    }
    return false;
}

void appendFunction(const ExprText& text, bool plotted) {
    const std::int32_t old = g_registry.count;
    g_registry.count = old + 1;
    g_registry.texts = grownByOne(g_registry.texts, old);
    g_registry.texts[old] = text;
    g_registry.functionCurves = grownByOne(g_registry.functionCurves, old);
    g_registry.functionCurves[old] = freshItem(plotted ? 1 : 0);
    g_registry.derivativeCurves = grownByOne(g_registry.derivativeCurves, old);
    // composePlot skips the derivative while these flags are 0.
    g_registry.derivativeCurves[old] = freshItem(0);
}

void removeFunction(std::int32_t index) {
    // The removed function's pictures are dropped with it; the elements moved down keep theirs.
    g_registry.functionCurves[index].surface.releaseSurface();
    g_registry.derivativeCurves[index].surface.releaseSurface();
    // Removing index 1 of 4 copies 2 to 1 and 3 to 2; slot 3 keeps a stale copy that the lowered
    // count excludes.
    for (std::int32_t i = index; i <= g_registry.count - 2; ++i) {
        g_registry.texts[i] = g_registry.texts[i + 1];
        g_registry.functionCurves[i] = g_registry.functionCurves[i + 1];
        g_registry.derivativeCurves[i] = g_registry.derivativeCurves[i + 1];
    }
    // The storage stays: the next addition reallocates at the exact size.
    g_registry.count -= 1;
}

void releaseRegistry() {
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        g_registry.functionCurves[i].surface.releaseSurface();
        g_registry.derivativeCurves[i].surface.releaseSurface();
    }
    delete[] g_registry.texts;
    delete[] g_registry.functionCurves;
    delete[] g_registry.derivativeCurves;
    // With null arrays and count 0, a second call does nothing.
    g_registry = FunctionRegistry{nullptr, 0, nullptr, nullptr};
}
