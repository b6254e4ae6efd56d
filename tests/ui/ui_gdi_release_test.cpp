// Every surface the dialog makes is given back: retraced pictures, deleted functions' pictures,
// and at the end the main surface and the registry.
#include "platform/gdi_readback.h"
#include "plot/function_registry.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

using UiGdiReleaseTest = MainDialogTest;

std::vector<std::int32_t> counts() {
    platform::GdiObjectCounts c = platform::gdiObjectCounts();
    return {c.bitmaps, c.pens, c.memoryDCs, c.windowDCs};
}

TEST_F(UiGdiReleaseTest, NothingRemainsAfterManyCommandsAndTheClose) {
    const std::vector<std::int32_t> mainSurfaceOnly = counts();
    for (int round = 0; round < 20; ++round) {
        addFormula("x", IDC_ADD_AND_PLOT);
        addFormula("0.5", IDC_ADD);
        platform::clickButton(dialog, IDC_DERIVATIVE_TOGGLE);
        platform::clickButton(dialog, IDC_PLOT_TOGGLE);
        platform::clickButton(dialog, IDC_BUILD_TABLE);  // retraces the shown curves
        platform::clickButton(dialog, IDC_PLOT_TOGGLE);
        platform::clickButton(dialog, IDC_PLOT_TOGGLE);
        while (g_registry.count > 0) platform::clickButton(dialog, IDC_DELETE_FUNCTION);
        ASSERT_EQ(counts(), mainSurfaceOnly) << "round " << round;
    }
    addFormula("x", IDC_ADD_AND_PLOT);
    platform::requestClose(dialog);
    releaseRegistry();
    EXPECT_EQ(counts(), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

}  // namespace
