// A dialog opened from another's procedure with DialogBoxParamA: owned, modal, in its template's
// fixed-pitch face, with a list to read that selects nothing; and the list box's LB_ITEMFROMPOINT
// and right clicks, which select nothing either.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/qt_handles.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/demo/demo_resource.h"

namespace {

QWidget* widgetOf(HWND window) {
    const platform::qt::WindowEntry* e = platform::qt::findWindow(window);
    return e != nullptr ? e->widget : nullptr;
}

INT_PTR CALLBACK StepsProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
        EndDialog(window, 7);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class OwnedDialog : public testing::Test {
  protected:
    HWND owner = nullptr;

    void SetUp() override {
        owner = platform::openDialogForTest(IDD_DEMO, DemoDialogProc);
        ASSERT_NE(owner, nullptr);
        platform::processEvents();
    }
    void TearDown() override {
        platform::setModalDialogHook({});
        platform::destroyDialogForTest(owner);
    }

    // Opens the steps dialog owned by `owner`; `whileOpen` sees it before its loop runs.
    INT_PTR open(std::function<void(HWND)> whileOpen) {
        platform::setModalDialogHook(std::move(whileOpen));
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_DEMO_STEPS), owner,
                               StepsProc, 0);
    }
};

TEST_F(OwnedDialog, StaysAboveItsOwnerModalForTheProgramInAFixedPitchFace) {
    int seen = 0;
    const INT_PTR result = open([&](HWND steps) {
        ++seen;
        QWidget* window = widgetOf(steps);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->parentWidget(), widgetOf(owner));
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(QFontInfo(window->font()).fixedPitch());
        EXPECT_FALSE(QFontInfo(widgetOf(owner)->font()).fixedPitch());
        platform::pressKey(steps, Qt::Key_Escape);
        EXPECT_TRUE(platform::dialogEnded(steps));
    });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(platform::dialogEnded(owner));
}

TEST_F(OwnedDialog, AListWithoutSelectionOnlyScrollsAndDialogUnitsMapToPixels) {
    open([&](HWND steps) {
        for (const char* line : {"one", "two \xE6", "three"}) {
            SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(line));
        }
        SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_SETHORIZONTALEXTENT, 2000, 0);
        EXPECT_EQ(platform::listEntries(steps, IDC_DEMO_STEPS_TEXT),
                  (std::vector<std::string>{"one", "two \xE6", "three"}));
        platform::selectListEntry(steps, IDC_DEMO_STEPS_TEXT, 1);
        EXPECT_EQ(platform::listSelection(steps, IDC_DEMO_STEPS_TEXT), -1);
        RECT r{4, 8, 8, 16};
        EXPECT_TRUE(MapDialogRect(steps, &r));
        EXPECT_EQ(r.left, 6);  // 6 by 13 pixels for 4 by 8 units
        EXPECT_EQ(r.top, 13);
        EXPECT_EQ(r.right, 12);
        EXPECT_EQ(r.bottom, 26);
        platform::clickButton(steps, IDCANCEL);
    });
}

TEST_F(OwnedDialog, ListItemFromPointAndARightClickThatSelectsNothing) {
    for (const char* entry : {"a", "b", "c"})
        SendDlgItemMessageA(owner, IDC_DEMO_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    const auto at = [&](int x, int y) {
        return SendDlgItemMessageA(owner, IDC_DEMO_LIST, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    };
    const QWidget* list = widgetOf(GetDlgItem(owner, IDC_DEMO_LIST));
    const int rowHeight = static_cast<const QAbstractItemView*>(list)->sizeHintForRow(0);
    EXPECT_EQ(at(5, 3), 0);
    EXPECT_EQ(at(5, 3 + rowHeight), 1);
    EXPECT_EQ(at(5, 3 + 2 * rowHeight), 2);
    EXPECT_EQ(at(5, list->height() - 3), MAKELPARAM(2, 1));  // below the entries: the last, out
    platform::rightClick(owner, IDC_DEMO_LIST, 5, 3 + rowHeight);
    EXPECT_EQ(platform::listSelection(owner, IDC_DEMO_LIST), -1);
    platform::selectListEntry(owner, IDC_DEMO_LIST, 2);
    platform::rightClick(owner, IDC_DEMO_LIST, 5, 3);
    EXPECT_EQ(platform::listSelection(owner, IDC_DEMO_LIST), 2);
}

}  // namespace
