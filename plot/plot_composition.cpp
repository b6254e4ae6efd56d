#include "plot/plot_composition.h"

#include "plot/function_registry.h"

namespace {

// AND, so white leaves the target as it is and a curve keeps what lies under it in its colour.
void composeItem(const CurveItem& item, const DrawSurface& target) {
    if (item.visible == 0 || item.ready == 0) return;
    BitBlt(target.memoryDC, 0, 0, target.clientRect.right, target.clientRect.bottom,
           item.surface.memoryDC, 0, 0, SRCAND);
}

}  // namespace

void composePlot(DrawSurface target) {
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        composeItem(g_registry.functionCurves[i], target);
        composeItem(g_registry.derivativeCurves[i], target);
    }
}
