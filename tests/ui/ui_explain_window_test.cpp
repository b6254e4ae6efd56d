// «Как вычислено…» on the function list's context menu: the window's texts, its closing, the
// entry a right click acts on, and that opening it leaves the dialog and the engine as they were.
#include <Qt>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/evaluate_formula.h"
#include "engine/explain/explain_formula.h"
#include "engine/name_substitution.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/explain_window.h"
#include "ui/resource.h"

namespace {

// What the window showed, and whether the way it was closed ended it.
struct SeenWindow {
    int opened = 0;
    std::string caption;
    std::string formula;  // the heading's two lines
    std::string x;
    std::vector<platform::TextRoom> rooms;
    std::vector<std::string> lines;
    bool closed = false;
};

class UiExplainWindow : public MainDialogTest {
  protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        platform::setPopupMenuHook([this](const platform::RecordedPopupMenu& menu) {
            menus.push_back(menu);
            return chosen;
        });
        platform::setModalDialogHook([this](HWND window) {
            ++seen.opened;
            seen.formula = platform::controlText(window, IDC_EXPLAIN_TITLE);
            seen.x = platform::controlText(window, IDC_EXPLAIN_X);
            seen.rooms = platform::textRooms(window);
            seen.lines = platform::listEntries(window, IDC_EXPLAIN_STEPS);
            close(window);
            seen.closed = platform::dialogEnded(window);
        });
    }
    void TearDown() override {
        platform::setPopupMenuHook({});
        platform::setModalDialogHook({});
        MainDialogTest::TearDown();
    }

    // Everything of the dialog that opening the window must leave as it was.
    std::vector<std::string> dialogTexts() const {
        std::vector<std::string> texts;
        for (int id : {IDC_FORMULA, IDC_X1, IDC_X2, IDC_Y1, IDC_Y2, IDC_X_VALUE, IDC_F_VALUE,
                       IDC_PLOT_TOGGLE, IDC_DERIVATIVE_TOGGLE})
            texts.push_back(platform::controlText(dialog, id));
        for (const std::string& entry : platform::listEntries(dialog, IDC_FUNCTION_LIST))
            texts.push_back(entry);
        texts.push_back(std::to_string(platform::listSelection(dialog, IDC_FUNCTION_LIST)));
        return texts;
    }

    // The lines the window shows for `formula` at `x`: the steps, then «Равно»'s answer.
    static std::vector<std::string> expectedLines(const std::string& formula, const char* x,
                                                  const std::string& answer) {
        std::vector<std::string> lines;
        explain::explainFormula(makeExprText(formula.c_str()), x,
                                [&lines](const std::string& line) { lines.push_back(line); });
        lines.push_back(RU(u8"Итог, как у «Равно»: ") + answer);
        return lines;
    }

    UINT_PTR chosen = IDM_EXPLAIN;
    std::function<void(HWND)> close = [](HWND window) {
        platform::pressKey(window, Qt::Key_Escape);
    };
    std::vector<platform::RecordedPopupMenu> menus;
    SeenWindow seen;
};

TEST_F(UiExplainWindow, ARightClickedEntryShowsItsStepsAtTheXOfTheField) {
    addFormula("x^2", IDC_ADD_AND_PLOT);
    addFormula("sin(x)*2", IDC_ADD);  // selected now
    platform::typeText(dialog, IDC_X_VALUE, "1");
    platform::clickButton(dialog, IDC_EQUALS);
    std::strcpy(g_varValueText, "7");
    std::strcpy(g_errorText, "kept");
    g_pointFailed = 0;
    const platform::ShownPixels before = plot();
    std::vector<std::string> texts = dialogTexts();

    platform::rightClick(dialog, IDC_FUNCTION_LIST, 5, 5);  // on the first entry

    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 1u);
    EXPECT_EQ(menus[0].items[0].id, UINT_PTR{IDM_EXPLAIN});
    EXPECT_EQ(menus[0].items[0].text, RU(u8"Как вычислено…"));
    EXPECT_TRUE(menus[0].items[0].enabled);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(seen.formula, "F(x)=x^2");
    EXPECT_EQ(seen.x, "X=1");
    EXPECT_EQ(seen.lines, expectedLines("x^2", "1", "1.000000"));
    EXPECT_EQ(seen.lines.front(), RU(u8"   1. Пробелы убраны: x^2"));
    // The right click chose the entry, as a left click would, with the toggles following; the
    // window changed nothing.
    texts[texts.size() - 1] = "0";
    texts[7] = RU(u8"Удалить график");
    EXPECT_EQ(dialogTexts(), texts);
    EXPECT_EQ(plot().pixels, before.pixels);
    EXPECT_STREQ(g_varValueText, "7");
    EXPECT_STREQ(g_errorText, "kept");
    EXPECT_EQ(g_pointFailed, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiExplainWindow, TheKeyboardsMenuActsOnTheSelectedEntryAndTheButtonCloses) {
    addFormula("1/(x/10000000)", IDC_ADD);
    addFormula("2^x", IDC_ADD);
    platform::typeText(dialog, IDC_X_VALUE, "-1");
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);  // the list has the focus now
    close = [](HWND window) { platform::clickButton(window, IDCANCEL); };
    const std::vector<std::string> texts = dialogTexts();

    platform::pressKeyWith(dialog, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(seen.formula, "F(x)=1/(x/10000000)");
    EXPECT_EQ(seen.x, "X=-1");
    EXPECT_EQ(seen.lines, expectedLines("1/(x/10000000)", "-1", RU(u8"Ошибка")));

    platform::pressKeyWith(dialog, Qt::Key_Menu, Qt::NoModifier);
    EXPECT_EQ(seen.opened, 2);
    EXPECT_EQ(dialogTexts(), texts);
}

TEST_F(UiExplainWindow, WithNothingSelectedTheItemIsGreyedAndNothingOpens) {
    platform::rightClick(dialog, IDC_FUNCTION_LIST, 5, 5);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_FALSE(menus[0].items[0].enabled);
    EXPECT_EQ(seen.opened, 0);
    EXPECT_TRUE(boxes.empty());
    // Elsewhere (a button) the list's menu is not the one asked for.
    platform::rightClick(dialog, IDC_EQUALS, 5, 5);
    EXPECT_EQ(menus.size(), 1u);
}

// The heading's lines fit their room for the longest formula it shows whole (100 bytes), for
// a longer one (shown cut in the middle) and for the longest x the field gives: the x is
// never pushed out of sight by the formula.
TEST_F(UiExplainWindow, TheHeadingShowsTheFormulaAndTheXWholeForLongFormulas) {
    std::string sum;
    for (int n = 1; n <= 40; ++n) sum += std::to_string(n) + "+";
    sum += "x";  // 112 bytes
    struct Case {
        std::string formula, x, formulaLine, xLine;
    };
    const Case cases[] = {
        {sum, "1.5",
         "F(x)=1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+2" + RU(u8"…") +
             "25+26+27+28+29+30+31+32+33+34+35+36+37+38+39+40+x",
         "X=1.5"},
        {std::string(96, '1') + "+x*2", "-1.234567", "F(x)=" + std::string(96, '1') + "+x*2",
         "X=-1.234567"},
    };
    for (const Case& c : cases) {
        addFormula(c.formula, IDC_ADD);
        platform::typeText(dialog, IDC_X_VALUE, c.x);
        platform::rightClick(dialog, IDC_FUNCTION_LIST, 5, 5);  // the first entry
        platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
        platform::clickButton(dialog, IDC_DELETE_FUNCTION);
        EXPECT_EQ(seen.formula, c.formulaLine);
        EXPECT_EQ(seen.x, c.xLine);
        ASSERT_EQ(seen.rooms.size(), 3u);  // «Закрыть» and the heading's two lines
        for (const platform::TextRoom& room : seen.rooms) {
            EXPECT_TRUE(room.fits())
                << room.text << ": " << room.neededWidth << " of " << room.width;
        }
    }
    EXPECT_EQ(seen.opened, 2);
}

TEST_F(UiExplainWindow, AFormulaOfTooManyStepsShowsTheFirstAndSaysSo) {
    // Names without brackets whose lists run to the end: some 87,000 steps in 1023 bytes.
    std::string formula = "sin1,2";
    while (formula.size() + 3 <= 1023) formula += "sin";
    addFormula(formula, IDC_ADD);
    platform::rightClick(dialog, IDC_FUNCTION_LIST, 5, 5);
    ASSERT_EQ(seen.opened, 1);
    ASSERT_EQ(seen.lines.size(), std::size_t{SHOWN_STEPS} + 2);
    char last[16];
    std::snprintf(last, sizeof last, "%5lld. ", static_cast<long long>(SHOWN_STEPS));
    EXPECT_EQ(seen.lines[SHOWN_STEPS - 1].substr(0, std::strlen(last)), last);
    EXPECT_EQ(seen.lines[SHOWN_STEPS],
              RU(u8"… дальше шагов слишком много: показаны первые ") + std::to_string(SHOWN_STEPS));
    EXPECT_EQ(seen.lines.back(), RU(u8"Итог, как у «Равно»: Ошибка"));
}

}  // namespace
