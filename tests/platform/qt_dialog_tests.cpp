// The demo dialog driven as a user drives it, under the offscreen Qt platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QExposeEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "platform/qt_dialog_units.h"
#include "platform/qt_handles.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/demo/demo_resource.h"
#include "tests/platform/qt_test_widgets.h"

namespace {

// The message box on the screen: the dialog's boxes are modal by hand (the dialog's input held
// off), not through Qt's modality, so Qt's list of modal widgets does not hold them.
QMessageBox* shownMessageBox() {
    // Visibility is checked as well as the type, because a hidden box may still be among the
    // top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

using platform::RecordedMessageBox;

// Each test gets a newly opened demo dialog, a cleared record of what its procedure was told, and
// a hook that answers message boxes without showing them. Tests that need another procedure or
// template use plain TEST and open and destroy their own dialog.
class DialogServices : public testing::Test {
  protected:
    // TearDown destroys whatever handle stands here, so a test that destroys the dialog itself
    // must set this to null afterwards.
    HWND dialog = nullptr;
    std::vector<RecordedMessageBox> boxes;

    void SetUp() override {
        // The record outlives a single dialog. It is cleared before opening, since WM_INITDIALOG
        // is counted during the opening and a later reset would lose it.
        demoRecord() = DemoRecord{};
        // Answering IDOK at once keeps a test from waiting for a click. The lambda holds this
        // fixture's address, so TearDown has to take the hook out before the fixture goes away.
        platform::setMessageBoxHook([this](const RecordedMessageBox& box) {
            boxes.push_back(box);
            return IDOK;
        });
        dialog = platform::openDialogForTest(IDD_DEMO, DemoDialogProc);
        ASSERT_NE(dialog, nullptr);
        platform::processEvents();
    }
    void TearDown() override {
        platform::destroyDialogForTest(dialog);
        platform::setMessageBoxHook({});
    }

    // Reads the way a Win32 program does, so the result is in CP1251 and anything beyond 255 bytes
    // is cut off.
    std::string text(int id) {
        char buffer[256];
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
    // The string travels as the LPARAM, and the default null pointer suits messages that take
    // none.
    LRESULT list(UINT message, WPARAM w = 0, const char* s = nullptr) {
        return SendDlgItemMessageA(dialog, IDC_DEMO_LIST, message, w, reinterpret_cast<LPARAM>(s));
    }
};

TEST(DialogUnits, RoundAsMulDivRounds) {
    using namespace platform::qt;
    struct Case {
        int units, x, y;
    };
    // The factors are 1.5 across and 1.625 down, with halves rounded away from zero: 333 gives
    // 499.5 and so 500 across, 541.125 and so 541 down; -3 gives -4.5 and so -5 across.
    const Case cases[] = {{333, 500, 541}, {224, 336, 364}, {1, 2, 2},   {3, 5, 5},
                          {12, 18, 20},    {0, 0, 0},       {-3, -5, -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(dialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(dialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

TEST_F(DialogServices, InitDialogComesOnceBeforeTheDialogIsShown) {
    EXPECT_EQ(demoRecord().initDialogs, 1);
    EXPECT_EQ(platform::controlText(dialog, IDC_DEMO_STATUS), cp1251(u8"Готово").c_str());
    QWidget* window = widgetOf(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(720, 390));  // 480 x 240 units
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(widgetOf(GetDlgItem(dialog, IDC_DEMO_EDIT))->geometry(), QRect(54, 13, 144, 20));
    RECT frame{};
    EXPECT_TRUE(GetClientRect(GetDlgItem(dialog, IDC_DEMO_FRAME), &frame));
    EXPECT_EQ(frame.right, 500);
    EXPECT_EQ(frame.bottom, 364);
    EXPECT_EQ(GetParent(GetDlgItem(dialog, IDC_DEMO_FRAME)), dialog);
}

TEST_F(DialogServices, TypedTextIsReadBackAndReportedAsChanges) {
    // The text has 10 characters but 13 bytes in UTF-8. In CP1251 each takes one byte, and the
    // count of changes below follows characters.
    platform::typeText(dialog, IDC_DEMO_EDIT, cp1251(u8"sin(x) жук").c_str());
    EXPECT_EQ(text(IDC_DEMO_EDIT), cp1251(u8"sin(x) жук").c_str());
    EXPECT_EQ(demoRecord().editChanges, 10);  // one per character
    // The Chinese character has no place in CP1251, so it reads back as a question mark. The
    // literal is split before the b because b is a hex digit and would otherwise be taken into the
    // \xAD escape.
    platform::typeTextUtf8(dialog, IDC_DEMO_EDIT,
                           "a\xE4\xB8\xAD"
                           "b");  // a中b
    EXPECT_EQ(text(IDC_DEMO_EDIT), "a?b");
    platform::typeText(dialog, IDC_DEMO_STATUS, "x");  // read-only: typing changes nothing
    EXPECT_EQ(text(IDC_DEMO_STATUS), cp1251(u8"Готово").c_str());
}

TEST_F(DialogServices, GetDlgItemTextCopiesAtMostCapacityLessOne) {
    SetDlgItemTextA(dialog, IDC_DEMO_EDIT, "abcdef");
    struct Case {
        int capacity;
        const char* text;
        UINT copied;
    };
    // Capacity counts the closing null: 4 leaves room for "abc", and 1 for the null alone. With 0
    // or a negative capacity nothing may be written, so the filling must survive.
    const Case cases[] = {{0, "########", 0}, {-5, "########", 0}, {1, "", 0},
                          {4, "abc", 3},      {7, "abcdef", 6},    {100, "abcdef", 6}};
    for (const Case& c : cases) {
        char buffer[128];
        std::memset(buffer, '#', sizeof buffer);
        // Ends the filling after eight characters, so that an untouched buffer compares equal to
        // "########".
        buffer[8] = '\0';
        EXPECT_EQ(GetDlgItemTextA(dialog, IDC_DEMO_EDIT, buffer, c.capacity), c.copied)
            << c.capacity;
        EXPECT_STREQ(buffer, c.text) << c.capacity;
    }
}

TEST_F(DialogServices, TextsSetByTheProgramShowFromTheirFirstCharacter) {
    const std::string longText = "-1234567890123456789012345678901234567890";
    // Also a field the user has just typed into, whose caret stood at the end.
    platform::typeText(dialog, IDC_DEMO_EDIT, "typed by the user, long enough to scroll the view");
    for (int id : {IDC_DEMO_EDIT, IDC_DEMO_STATUS}) {
        EXPECT_EQ(SetDlgItemTextA(dialog, id, longText.c_str()), TRUE);
        const std::string shown = platform::shownEditText(dialog, id);
        // The two bounds give the prefix check its meaning. At least ten characters must be
        // visible, yet fewer than all 41: if the whole text fitted, the field could not show
        // whether it had scrolled.
        EXPECT_GE(shown.size(), 10u) << id;
        EXPECT_LT(shown.size(), longText.size()) << id;
        EXPECT_EQ(shown, longText.substr(0, shown.size())) << id;
        EXPECT_EQ(platform::editCaret(dialog, id), 0) << id;
    }
    EXPECT_EQ(platform::shownEditText(dialog, IDC_DEMO_LIST), "");  // not an edit
    EXPECT_EQ(platform::editCaret(dialog, IDC_DEMO_LIST), -1);
}

TEST_F(DialogServices, ListBoxMessagesAppendSelectAndClearWithoutNotifying) {
    EXPECT_EQ(list(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(list(LB_ADDSTRING, 0, "b"), 0);
    EXPECT_EQ(list(LB_ADDSTRING, 0, "a"), 1);  // unsorted: appended
    EXPECT_EQ(list(LB_ADDSTRING, 0, nullptr), 2);
    EXPECT_EQ(platform::listEntries(dialog, IDC_DEMO_LIST),
              (std::vector<std::string>{"b", "a", ""}));
    EXPECT_EQ(list(LB_SETCURSEL, 1), 1);
    EXPECT_EQ(list(LB_GETCURSEL), 1);
    // With three entries the last index is 2, so 3 is out of range.
    EXPECT_EQ(list(LB_SETCURSEL, 3), LB_ERR);
    // Index -1 is the request to clear the selection, and LB_ERR is its normal answer, not a sign
    // of failure.
    EXPECT_EQ(list(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(list(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(list(LB_RESETCONTENT), 0);
    EXPECT_TRUE(platform::listEntries(dialog, IDC_DEMO_LIST).empty());
    EXPECT_EQ(list(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DEMO_EDIT, LB_ADDSTRING, 0, 0), 0);  // not a list
    // Changes made by messages are not reported back to the procedure, unlike those the user makes
    // in the next test.
    EXPECT_EQ(demoRecord().selectionChanges, 0);
}

TEST_F(DialogServices, UserSelectionByMouseAndKeyboardIsReported) {
    platform::typeText(dialog, IDC_DEMO_EDIT, "one");
    platform::clickButton(dialog, IDC_DEMO_ADD);
    platform::typeText(dialog, IDC_DEMO_EDIT, "two");
    platform::clickButton(dialog, IDC_DEMO_ADD);
    EXPECT_EQ(platform::listEntries(dialog, IDC_DEMO_LIST),
              (std::vector<std::string>{"one", "two"}));
    // Adding leaves the new entry selected, here "two" at index 1.
    EXPECT_EQ(platform::listSelection(dialog, IDC_DEMO_LIST), 1);
    EXPECT_EQ(demoRecord().selectionChanges, 0);  // LB_SETCURSEL sends nothing
    platform::selectListEntry(dialog, IDC_DEMO_LIST, 0);
    EXPECT_EQ(list(LB_GETCURSEL), 0);
    EXPECT_EQ(demoRecord().selectionChanges, 1);
    // The key is sent to the dialog as a whole, so the list must have the focus for the arrow to
    // move its selection.
    widgetOf(GetDlgItem(dialog, IDC_DEMO_LIST))->setFocus();
    platform::pressKey(dialog, Qt::Key_Down);
    EXPECT_EQ(list(LB_GETCURSEL), 1);
    EXPECT_EQ(demoRecord().selectionChanges, 2);
}

TEST_F(DialogServices, ClickBelowTheEntriesKeepsTheSelection) {
    platform::clickListBelowEntries(dialog, IDC_DEMO_LIST);  // an empty list: nothing to keep
    EXPECT_EQ(list(LB_GETCURSEL), LB_ERR);
    list(LB_ADDSTRING, 0, "one");
    list(LB_ADDSTRING, 0, "two");
    platform::clickListBelowEntries(dialog, IDC_DEMO_LIST);
    EXPECT_EQ(list(LB_GETCURSEL), LB_ERR);  // nor does it select anything
    for (int selected : {0, 1}) {
        platform::selectListEntry(dialog, IDC_DEMO_LIST, selected);
        // Taken after the selection, which may itself report a change, so that the comparison
        // below sees just the click under the entries.
        const int changes = demoRecord().selectionChanges;
        platform::clickListBelowEntries(dialog, IDC_DEMO_LIST);
        platform::processEvents();
        EXPECT_EQ(list(LB_GETCURSEL), selected);
        EXPECT_EQ(demoRecord().selectionChanges, changes);  // and reports no change
    }
}

TEST_F(DialogServices, EnterAndEscapeAreCommandsThatCloseNothing) {
    // The 0 stands for the focus as the dialog opened with it. The other rounds put it on an edit,
    // a button and the list, as each of these could treat the keys in its own way.
    for (int id : {0, IDC_DEMO_EDIT, IDC_DEMO_ADD, IDC_DEMO_LIST}) {
        if (id != 0) widgetOf(GetDlgItem(dialog, id))->setFocus();
        platform::pressKey(dialog, Qt::Key_Return);
        platform::pressKey(dialog, Qt::Key_Enter);
        platform::pressKey(dialog, Qt::Key_Escape);
    }
    platform::processEvents();
    // Four rounds with Return and keypad Enter give 8 OK commands, and one Escape in each gives 4
    // cancels.
    EXPECT_EQ(demoRecord().okCommands, 8);
    EXPECT_EQ(demoRecord().cancelCommands, 4);
    EXPECT_TRUE(platform::listEntries(dialog, IDC_DEMO_LIST).empty());  // no button was clicked
    EXPECT_FALSE(platform::dialogEnded(dialog));
    EXPECT_TRUE(widgetOf(dialog)->isVisible());
    // In a Qt dialog an auto-default button can be pressed by Enter, which would run its command
    // in place of OK.
    for (QPushButton* b : widgetOf(dialog)->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault());
}

TEST_F(DialogServices, TitleBarCloseAsksTheProcedureWhichEndsTheDialog) {
    platform::requestClose(dialog);
    INT_PTR result = 0;
    EXPECT_EQ(demoRecord().closes, 1);
    // The second argument receives the value that the procedure passed to EndDialog.
    EXPECT_TRUE(platform::dialogEnded(dialog, &result));
    EXPECT_EQ(result, DEMO_EXIT_CODE);
}

// Counts closes and cancels but returns 0 for each message, which tells the dialog code that
// nothing was handled. It does not call EndDialog, so a dialog using it stays open until the test
// destroys it.
INT_PTR CALLBACK ignoringProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_CLOSE) ++demoRecord().closes;
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) ++demoRecord().cancelCommands;
    return 0;
}

// A WM_CLOSE that the procedure leaves unhandled must come back to it as one IDCANCEL command.
// Since that is ignored too, the dialog has to stay open and visible.
TEST(DialogClose, UnhandledCloseLeavesTheDialogOpenAndBecomesCancel) {
    demoRecord() = DemoRecord{};
    HWND dialog = platform::openDialogForTest(IDD_DEMO, ignoringProc);
    platform::requestClose(dialog);
    platform::processEvents();
    EXPECT_EQ(demoRecord().closes, 1);
    EXPECT_EQ(demoRecord().cancelCommands, 1);
    EXPECT_FALSE(platform::dialogEnded(dialog));
    EXPECT_TRUE(widgetOf(dialog)->isVisible());
    platform::destroyDialogForTest(dialog);
}

TEST_F(DialogServices, MessageBoxesAreOwnedByTheDialog) {
    // The first click finds nothing selected and the second finds row 0 selected, so the procedure
    // takes a different branch each time and two distinct boxes are recorded.
    platform::clickButton(dialog, IDC_DEMO_MESSAGE);
    list(LB_ADDSTRING, 0, "x");
    list(LB_SETCURSEL, 0);
    platform::clickButton(dialog, IDC_DEMO_MESSAGE);
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, dialog);
    EXPECT_EQ(boxes[0].text, cp1251(u8"Ничего не выбрано").c_str());
    // A null caption is recorded apart from an empty one, since null asks for the default title.
    EXPECT_TRUE(boxes[0].captionWasNull);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[1].text, cp1251(u8"Выбрана строка 0").c_str());
    EXPECT_EQ(boxes[1].caption, cp1251(u8"Демо").c_str());
    EXPECT_FALSE(boxes[1].captionWasNull);
}

TEST_F(DialogServices, RealMessageBoxIsModalWithOneOkAndTheDefaultCaption) {
    // Without the hook MessageBoxA opens a real box, which something must then close.
    platform::setMessageBoxHook({});
    QString title;
    int buttons = 0;
    bool dialogTookInput = true;
    // MessageBoxA does not return until its box is closed, so the checks are queued beforehand and
    // run from the event loop that it keeps going meanwhile.
    QTimer::singleShot(0, [&] {
        auto* box = shownMessageBox();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        buttons = static_cast<int>(box->buttons().size());
        // The program may still change the dialog while the box is up; just the user's input is
        // held off. With text in the edit, a click on Add that got through would leave an entry in
        // the list.
        SetDlgItemTextA(dialog, IDC_DEMO_EDIT, "blocked");
        platform::clickButton(dialog, IDC_DEMO_ADD);
        dialogTookInput = !platform::listEntries(dialog, IDC_DEMO_LIST).empty();
        // Ends the wait, letting the MessageBoxA call below return IDOK.
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBoxA(dialog, "text", nullptr, MB_OK), IDOK);
    EXPECT_EQ(title, QString::fromUtf8(u8"Ошибка"));
    EXPECT_EQ(buttons, 1);
    EXPECT_FALSE(dialogTookInput);
}

TEST_F(DialogServices, FrameShowsWhatWasCopiedAndShowsItAgainOnRepaint) {
    HWND frame = GetDlgItem(dialog, IDC_DEMO_FRAME);
    platform::ShownPixels before = platform::shownPixels(frame);
    ASSERT_EQ(before.width, 500);
    EXPECT_EQ(before.at(0, 0), RGB(0, 0, 0));  // the fresh picture's frame
    EXPECT_EQ(before.at(250, 100), RGB(255, 255, 255));
    platform::clickButton(dialog, IDC_DEMO_DRAW);
    platform::ShownPixels after = platform::shownPixels(frame);
    const COLORREF curve = RGB(DEMO_CURVE_COLOUR_R, DEMO_CURVE_COLOUR_G, DEMO_CURVE_COLOUR_B);
    int curvePixels = 0;
    // Leaves out the outermost pixels on each side, where the picture's own frame is drawn.
    for (int x = 1; x < after.width - 1; ++x) {
        for (int y = 1; y < after.height - 1; ++y) curvePixels += after.at(x, y) == curve;
    }
    // 498 columns are searched, so two pixels in each would make 996; the bound of 980 leaves a
    // little slack.
    EXPECT_GT(curvePixels, 2 * 490);  // a width-2 line in every column
    // Reading the control a second time must give the same pixels, so the picture does not depend
    // on a single paint.
    EXPECT_EQ(platform::shownPixels(frame).pixels, after.pixels);
}

TEST_F(DialogServices, PaintMessagesFollowExposuresOnly) {
    QWidget* window = widgetOf(dialog);
    // The focus gives the edit a blinking caret, a source of repaints that must not reach the
    // procedure as WM_PAINT.
    widgetOf(GetDlgItem(dialog, IDC_DEMO_EDIT))->setFocus();
    // Lets the paints left over from opening arrive before the starting count is taken.
    QTest::qWait(100);
    const int paintsBefore = demoRecord().paints;
    QTest::qWait(1200);  // the caret blinks and repaints the edit meanwhile
    // A repaint that Qt makes by itself shows no newly uncovered area, so it must not count
    // either.
    window->repaint();
    platform::processEvents();
    EXPECT_EQ(demoRecord().paints, paintsBefore);
    // Imitates the window system uncovering the window. Exposures are delivered to the QWindow
    // behind the widget, hence windowHandle() as the receiver.
    QExposeEvent exposure{QRegion(window->rect())};
    QCoreApplication::sendEvent(window->windowHandle(), &exposure);
    platform::processEvents();
    EXPECT_EQ(demoRecord().paints, paintsBefore + 1);
}

TEST_F(DialogServices, BadHandlesAndIdsDoNothing) {
    HWND frame = GetDlgItem(dialog, IDC_DEMO_FRAME);
    HWND foreign = reinterpret_cast<HWND>(0x1234);
    // Three kinds of wrong handle: none, one that was not given out, and a live one that belongs
    // to a control and not to a dialog.
    for (HWND h : {static_cast<HWND>(nullptr), foreign, frame}) {
        // Starts out full, so the empty string found below shows that a failed read still ends the
        // caller's buffer.
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(GetDlgItem(h, IDC_DEMO_EDIT), nullptr);
        EXPECT_EQ(GetDlgItemTextA(h, IDC_DEMO_EDIT, buffer, sizeof buffer), 0u);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(SetDlgItemTextA(h, IDC_DEMO_EDIT, "x"), FALSE);
        EXPECT_EQ(SendDlgItemMessageA(h, IDC_DEMO_LIST, LB_ADDSTRING, 0, 0), 0);
        EXPECT_EQ(EndDialog(h, 1), FALSE);
    }
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
    EXPECT_EQ(SetDlgItemTextA(dialog, 4242, "x"), FALSE);
    EXPECT_EQ(GetDlgItemTextA(dialog, IDC_DEMO_EDIT, nullptr, 10), 0u);
    EXPECT_EQ(GetParent(dialog), nullptr);
    EXPECT_EQ(GetParent(foreign), nullptr);
    // The fixture's hook answers here, so this shows that a missing owner, text and caption are
    // accepted.
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_FALSE(platform::dialogEnded(foreign));
    // These calls have no result to check; the test is that they return without doing harm.
    platform::clickButton(foreign, 1);
    platform::typeText(dialog, 4242, "x");
    EXPECT_EQ(platform::shownPixels(foreign).width, 0);

    // Once the dialog is gone its handles are stale.
    platform::destroyDialogForTest(dialog);
    HWND stale = dialog;
    // Keeps TearDown from destroying the same dialog again through its stale handle.
    dialog = nullptr;
    EXPECT_EQ(GetDlgItem(stale, IDC_DEMO_EDIT), nullptr);
    // The frame went with its dialog, so its handle must be refused as well.
    EXPECT_EQ(GetDC(frame), nullptr);
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(GetClientRect(frame, &r), FALSE);
    EXPECT_EQ(EndDialog(stale, 0), FALSE);
}

// Handles no message, leaving the controls just as the template made them.
INT_PTR CALLBACK quietProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

TEST(DialogTemplate, SizesNoScreenShowsAreSurvived) {
    // This template holds sizes that are negative or far too large. A negative side becomes 0, and
    // one that is too long is cut to MAX_WINDOW_SIDE, for the dialog as well as its controls.
    HWND dialog = platform::openDialogForTest(IDD_DEMO_ODD, quietProc);
    ASSERT_NE(dialog, nullptr);
    platform::processEvents();
    RECT r{};
    EXPECT_TRUE(GetClientRect(GetDlgItem(dialog, IDC_DEMO_FRAME), &r));
    EXPECT_EQ(r.right, 0);  // a negative width
    EXPECT_EQ(r.bottom, platform::qt::MAX_WINDOW_SIDE);
    EXPECT_TRUE(GetClientRect(GetDlgItem(dialog, IDC_DEMO_LIST), &r));
    EXPECT_EQ(r.right, platform::qt::MAX_WINDOW_SIDE);
    EXPECT_EQ(widgetOf(dialog)->width(), platform::qt::MAX_WINDOW_SIDE);
    platform::destroyDialogForTest(dialog);
}

TEST_F(DialogServices, OverLongTextsAreTaken) {
    const std::string longText(200000, 'w');
    for (int id : {IDC_DEMO_EDIT, IDC_DEMO_LABEL, IDC_DEMO_ADD, IDC_DEMO_GROUP, IDC_DEMO_FRAME,
                   IDC_DEMO_LIST}) {
        EXPECT_EQ(SetDlgItemTextA(dialog, id, longText.c_str()), TRUE) << id;
        char buffer[1024];
        // A capacity of 1024 gives 1023 characters and the closing null, however long the stored
        // text is.
        EXPECT_EQ(GetDlgItemTextA(dialog, id, buffer, sizeof buffer), 1023u) << id;
        EXPECT_EQ(std::strlen(buffer), 1023u);
    }
    // The answer 0 also shows that the text set on the list box above did not become an entry.
    // Entries are kept whole, as the size check on the next line shows.
    EXPECT_EQ(list(LB_ADDSTRING, 0, longText.c_str()), 0);
    EXPECT_EQ(platform::listEntries(dialog, IDC_DEMO_LIST)[0].size(), longText.size());
}

TEST_F(DialogServices, TabOrderIsTheTemplatesOrderOfTabStops) {
    QWidget* window = widgetOf(dialog);
    window->activateWindow();
    widgetOf(GetDlgItem(dialog, IDC_DEMO_EDIT))->setFocus();
    std::vector<HWND> order;
    // Six presses go through the five other tab stops and back to the edit where the walk began.
    for (int i = 0; i < 6; ++i) {
        platform::pressKey(dialog, Qt::Key_Tab);
        QWidget* focus = window->focusWidget();
        HWND found = nullptr;
        // The status field is looked for although the expected order lacks it, so a stop there
        // would show up as its handle. Focus on something not listed is recorded as null.
        for (int id : {IDC_DEMO_EDIT, IDC_DEMO_ADD, IDC_DEMO_DRAW, IDC_DEMO_LIST, IDC_DEMO_MESSAGE,
                       IDC_DEMO_CLEAR, IDC_DEMO_STATUS}) {
            if (widgetOf(GetDlgItem(dialog, id)) == focus) found = GetDlgItem(dialog, id);
        }
        order.push_back(found);
    }
    const std::vector<HWND> expected = {
        GetDlgItem(dialog, IDC_DEMO_ADD),   GetDlgItem(dialog, IDC_DEMO_DRAW),
        GetDlgItem(dialog, IDC_DEMO_LIST),  GetDlgItem(dialog, IDC_DEMO_MESSAGE),
        GetDlgItem(dialog, IDC_DEMO_CLEAR), GetDlgItem(dialog, IDC_DEMO_EDIT)};
    EXPECT_EQ(order, expected);
}

// The LPARAM given to DialogBoxParamA arrives with WM_INITDIALOG and picks the case: 1 ends the
// dialog while it is still being set up, 2 ends it from a timer once events are running.
INT_PTR CALLBACK endingProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG && lParam == 1) EndDialog(dialog, 11);
    if (message == WM_INITDIALOG && lParam == 2)
        QTimer::singleShot(0, [dialog] { EndDialog(dialog, 42); });
    if (message == WM_PAINT) ++demoRecord().paints;
    return 0;
}

TEST(DialogBox, ReturnsWhatEndDialogWasGiven) {
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(IDD_DEMO), nullptr, endingProc, 1), 11);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(IDD_DEMO), nullptr, endingProc, 2), 42);
    // A name made of # and decimal digits stands for the numeric id of the template.
    EXPECT_EQ(DialogBoxParamA(nullptr, "#202", nullptr, endingProc, 1), 11);
}

TEST(DialogBox, UnknownTemplateGivesMinusOne) {
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(999), nullptr, DemoDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(nullptr, "no such name", nullptr, DemoDialogProc, 0), -1);
    // A # with no digits after it is no number, so it finds no template.
    EXPECT_EQ(DialogBoxParamA(nullptr, "#", nullptr, DemoDialogProc, 0), -1);
    EXPECT_EQ(platform::openDialogForTest(999, DemoDialogProc), nullptr);
    // The template exists here; the missing procedure alone makes the call fail.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(IDD_DEMO), nullptr, nullptr, 0), -1);
}

}  // namespace
