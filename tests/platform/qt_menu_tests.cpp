// Popup menus and the menu requests of a dialog's windows, under the offscreen Qt platform: the
// demo dialog with a procedure that records WM_CONTEXTMENU and the commands that menus send.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "platform/qt_handles.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/demo/demo_resource.h"
#include "tests/platform/qt_test_widgets.h"

namespace {

// The ids of the test menu's items. They fit in 16 bits, so LOWORD gives them back whole, and
// FIRST is also the limit from which recordingProc counts a command as coming from a menu.
constexpr UINT_PTR FIRST = 40001, SECOND = 40002, THIRD = 40003;

// One WM_CONTEXTMENU: the window it names, which may be a control and not the dialog that receives
// it, and the place still packed as two signed 16-bit numbers.
struct MenuRequest {
    HWND window;
    LPARAM where;
};
// Filled by the procedure and read by the tests. Both lists are global because the procedure is a
// plain function without access to the fixture.
std::vector<MenuRequest> g_requests;
std::vector<WPARAM> g_commands;

// Takes notes and then lets the demo's procedure handle the message as usual. The high word of a
// command is not tested here but stays in the stored value, where a test can check it.
INT_PTR CALLBACK recordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) g_requests.push_back({reinterpret_cast<HWND>(wParam), lParam});
    if (message == WM_COMMAND && LOWORD(wParam) >= FIRST) g_commands.push_back(wParam);
    return DemoDialogProc(dialog, message, wParam, lParam);
}

// Three items, the second disabled and the third checked, with Russian texts.
HMENU threeItems() {
    // The separator takes a position too, so the places are 0, 1, 2 for the separator and 3 for
    // the third item. The caller destroys the menu.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, FIRST, cp1251(u8"&Первый").c_str());
    AppendMenuA(menu, MF_STRING | MF_GRAYED, SECOND, cp1251(u8"Второй").c_str());
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | MF_CHECKED, THIRD, cp1251(u8"Третий\tCtrl+3").c_str());
    return menu;
}

// Gives each test a new dialog and empty lists. A test that sets no popup hook gets the real Qt
// menu.
class PopupMenus : public testing::Test {
  protected:
    HWND dialog = nullptr;

    void SetUp() override {
        demoRecord() = DemoRecord{};
        g_requests.clear();
        g_commands.clear();
        platform::setMessageBoxHook([](const platform::RecordedMessageBox&) { return IDOK; });
        dialog = platform::openDialogForTest(IDD_DEMO, recordingProc);
        ASSERT_NE(dialog, nullptr);
        platform::processEvents();
    }
    void TearDown() override {
        // A test's hook may refer to that test's local variables, which are gone by now, so it is
        // removed before anything else can call it.
        platform::setPopupMenuHook({});
        platform::destroyDialogForTest(dialog);
        platform::setMessageBoxHook({});
    }

    // Where a right click at (x, y) of the control lands on the screen.
    POINT onScreen(int id, int x, int y) {
        // Id 0 stands for the dialog itself, as it does in the tables of cases below.
        POINT p{x, y};
        ClientToScreen(id == 0 ? dialog : GetDlgItem(dialog, id), &p);
        return p;
    }
};

// Each change returns the state before it, so the lines depend on their order: the second item
// starts grayed, the first call reports that and enables it, and the next one reports it enabled.
TEST_F(PopupMenus, ItemsChangeStateAndReportTheStateBefore) {
    HMENU menu = threeItems();
    EXPECT_EQ(EnableMenuItem(menu, SECOND, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, SECOND, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_BYCOMMAND | MF_GRAYED), -1);  // no such item
    // The menu has four places, 0 to 3, so 4 is just past the end.
    EXPECT_EQ(EnableMenuItem(menu, 4, MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(menu, THIRD, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    // Place 3 is the third item, since the separator counts. It was unchecked by id a line
    // earlier, so both ways of naming it must reach the same item.
    EXPECT_EQ(CheckMenuItem(menu, 3, MF_BYPOSITION | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
    EXPECT_EQ(AppendMenuA(menu, MF_STRING, FIRST, nullptr), FALSE);  // a text item needs a text
    // Submenus are not supported, so an item that asks for one is refused.
    EXPECT_EQ(AppendMenuA(menu, 0x10 /* MF_POPUP */, FIRST, "sub"), FALSE);
    EXPECT_EQ(DestroyMenu(menu), TRUE);
    // A destroyed menu, like one never made, takes nothing.
    for (HMENU gone : {menu, static_cast<HMENU>(nullptr)}) {
        EXPECT_EQ(DestroyMenu(gone), FALSE);
        EXPECT_EQ(AppendMenuA(gone, MF_STRING, FIRST, "x"), FALSE);
        EXPECT_EQ(EnableMenuItem(gone, FIRST, MF_GRAYED), -1);
        EXPECT_EQ(TrackPopupMenu(gone, TPM_RETURNCMD, 0, 0, 0, dialog, nullptr), FALSE);
    }
    // A handle kept after DestroyMenu can therefore never reach a menu made later.
    EXPECT_NE(CreatePopupMenu(), menu);  // never the same handle twice
}

TEST_F(PopupMenus, TheHookSeesTheItemsAndOnlyAnEnabledOneCanBeChosen) {
    HMENU menu = threeItems();
    std::vector<platform::RecordedPopupMenu> shown;
    UINT_PTR answer = THIRD;
    // The hook stands in for the menu on the screen: it receives what would be shown and returns
    // the id chosen. It refers to `answer` itself, so changing that variable changes the next
    // choice.
    platform::setPopupMenuHook([&](const platform::RecordedPopupMenu& m) {
        shown.push_back(m);
        return answer;
    });
    // With TPM_RETURNCMD the result is the chosen id and not just success.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 120, 80, 0,
                             dialog, nullptr),
              BOOL(THIRD));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, dialog);
    EXPECT_EQ(shown[0].x, 120);
    EXPECT_EQ(shown[0].y, 80);
    ASSERT_EQ(shown[0].items.size(), 4u);
    EXPECT_EQ(shown[0].items[0].text, cp1251(u8"&Первый").c_str());
    EXPECT_FALSE(shown[0].items[1].enabled);
    EXPECT_TRUE(shown[0].items[2].separator);
    EXPECT_TRUE(shown[0].items[3].checked);
    // A disabled item, an id the menu lacks and no choice at all give the same result, 0.
    for (UINT_PTR refused : {SECOND, UINT_PTR(99), UINT_PTR(0)}) {
        answer = refused;
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, dialog, nullptr), 0) << refused;
    }
    // Without TPM_RETURNCMD the choice comes back as a command, after the call has returned.
    answer = FIRST;
    EXPECT_EQ(TrackPopupMenu(menu, 0, 0, 0, 0, dialog, nullptr), TRUE);
    // Empty until events run: the command is queued, so the caller finishes its own work before
    // the command is handled.
    EXPECT_TRUE(g_commands.empty());
    platform::processEvents();
    // The high word is 0, which marks a command that comes from a menu.
    EXPECT_EQ(g_commands, std::vector<WPARAM>{MAKEWPARAM(FIRST, 0)});
    EXPECT_EQ(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr), FALSE);  // no owner
    DestroyMenu(menu);
}

TEST_F(PopupMenus, TheRealMenuShowsTheTextsAndSkipsTheDisabledItem) {
    HMENU menu = threeItems();
    std::vector<std::pair<QString, bool>> seen;
    // TrackPopupMenu returns only when the menu has closed, so the keys are arranged beforehand
    // and sent from within the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown == nullptr) return;
        for (QAction* a : shown->actions()) {
            // Texts and states are copied before any key is sent, because Return closes the menu.
            if (!a->isSeparator()) seen.emplace_back(a->text(), a->isEnabled());
        }
        // Down onto the first item, Down again over the disabled one onto the third.
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::keyClick(shown, Qt::Key_Down);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    POINT at = onScreen(IDC_DEMO_FRAME, 10, 10);
    // The third item's id shows that the second Down passed over both the disabled item and the
    // separator.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, dialog, nullptr), BOOL(THIRD));
    const std::vector<std::pair<QString, bool>> expected = {
        {QString::fromUtf8(u8"&Первый"), true},
        {QString::fromUtf8(u8"Второй"), false},
        {QString::fromUtf8(u8"Третий\tCtrl+3"), true}};
    EXPECT_EQ(seen, expected);
    DestroyMenu(menu);
}

TEST_F(PopupMenus, ARightClickNamesTheWindowBeneathThePointerWithItsScreenPlace) {
    struct Case {
        int clicked;  // control, 0 for the dialog itself
        HWND expected;
    };
    const Case cases[] = {
        {IDC_DEMO_LIST, GetDlgItem(dialog, IDC_DEMO_LIST)},
        {IDC_DEMO_ADD, GetDlgItem(dialog, IDC_DEMO_ADD)},
        // Statics let the click through to the dialog beneath them.
        {IDC_DEMO_FRAME, dialog},
        {IDC_DEMO_LABEL, dialog},
        {0, dialog},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one request per click can be required.
        g_requests.clear();
        platform::rightClick(dialog, c.clicked, 7, 5);
        platform::processEvents();
        ASSERT_EQ(g_requests.size(), 1u) << c.clicked;
        EXPECT_EQ(g_requests[0].window, c.expected) << c.clicked;
        // Computed from the control that was clicked even where the dialog is the window named:
        // the message carries the place of the pointer, not of that window.
        const POINT expected = onScreen(c.clicked, 7, 5);
        EXPECT_EQ(GET_X_LPARAM(g_requests[0].where), expected.x) << c.clicked;
        EXPECT_EQ(GET_Y_LPARAM(g_requests[0].where), expected.y) << c.clicked;
        // The way back must give the clicked point again, here 7 and 5, so the two conversions
        // have to agree exactly.
        POINT back = expected;
        ScreenToClient(c.clicked == 0 ? dialog : GetDlgItem(dialog, c.clicked), &back);
        EXPECT_EQ(back.x, 7);
        EXPECT_EQ(back.y, 5);
    }
}

// The edit field uses up the right click for its own menu, so the dialog's procedure gets no
// request.
TEST_F(PopupMenus, AnEditFieldKeepsItsOwnMenu) {
    platform::rightClick(dialog, IDC_DEMO_EDIT, 5, 5);
    platform::processEvents();
    EXPECT_TRUE(g_requests.empty());
    // Closed here so that an open popup does not take the input of a later test.
    if (QWidget* own = QApplication::activePopupWidget()) own->close();
}

TEST_F(PopupMenus, TheKeyboardAsksTheWindowWithTheFocusWithoutAPlace) {
    struct Case {
        int focused;  // 0: no control has the focus
        int key;
        int modifiers;
    };
    const Case cases[] = {{IDC_DEMO_LIST, Qt::Key_F10, Qt::ShiftModifier},
                          {IDC_DEMO_ADD, Qt::Key_Menu, Qt::NoModifier},
                          {0, Qt::Key_Menu, Qt::NoModifier},
                          {0, Qt::Key_F10, Qt::ShiftModifier}};
    for (const Case& c : cases) {
        g_requests.clear();
        // The focus decides which window the request names. When no control is meant to have it,
        // the dialog's own widget takes it.
        if (c.focused != 0) {
            widgetOf(GetDlgItem(dialog, c.focused))->setFocus();
        } else {
            widgetOf(dialog)->setFocus();
        }
        platform::pressKeyWith(dialog, c.key, c.modifiers);
        platform::processEvents();
        ASSERT_EQ(g_requests.size(), 1u) << c.focused << " " << c.key;
        EXPECT_EQ(g_requests[0].window, c.focused != 0 ? GetDlgItem(dialog, c.focused) : dialog);
        // A request from the keyboard has no pointer place and carries -1 for both coordinates.
        // The macros read signed values, so they give -1 and not 65535.
        EXPECT_EQ(GET_X_LPARAM(g_requests[0].where), -1);
        EXPECT_EQ(GET_Y_LPARAM(g_requests[0].where), -1);
    }
    // F10 alone is no menu request.
    g_requests.clear();
    platform::pressKey(dialog, Qt::Key_F10);
    EXPECT_TRUE(g_requests.empty());
}

TEST_F(PopupMenus, WindowAndPointerPlacesAreInScreenPixels) {
    RECT frame{};
    EXPECT_TRUE(GetWindowRect(GetDlgItem(dialog, IDC_DEMO_FRAME), &frame));
    // The right and bottom edges lie just outside the window, so the plain differences are its
    // width and height.
    EXPECT_EQ(frame.right - frame.left, 500);
    EXPECT_EQ(frame.bottom - frame.top, 364);
    POINT origin{0, 0};
    ClientToScreen(GetDlgItem(dialog, IDC_DEMO_FRAME), &origin);
    // The frame's client area starts at its outer corner, so no border shifts places converted
    // from it.
    EXPECT_EQ(origin.x, frame.left);
    EXPECT_EQ(origin.y, frame.top);
    POINT cursor{};
    // Only success is checked, since where the pointer stands is not set by this test.
    EXPECT_TRUE(GetCursorPos(&cursor));
    // A null window is refused by both calls.
    EXPECT_FALSE(GetWindowRect(nullptr, &frame));
    EXPECT_FALSE(ScreenToClient(nullptr, &cursor));
}

}  // namespace
