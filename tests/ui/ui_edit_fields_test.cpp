// What the edit fields show of the texts the program writes into them: the beginning, so that a
// negative or long value never reads as another one.
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

using UiEditFieldsTest = MainDialogTest;

// The shown part is the text's own beginning, long enough to tell the value by.
void expectShownFromTheStart(HWND dialog, int id, const std::string& text) {
    EXPECT_EQ(platform::controlText(dialog, id), text) << id;
    const std::string shown = platform::shownEditText(dialog, id);
    EXPECT_GE(shown.size(), 5u) << id << " shows " << shown;
    EXPECT_EQ(shown, text.substr(0, shown.size())) << id;
    EXPECT_EQ(platform::editCaret(dialog, id), 0) << id;
}

TEST_F(UiEditFieldsTest, ValuesShowTheirFirstCharacters) {
    struct Case {
        const char* formula;
        const char* x;
        const char* value;
    };
    const Case cases[] = {
        {"x*2", "-5.5", "-11.000000"},
        {"x^3", "50", "125000.000000"},
        {"x*x*x", "-50", "-125000.000000"},
        {"x/3", "-7", "-2.333333"},
    };
    for (const Case& c : cases) {
        addFormula(c.formula, IDC_ADD);
        platform::typeText(dialog, IDC_X_VALUE, c.x);
        platform::clickButton(dialog, IDC_EQUALS);
        expectShownFromTheStart(dialog, IDC_F_VALUE, c.value);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiEditFieldsTest, BoundsWrittenBackShowTheirFirstDigits) {
    setBounds({-12345678, 10, -10, 123456789});
    EXPECT_TRUE(boxes.empty());
    expectShownFromTheStart(dialog, IDC_X1, "-12345678");
    expectShownFromTheStart(dialog, IDC_Y2, "123456789");
}

}  // namespace
