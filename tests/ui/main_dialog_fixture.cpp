/*
 * Opens the main dialog for each test, puts the shared plotting state back to its start and offers
 * helpers that act through the dialog's controls. A test types and clicks, then compares the plot
 * frame with pictures built here: the grid drawn on a scratch surface, with curve pictures ANDed
 * onto it. The tables, colour sequence and bounds are global, so they are set before the dialog
 * opens. On the way out the dialog is closed first, then the registry released, then the window
 * destroyed.
 */
#include "tests/ui/main_dialog_fixture.h"

#include "engine/operator_tables.h"
#include "platform/gdi_readback.h"
#include "plot/curve_colour_seam.h"
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "ui/main_dialog.h"
#include "ui/resource.h"

void MainDialogTest::SetUp() {
    initTables();
    resetCurveColourSequence();
    g_tableBounds = DEFAULT_TABLE_BOUNDS;
    // Answering IDOK at once lets the command that raised the box run on, so a test can read the
    // recorded boxes as soon as a click returns.
    platform::setMessageBoxHook([this](const platform::RecordedMessageBox& box) {
        boxes.push_back(box);
        return IDOK;
    });
    dialog = platform::openDialogForTest(IDD_MAIN, MainDialogProc);
    ASSERT_NE(dialog, nullptr);
    plotFrame = GetDlgItem(dialog, IDC_PLOT);
    platform::processEvents();
}

void MainDialogTest::TearDown() {
    // TearDown also runs after a fatal failure in SetUp, when there may be no dialog to close.
    if (dialog == nullptr) return;
    // A test may have closed the dialog itself, so a close is requested only if it hasn't ended.
    if (!platform::dialogEnded(dialog)) platform::requestClose(dialog);
    releaseRegistry();
    platform::destroyDialogForTest(dialog);
    platform::setMessageBoxHook({});
}

void MainDialogTest::addFormula(const std::string& cp1251Text, int button) {
    platform::typeText(dialog, IDC_FORMULA, cp1251Text);
    platform::clickButton(dialog, button);
}

void MainDialogTest::setBounds(const TableBounds& bounds) {
    platform::typeText(dialog, IDC_X1, std::to_string(bounds.X1));
    platform::typeText(dialog, IDC_X2, std::to_string(bounds.X2));
    platform::typeText(dialog, IDC_Y1, std::to_string(bounds.Y1));
    platform::typeText(dialog, IDC_Y2, std::to_string(bounds.Y2));
    platform::clickButton(dialog, IDC_BUILD_TABLE);
}

platform::ShownPixels MainDialogTest::plot() const {
    return platform::shownPixels(plotFrame);
}

platform::ShownPixels MainDialogTest::pictureOf(DrawSurface surface) const {
    return platform::memoryDcPixels(surface.memoryDC);
}

// Made for the plot frame so that its pixels line up with those of plot(). The pixels must be read
// before the scratch surface is released.
platform::ShownPixels MainDialogTest::gridPicture(const TableBounds& b) const {
    DrawSurface scratch;
    scratch.createSurface(plotFrame);
    drawGrid(scratch, false, b.X1, b.X2, b.Y1, b.Y2);
    platform::ShownPixels picture = pictureOf(scratch);
    scratch.releaseSurface();
    return picture;
}

// White has all colour bits set, so a layer's white background leaves the base as it was, while
// 0xFFFFFF & 0x800028 gives the curve's 0x800028. Each layer needs at least as many pixels as the
// base.
platform::ShownPixels andPictures(platform::ShownPixels base,
                                  const std::vector<platform::ShownPixels>& layers) {
    for (const platform::ShownPixels& layer : layers) {
        for (std::size_t i = 0; i < base.pixels.size(); ++i) base.pixels[i] &= layer.pixels[i];
    }
    return base;
}

std::vector<std::int32_t> nonWhite(const platform::ShownPixels& picture) {
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if ((picture.pixels[i] & WHITE) != WHITE) positions.push_back(static_cast<std::int32_t>(i));
    }
    return positions;
}
