// The bounds with their check, and the value calculator.
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "plot/function_registry.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

using UiBoundsTest = MainDialogTest;
using UiValueTest = MainDialogTest;

// The order matches the members of TableBounds, so the texts can be compared with a bounds
// initializer read left to right.
std::vector<std::string> boundFields(HWND dialog) {
    std::vector<std::string> texts;
    for (int id : {IDC_X1, IDC_X2, IDC_Y1, IDC_Y2})
        texts.push_back(platform::controlText(dialog, id));
    return texts;
}

bool operator==(const TableBounds& a, const TableBounds& b) {
    return a.X1 == b.X1 && a.X2 == b.X2 && a.Y1 == b.Y1 && a.Y2 == b.Y2;
}

// Two curves are set up so that one is shown and one hidden when the bounds change. Adding selects
// the new function, so the toggle hides x and not 0.5.
TEST_F(UiBoundsTest, AcceptedBoundsRetraceShownCurvesAndDropHiddenPictures) {
    addFormula("0.5", IDC_ADD_AND_PLOT);
    addFormula("x", IDC_ADD_AND_PLOT);
    platform::clickButton(dialog, IDC_PLOT_TOGGLE);  // x hidden, its picture cached
    const TableBounds bounds{-5, 5, 0, 100};
    setBounds(bounds);

    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(g_tableBounds == bounds);
    EXPECT_EQ(boundFields(dialog), (std::vector<std::string>{"-5", "5", "0", "100"}));
    EXPECT_STREQ(g_varValueText, "5.000000");  // the last sample of the retrace
    EXPECT_EQ(g_registry.functionCurves[0].ready, 1);
    // The hidden curve isn't retraced. Its cached picture is only marked as not ready, since it
    // was drawn for the old bounds.
    EXPECT_EQ(g_registry.functionCurves[1].ready, 0);
    platform::ShownPixels expected =
        andPictures(gridPicture(bounds), {pictureOf(g_registry.functionCurves[0].surface)});
    // Only the positions of drawn pixels are compared, so the colour where the curve crosses the
    // grid doesn't matter.
    EXPECT_EQ(nonWhite(plot()), nonWhite(expected));

    // Shown again, x is traced for the bounds in force rather than copied from the old picture.
    std::strcpy(g_varValueText, "untouched");
    // Entry 1 is x. A retrace ends at the right bound, so the marker text must have given way to
    // 5.000000.
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 1);
    platform::clickButton(dialog, IDC_PLOT_TOGGLE);
    EXPECT_STREQ(g_varValueText, "5.000000");
}

TEST_F(UiBoundsTest, EachApplyRetracesInANewColour) {
    addFormula("0.5", IDC_ADD_AND_PLOT);
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 2; ++i) {
        setBounds({-10, 10, -10, 10});
        platform::ShownPixels picture = pictureOf(g_registry.functionCurves[0].surface);
        // Samples the curve of 0.5 in its own picture, which has no grid. With Y from -10 to 10
        // the value lies 0.5/20, or 1/40 of the height, above the middle: row 190 for a height of
        // 400.
        colours.push_back(picture.at(picture.width / 2, picture.height / 2 - picture.height / 40));
    }
    EXPECT_NE(colours[0], colours[1]);
}

// Each lower bound must be strictly less than its upper one. The cases break this with equal X
// bounds, reversed Y bounds and reversed X bounds.
TEST_F(UiBoundsTest, RefusedBoundsRestoreTheDefaultsInFieldsAndPlot) {
    const TableBounds refused[] = {{3, 3, -10, 10}, {-10, 10, 5, -5}, {1, 0, 0, 1}};
    for (const TableBounds& r : refused) {
        addFormula("0.5", IDC_ADD_AND_PLOT);
        // Valid bounds other than the defaults go in first, so that a return to the defaults can
        // be told from bounds that never changed.
        setBounds({-5, 5, 0, 100});
        // Drops earlier boxes so that the count below belongs to the refused bounds alone.
        boxes.clear();
        setBounds(r);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, RU(u8"Неправильные размеры таблицы"));
        EXPECT_TRUE(boxes[0].captionWasNull);
        EXPECT_TRUE(g_tableBounds == DEFAULT_TABLE_BOUNDS);
        EXPECT_EQ(boundFields(dialog), (std::vector<std::string>{"-10", "10", "-10", "10"}));
        // Grid and curve both drawn for the defaults now in force.
        platform::ShownPixels expected = andPictures(
            gridPicture(DEFAULT_TABLE_BOUNDS), {pictureOf(g_registry.functionCurves[0].surface)});
        EXPECT_EQ(nonWhite(plot()), nonWhite(expected));
        // The same formula is added again in the next round, and a text still stored would be
        // refused with a box of its own.
        platform::clickButton(dialog, IDC_DELETE_FUNCTION);
    }
}

// Reading stops at the first character that can't continue a whole number, so 2.9 becomes 2, and a
// text with no number gives 0. Ten digits come out as the first nine. The value taken is written
// back to the field.
TEST_F(UiBoundsTest, FieldsAreReadAsLeadingWholeNumbers) {
    struct Case {
        std::string text;
        std::int32_t value;
        std::string shown;
    };
    const Case cases[] = {
        {"2.9", 2, "2"},
        {"abc", 0, "0"},
        {" 7", 7, "7"},
        {"1234567890", 123456789, "123456789"},
    };
    for (const Case& c : cases) {
        platform::typeText(dialog, IDC_X2, c.text);
        platform::clickButton(dialog, IDC_BUILD_TABLE);
        EXPECT_EQ(g_tableBounds.X2, c.value) << c.text;
        EXPECT_EQ(platform::controlText(dialog, IDC_X2), c.shown) << c.text;
    }
    // X1 keeps its default of -10, below every X2 tried here, so none of the cases is refused.
    EXPECT_TRUE(boxes.empty());
}

// Each formula is added without a plot and becomes the selected one, which is the one the button
// evaluates. The functions of earlier cases stay in the list.
TEST_F(UiValueTest, WritesTheValueOrErrorOfTheSelectedFunction) {
    struct Case {
        std::string formula;
        std::string x;
        std::string shown;
    };
    const Case cases[] = {
        {"x^2", "2", "4.000000"},
        {"x*3", "1+1", "6.000000"},         // the X= text is put in place of x
        {"ln(x)", "0", RU(u8"Ошибка")},     // no value there
        {"(x+1", "1", RU(u8"Ошибка")},      // unbalanced brackets leave only a message
        {"sin(1,2)", "0", RU(u8"Ошибка")},  // a wrong argument count, too
    };
    for (const Case& c : cases) {
        addFormula(c.formula, IDC_ADD);
        platform::typeText(dialog, IDC_X_VALUE, c.x);
        platform::clickButton(dialog, IDC_EQUALS);
        EXPECT_EQ(platform::controlText(dialog, IDC_F_VALUE), c.shown) << c.formula;
        // The failure flag must be down again even after a case that shows an error, or it would
        // carry over into the next evaluation.
        EXPECT_EQ(g_pointFailed, 0);
    }
    EXPECT_TRUE(boxes.empty());
}

// The second function is selected after being added, so the first is picked by hand. The result
// then tells which one was used: 5*2 is 10, while x*3 would give 15.
TEST_F(UiValueTest, AClickBelowTheListKeepsTheSelectedFunction) {
    addFormula("x*2", IDC_ADD);
    addFormula("x*3", IDC_ADD);
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
    platform::clickListBelowEntries(dialog, IDC_FUNCTION_LIST);
    EXPECT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), 0);
    platform::typeText(dialog, IDC_X_VALUE, "5");
    platform::clickButton(dialog, IDC_EQUALS);
    EXPECT_EQ(platform::controlText(dialog, IDC_F_VALUE), "10.000000");
    EXPECT_TRUE(boxes.empty());
}

// A double can't hold 10^300 exactly, so the test checks the length, the first digit and the
// decimals instead of all the digits.
TEST_F(UiValueTest, HugeValuesAreShownWhole) {
    addFormula("10^300", IDC_ADD);
    platform::clickButton(dialog, IDC_EQUALS);
    std::string shown = platform::controlText(dialog, IDC_F_VALUE);
    EXPECT_EQ(shown.size(), 301u + 7u);  // 301 digits, the point and six decimals
    EXPECT_EQ(shown.substr(0, 1), "1");
    EXPECT_EQ(shown.substr(shown.size() - 7), ".000000");
}

}  // namespace
