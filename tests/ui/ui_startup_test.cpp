// Start-up, the keys the dialog ignores, and closing.
#include "plot/function_registry.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

// Qt's key codes, as the test seam takes them.
constexpr int QT_KEY_ESCAPE = 0x01000000;
constexpr int QT_KEY_RETURN = 0x01000004;

using UiStartupTest = MainDialogTest;

// The first toggle already offers removal while the list is empty; the random model test starts
// from the same captions.
TEST_F(UiStartupTest, ShowsDefaultFieldsEmptyListAndTheGrid) {
    struct Field {
        int id;
        std::string text;
    };
    const Field fields[] = {
        {IDC_X1, "-10"},
        {IDC_X2, "10"},
        {IDC_Y1, "-10"},
        {IDC_Y2, "10"},
        {IDC_X_VALUE, "0"},
        {IDC_F_VALUE, "0"},
        {IDC_FORMULA, ""},
        {IDC_PLOT_TOGGLE, RU(u8"Удалить график")},
        {IDC_DERIVATIVE_TOGGLE, RU(u8"Построить график производной")},
    };
    for (const Field& f : fields) EXPECT_EQ(platform::controlText(dialog, f.id), f.text) << f.id;
    EXPECT_TRUE(platform::listEntries(dialog, IDC_FUNCTION_LIST).empty());
    EXPECT_EQ(plot().pixels, gridPicture(DEFAULT_TABLE_BOUNDS).pixels);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiStartupTest, EnterAndEscapeChangeNothing) {
    // With a formula in the field, an Enter that pressed an add button would leave an entry in the
    // list and in the registry, which the checks below would notice.
    platform::typeText(dialog, IDC_FORMULA, "x");
    platform::ShownPixels before = plot();
    for (int key : {QT_KEY_RETURN, QT_KEY_ESCAPE}) {
        platform::pressKey(dialog, key);
        // Lets the effects of one key finish before the next key and the checks.
        platform::processEvents();
    }
    EXPECT_FALSE(platform::dialogEnded(dialog));
    EXPECT_TRUE(platform::listEntries(dialog, IDC_FUNCTION_LIST).empty());
    EXPECT_EQ(g_registry.count, 0);
    EXPECT_EQ(plot().pixels, before.pixels);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiStartupTest, CloseEndsTheDialogWithZero) {
    platform::requestClose(dialog);
    // Starts at a value other than the expected one, so that the 0 checked below must have come
    // from the dialog.
    INT_PTR result = -1;
    ASSERT_TRUE(platform::dialogEnded(dialog, &result));
    EXPECT_EQ(result, 0);
}

}  // namespace
