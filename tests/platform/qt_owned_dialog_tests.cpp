// A dialog opened from another's procedure with DialogBoxParamA: owned, modal, in its template's
// fixed-pitch face, with a list to read that selects nothing and scrolls sideways; and the list
// box's LB_ITEMFROMPOINT and right clicks, which select nothing either.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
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

// Pixels darker than mid-grey that a list shows of its entry `row` in the columns [from, to)
// of its viewport.
int darkPixels(QListWidget* list, int row, int from, int to) {
    const QImage shown = list->viewport()->grab().toImage();
    const QRect entry = list->visualItemRect(list->item(row));
    int dark = 0;
    for (int y = std::max(entry.top(), 0); y <= entry.bottom() && y < shown.height(); ++y) {
        for (int x = from; x < to; ++x) dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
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

// WS_HSCROLL: an entry wider than the list is not cut short with an ellipsis, and the list
// scrolls sideways as far as LB_SETHORIZONTALEXTENT's width, none before it. A list without the
// style takes no extent.
TEST_F(OwnedDialog, AListWithAHorizontalBarScrollsToItsExtent) {
    const std::string wide(120, 'W');  // 720 pixels of the fixed-pitch face, the list 279
    open([&](HWND steps) {
        SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(wide.c_str()));
        SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>("short"));
        auto* list = static_cast<QListWidget*>(widgetOf(GetDlgItem(steps, IDC_DEMO_STEPS_TEXT)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
        platform::processEvents();
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());

        const int viewport = list->viewport()->width();
        for (int extent : {740, 1000, viewport + 1}) {
            SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_SETHORIZONTALEXTENT, extent, 0);
            platform::processEvents();
            EXPECT_EQ(list->viewport()->width(), viewport) << extent;
            EXPECT_TRUE(list->horizontalScrollBar()->isVisible()) << extent;
            EXPECT_EQ(list->horizontalScrollBar()->minimum(), 0) << extent;
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), extent - viewport) << extent;
            EXPECT_EQ(list->visualItemRect(list->item(0)).width(), extent) << extent;
            EXPECT_EQ(list->visualItemRect(list->item(1)).width(), extent) << extent;
        }
        // Scrolled to the end, the wide entry's last letters are on the screen.
        SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_SETHORIZONTALEXTENT, 740, 0);
        platform::processEvents();
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        EXPECT_EQ(list->visualItemRect(list->item(0)).left(), viewport - 740);
        EXPECT_EQ(list->visualItemRect(list->item(0)).right(), viewport - 1);
        EXPECT_GT(darkPixels(list, 0, 200, 250), 40);
        // As wide as the list or narrower: no bar, and the entries as wide as the list, the
        // wide one cut at its edge, letters to the last column, not an ellipsis.
        for (int extent : {viewport, 100, 0}) {
            SendDlgItemMessageA(steps, IDC_DEMO_STEPS_TEXT, LB_SETHORIZONTALEXTENT, extent, 0);
            platform::processEvents();
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << extent;
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << extent;
            EXPECT_EQ(list->visualItemRect(list->item(0)).width(), viewport) << extent;
            EXPECT_GT(darkPixels(list, 0, viewport - 13, viewport - 1),
                      darkPixels(list, 0, 3, 15) / 2)
                << extent;
        }
        platform::clickButton(steps, IDCANCEL);
    });

    SendDlgItemMessageA(owner, IDC_DEMO_LIST, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(wide.c_str()));
    SendDlgItemMessageA(owner, IDC_DEMO_LIST, LB_SETHORIZONTALEXTENT, 1000, 0);
    platform::processEvents();
    auto* plain = static_cast<QListWidget*>(widgetOf(GetDlgItem(owner, IDC_DEMO_LIST)));
    EXPECT_EQ(plain->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(plain->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(plain->horizontalScrollBar()->isVisible());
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
