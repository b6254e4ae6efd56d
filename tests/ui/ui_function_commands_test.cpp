// Adding, selecting, showing and hiding, and deleting functions, as a user does it.
#include <cmath>
#include <cstring>

#include "engine/name_substitution.h"
#include "plot/function_registry.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

using UiFunctionCommandsTest = MainDialogTest;

// The first trace of a run: blue 128, green 0, red 40.
constexpr std::uint32_t FIRST_CURVE_COLOUR = 0x800028;

// The pixel row the tracer maps a constant value to under the default bounds.
std::int32_t rowOf(double value, std::int32_t height) {
    // Rows count down from the top, so larger values get smaller rows. The 10 and 20 come from the
    // default Y range of -10 to 10: for a height of 400, the value 0.5 gives 400 - 10.5*400/20 =
    // 190.
    return static_cast<std::int32_t>(std::lround(height - ((value + 10) * height) / 20));
}

// Counts the pixels of one colour in a row, leaving out the first and last columns. The mask drops
// the bits above the 24 colour bits, so `colour` must have none of them set.
std::int32_t countInRow(const platform::ShownPixels& p, std::int32_t row, std::uint32_t colour) {
    std::int32_t n = 0;
    for (std::int32_t x = 1; x + 1 < p.width; ++x) n += (p.at(x, row) & WHITE) == colour;
    return n;
}

std::vector<std::string> entries(HWND dialog) {
    return platform::listEntries(dialog, IDC_FUNCTION_LIST);
}

// Both add buttons must leave the registry, the list and the plot alone, and do so without a
// message.
TEST_F(UiFunctionCommandsTest, EmptyFormulaFieldDoesNothing) {
    platform::ShownPixels before = plot();
    for (int button : {IDC_ADD, IDC_ADD_AND_PLOT}) addFormula("", button);
    EXPECT_EQ(g_registry.count, 0);
    EXPECT_TRUE(entries(dialog).empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(plot().pixels, before.pixels);
}

// Texts are compared character by character, so "x " with a trailing blank counts as another
// function than "x". A refusal stores nothing and draws nothing, even when the button would also
// plot.
TEST_F(UiFunctionCommandsTest, StoredTextIsRefusedButOneMoreBlankIsNew) {
    addFormula("x", IDC_ADD);
    platform::ShownPixels before = plot();
    for (int button : {IDC_ADD, IDC_ADD_AND_PLOT}) addFormula("x", button);
    ASSERT_EQ(boxes.size(), 2u);
    for (const platform::RecordedMessageBox& box : boxes) {
        EXPECT_EQ(box.text, RU(u8"Функция уже добавлена"));
        EXPECT_TRUE(box.captionWasNull);
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(box.owner, dialog);
    }
    EXPECT_EQ(entries(dialog), std::vector<std::string>{"x"});
    EXPECT_EQ(plot().pixels, before.pixels);

    addFormula("x ", IDC_ADD);
    EXPECT_EQ(entries(dialog), (std::vector<std::string>{"x", "x "}));
    EXPECT_EQ(g_registry.count, 2);
}

// Nothing has been added, so the list has no selection. Each of the four buttons must answer with
// one box and do nothing else.
TEST_F(UiFunctionCommandsTest, CommandsOnASelectedFunctionAskForOneWhenNoneIs) {
    for (int button : {IDC_PLOT_TOGGLE, IDC_DERIVATIVE_TOGGLE, IDC_DELETE_FUNCTION, IDC_EQUALS}) {
        // Cleared in each round so that every button is checked for exactly one box of its own.
        boxes.clear();
        platform::clickButton(dialog, button);
        ASSERT_EQ(boxes.size(), 1u) << button;
        EXPECT_EQ(boxes[0].text, RU(u8"Выберите функцию"));
        EXPECT_TRUE(boxes[0].captionWasNull);
    }
    // The value field and the toggle caption are checked after all four clicks, so a change made
    // by any of them would show here.
    EXPECT_EQ(platform::controlText(dialog, IDC_F_VALUE), "0");
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Удалить график"));
}

// The colour is known because SetUp resets the colour sequence, which makes this the first trace.
// The function's curve becomes visible and cached, while its derivative stays untouched.
TEST_F(UiFunctionCommandsTest, AddAndPlotTracesInTheFirstColourOverThePlot) {
    addFormula("0.5", IDC_ADD_AND_PLOT);
    EXPECT_EQ(entries(dialog), std::vector<std::string>{"0.5"});
    EXPECT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), 0);
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Удалить график"));
    EXPECT_EQ(platform::controlText(dialog, IDC_DERIVATIVE_TOGGLE),
              RU(u8"Построить график производной"));
    EXPECT_EQ(g_registry.functionCurves[0].visible, 1);
    EXPECT_EQ(g_registry.functionCurves[0].ready, 1);
    EXPECT_EQ(g_registry.derivativeCurves[0].visible, 0);
    EXPECT_EQ(g_registry.derivativeCurves[0].ready, 0);

    platform::ShownPixels shown = plot();
    platform::ShownPixels picture = pictureOf(g_registry.functionCurves[0].surface);
    // Half the width is enough to show that the line runs across the plot at the row of 0.5,
    // without tying the test to the exact number of columns drawn.
    EXPECT_GE(countInRow(shown, rowOf(0.5, shown.height), FIRST_CURVE_COLOUR), shown.width / 2);
    // Painted over the grid: every pixel of the curve's picture shows in the plot as it is.
    for (std::int32_t y = 1; y + 1 < picture.height; ++y) {
        for (std::int32_t x = 1; x + 1 < picture.width; ++x) {
            std::uint32_t c = picture.at(x, y) & WHITE;
            // White is the background of the curve's picture, and there the plot may show the
            // grid.
            if (c == WHITE) continue;
            // A fatal check stops at the first wrong pixel, where a non-fatal one could report
            // thousands.
            ASSERT_EQ(shown.at(x, y) & WHITE, c) << x << "," << y;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiFunctionCommandsTest, AddOnlyStoresAndDrawsNothing) {
    addFormula("x", IDC_ADD);
    EXPECT_EQ(entries(dialog), std::vector<std::string>{"x"});
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Построить график"));
    // The whole picture must equal the bare grid, so a single stray curve pixel would fail the
    // test.
    EXPECT_EQ(plot().pixels, gridPicture(DEFAULT_TABLE_BOUNDS).pixels);
}

// Takes the curve's picture while it is shown, hides the curve, then shows it again. The picture
// taken at the start is what the restored plot is measured against.
TEST_F(UiFunctionCommandsTest, HiddenCurveReturnsFromItsCacheWithoutEvaluating) {
    addFormula("x", IDC_ADD_AND_PLOT);
    platform::ShownPixels picture = pictureOf(g_registry.functionCurves[0].surface);
    platform::ShownPixels grid = gridPicture(DEFAULT_TABLE_BOUNDS);

    platform::clickButton(dialog, IDC_PLOT_TOGGLE);
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Построить график"));
    EXPECT_EQ(g_registry.functionCurves[0].visible, 0);
    // Hiding leaves exactly the bare grid: grid pixels that the curve had covered are back as
    // well.
    EXPECT_EQ(plot().pixels, grid.pixels);

    // Every evaluation writes x here first, so an untouched text means nothing was evaluated.
    std::strcpy(g_varValueText, "untouched");
    platform::clickButton(dialog, IDC_PLOT_TOGGLE);
    EXPECT_STREQ(g_varValueText, "untouched");
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Удалить график"));
    // A curve brought back from its cache is ANDed onto the grid, so here the plot can be compared
    // pixel for pixel, colours at the crossings included.
    EXPECT_EQ(plot().pixels, andPictures(grid, {picture}).pixels);
}

// The function is only stored, so its derivative is shown without the function's own curve. The
// two toggles are independent, and the plot caption still offers to build the graph.
TEST_F(UiFunctionCommandsTest, DerivativeIsTracedWhenFirstShownAndWipedWhenHidden) {
    addFormula("x", IDC_ADD);
    platform::clickButton(dialog, IDC_DERIVATIVE_TOGGLE);
    EXPECT_EQ(platform::controlText(dialog, IDC_DERIVATIVE_TOGGLE),
              RU(u8"Удалить график производной"));
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Построить график"));
    EXPECT_EQ(g_registry.derivativeCurves[0].visible, 1);
    EXPECT_EQ(g_registry.derivativeCurves[0].ready, 1);
    platform::ShownPixels shown = plot();
    // The slope of x is 1 everywhere.
    EXPECT_GE(countInRow(shown, rowOf(1, shown.height), FIRST_CURVE_COLOUR), shown.width / 2);

    platform::clickButton(dialog, IDC_DERIVATIVE_TOGGLE);
    EXPECT_EQ(platform::controlText(dialog, IDC_DERIVATIVE_TOGGLE),
              RU(u8"Построить график производной"));
    EXPECT_EQ(plot().pixels, gridPicture(DEFAULT_TABLE_BOUNDS).pixels);
}

// The captions follow the selected function's own state, not the last command. Adding selects the
// new function, so the caption first speaks of the hidden 1.5, then changes with each selection.
TEST_F(UiFunctionCommandsTest, SelectionSetsTheTogglesForTheClickedFunction) {
    addFormula("0.5", IDC_ADD_AND_PLOT);
    addFormula("1.5", IDC_ADD);
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Построить график"));
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Удалить график"));
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 1);
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Построить график"));
}

// The middle function is hidden and its neighbours are shown, so the plot must look the same after
// the deletion apart from colours at crossings. What is tested is that the third function's text,
// flags and picture all move to index 1 together.
TEST_F(UiFunctionCommandsTest, DeletingTheSecondOfThreeMovesTheThirdDown) {
    addFormula("0.5", IDC_ADD_AND_PLOT);
    addFormula("1.5", IDC_ADD);
    addFormula("2.5", IDC_ADD_AND_PLOT);
    // Taken before the deletion, because afterwards this curve is found at index 1 and index 2 is
    // no longer in use.
    platform::ShownPixels third = pictureOf(g_registry.functionCurves[2].surface);
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 1);
    platform::clickButton(dialog, IDC_DELETE_FUNCTION);

    EXPECT_EQ(entries(dialog), (std::vector<std::string>{"0.5", "2.5"}));
    // The selection goes to the first entry and doesn't stay at the deleted position, so the
    // caption now describes 0.5, whose curve is shown.
    EXPECT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), 0);
    EXPECT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), RU(u8"Удалить график"));
    // A fatal check, so that index 1 is read only when two functions remain.
    ASSERT_EQ(g_registry.count, 2);
    EXPECT_STREQ(g_registry.texts[1].chars, "2.5");
    EXPECT_EQ(g_registry.functionCurves[1].visible, 1);
    EXPECT_EQ(g_registry.functionCurves[1].ready, 1);
    // Equal pixels show that the cached picture moved along with its function. A retrace would
    // have taken another colour.
    EXPECT_EQ(pictureOf(g_registry.functionCurves[1].surface).pixels, third.pixels);
    platform::ShownPixels expected =
        andPictures(gridPicture(DEFAULT_TABLE_BOUNDS),
                    {pictureOf(g_registry.functionCurves[0].surface), third});
    EXPECT_EQ(nonWhite(plot()), nonWhite(expected));

    // A function added after a deletion goes to the end of the list and is selected there: with
    // two left, that is index 2.
    addFormula("3.5", IDC_ADD);
    EXPECT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), 2);
}

// The function's own curve was never drawn, so deletion has to look at the derivative as well to
// know that the plot needs wiping.
TEST_F(UiFunctionCommandsTest, DeletingAFunctionWithOnlyItsDerivativeShownWipesIt) {
    addFormula("x", IDC_ADD);
    platform::clickButton(dialog, IDC_DERIVATIVE_TOGGLE);
    platform::clickButton(dialog, IDC_DELETE_FUNCTION);
    EXPECT_TRUE(entries(dialog).empty());
    EXPECT_EQ(g_registry.count, 0);
    EXPECT_EQ(plot().pixels, gridPicture(DEFAULT_TABLE_BOUNDS).pixels);
    // The captions keep their last texts.
    EXPECT_EQ(platform::controlText(dialog, IDC_DERIVATIVE_TOGGLE),
              RU(u8"Удалить график производной"));
}

}  // namespace
