// The mouse, timers, key filters, the clipboard, tooltips and the save dialog of the dialog
// services, under the offscreen Qt platform, with the demo dialog and a procedure that records
// what reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstring>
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

// One message as the procedure got it, its parameters still packed, so that each test unpacks only
// the part it checks. The tests act on the dialog through the platform helpers, let events run
// where delivery is queued, and then read these records back through receivedOf.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by the procedure and the tests, in order of arrival. It has to be global because a dialog
// procedure is a plain function with nowhere to keep a pointer to the fixture.
std::vector<Received> g_received;
SHORT g_controlInHook = 0;

// Limits the record to the mouse, capture and timer messages that the tests count. Painting,
// commands and the rest still reach the demo's procedure but leave no entry.
bool recorded(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEWHEEL:
        case WM_MOUSELEAVE:
        case WM_CAPTURECHANGED:
        case WM_TIMER:
            return true;
        default:
            return false;
    }
}

// Records first and forwards afterwards, so a message is already listed when the demo's handling
// of it sends further ones. The demo's own result is returned, which leaves the dialog's behaviour
// unchanged.
INT_PTR CALLBACK recordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (recorded(message)) g_received.push_back({message, wParam, lParam});
    return DemoDialogProc(dialog, message, wParam, lParam);
}

// Gives a copy in order of arrival, so front() is the earliest and back() the latest. The copy
// does not grow with later messages: a test that waits for more has to call this again.
std::vector<Received> receivedOf(UINT message) {
    std::vector<Received> out;
    for (const Received& r : g_received) {
        if (r.message == message) out.push_back(r);
    }
    return out;
}

// Opens a fresh demo dialog for each test and starts it with an empty record. Tests may therefore
// count messages from zero, but within one test the counts add up until g_received is cleared.
class DialogInput : public testing::Test {
  protected:
    HWND dialog = nullptr;
    HWND frame = nullptr;

    void SetUp() override {
        demoRecord() = DemoRecord{};
        g_received.clear();
        // Answers every message box with OK at once. A test that presses a button which opens one
        // would otherwise have no user to close it.
        platform::setMessageBoxHook([](const platform::RecordedMessageBox&) { return IDOK; });
        dialog = platform::openDialogForTest(IDD_DEMO, recordingProc);
        ASSERT_NE(dialog, nullptr);
        frame = GetDlgItem(dialog, IDC_DEMO_FRAME);
        platform::processEvents();
        // Opening the dialog and running its first events can itself produce recorded messages.
        // They are dropped here so that the exact counts in the tests cover only what the test
        // did.
        g_received.clear();
    }
    void TearDown() override {
        // The dialog goes before the hook does, so a message box raised while it closes is still
        // answered.
        platform::destroyDialogForTest(dialog);
        platform::setMessageBoxHook({});
    }

    // (x, y) of the frame in the dialog's client area.
    POINT inDialog(int x, int y) {
        // The mouse helpers take places within the frame, while the dialog receives them in its
        // own client coordinates. The two have different origins, so the point goes through screen
        // coordinates, the system they share.
        POINT p{x, y};
        ClientToScreen(frame, &p);
        ScreenToClient(dialog, &p);
        return p;
    }
};

TEST_F(DialogInput, TheFramePassesMovesPressesAndReleasesToTheDialog) {
    platform::moveMouse(dialog, IDC_DEMO_FRAME, 30, 40);
    platform::pressMouse(dialog, IDC_DEMO_FRAME, 30, 40);
    platform::moveMouse(dialog, IDC_DEMO_FRAME, 50, 45);
    platform::releaseMouse(dialog, IDC_DEMO_FRAME, 50, 45);
    platform::processEvents();
    const POINT start = inDialog(30, 40);
    const POINT end = inDialog(50, 45);
    const std::vector<Received> moves = receivedOf(WM_MOUSEMOVE);
    // At least two, since the platform may add moves of its own. That is why only the first and
    // the last are examined: the first was made before the press and the last while the button was
    // held.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(GET_X_LPARAM(moves.front().lParam), start.x);
    EXPECT_EQ(GET_Y_LPARAM(moves.front().lParam), start.y);
    EXPECT_EQ(moves.front().wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), end.x);
    EXPECT_EQ(moves.back().wParam & MK_LBUTTON, WPARAM(MK_LBUTTON));  // dragged
    const std::vector<Received> down = receivedOf(WM_LBUTTONDOWN);
    const std::vector<Received> up = receivedOf(WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    // The press is checked by its x and the release by its y. The two places differ in both, 30
    // against 50 and 40 against 45, so a release reported at the place of the press would fail.
    EXPECT_EQ(GET_X_LPARAM(down[0].lParam), start.x);
    EXPECT_EQ(GET_Y_LPARAM(up[0].lParam), end.y);
    // A button takes its own clicks.
    g_received.clear();
    platform::clickButton(dialog, IDC_DEMO_DRAW);
    EXPECT_TRUE(receivedOf(WM_LBUTTONDOWN).empty());
}

// Three turns are made and two messages expected. The wheel message packs the signed turn in the
// high word of wParam and the held keys in the low word, so -240 must come back as -2 * 120 and
// not as a large positive number.
TEST_F(DialogInput, AWheelNotchIsOneWheelDeltaAtTheScreenPlace) {
    platform::turnWheel(dialog, IDC_DEMO_FRAME, 100, 60, 120, Qt::ControlModifier);
    platform::turnWheel(dialog, IDC_DEMO_FRAME, 100, 60, -240);
    platform::turnWheel(dialog, IDC_DEMO_FRAME, 100, 60, 0);  // a sideways turn: nothing
    const std::vector<Received> turns = receivedOf(WM_MOUSEWHEEL);
    ASSERT_EQ(turns.size(), 2u);
    // Unlike the button and move messages, a wheel message carries screen coordinates, so the
    // point is converted once and not brought back to the dialog with inDialog.
    POINT onScreen{100, 60};
    ClientToScreen(frame, &onScreen);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(turns[0].wParam), WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(turns[0].wParam), MK_CONTROL);
    EXPECT_EQ(GET_X_LPARAM(turns[0].lParam), onScreen.x);
    EXPECT_EQ(GET_Y_LPARAM(turns[0].lParam), onScreen.y);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(turns[1].wParam), -2 * WHEEL_DELTA);
}

// SetCapture returns the previous holder, which is null at first and then the dialog itself.
// Taking the capture again for the same window sends nothing, because no window has lost it.
TEST_F(DialogInput, CaptureChangesAreReportedToTheWindowThatLosesIt) {
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetCapture(dialog), nullptr);
    EXPECT_EQ(GetCapture(), dialog);
    EXPECT_EQ(SetCapture(dialog), dialog);
    EXPECT_TRUE(receivedOf(WM_CAPTURECHANGED).empty());
    EXPECT_EQ(ReleaseCapture(), TRUE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(receivedOf(WM_CAPTURECHANGED).size(), 1u);
    // A message box takes the mouse, as the platform's do.
    SetCapture(dialog);
    platform::clickButton(dialog, IDC_DEMO_MESSAGE);
    EXPECT_EQ(GetCapture(), nullptr);
    // The record was not cleared, so this is the one loss from ReleaseCapture plus the one caused
    // by the message box.
    EXPECT_EQ(receivedOf(WM_CAPTURECHANGED).size(), 2u);
}

// A request made with TrackMouseEvent is used up by the leave it reports. Two leave events after
// one request therefore give one message, and another request is needed before the next.
TEST_F(DialogInput, LeaveIsSentOnceAfterTrackMouseEvent) {
    QEvent leave(QEvent::Leave);
    // sendEvent delivers before it returns, so the record can be read straight away without
    // running the event loop.
    QApplication::sendEvent(widgetOf(dialog), &leave);
    EXPECT_TRUE(receivedOf(WM_MOUSELEAVE).empty());  // not asked for
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, dialog, 0};
    EXPECT_EQ(TrackMouseEvent(&track), TRUE);
    QApplication::sendEvent(widgetOf(dialog), &leave);
    QApplication::sendEvent(widgetOf(dialog), &leave);
    EXPECT_EQ(receivedOf(WM_MOUSELEAVE).size(), 1u);
    // Onto a control, which is another window, also leaves the dialog.
    TrackMouseEvent(&track);
    // No leave event is sent to the dialog this time: the pointer's entry into the button is
    // enough to use up the second request, which raises the total from 1 to 2.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widgetOf(GetDlgItem(dialog, IDC_DEMO_ADD)), &enter);
    EXPECT_EQ(receivedOf(WM_MOUSELEAVE).size(), 2u);
    // The size field is 0 instead of the size of the structure, and the call must refuse such a
    // request.
    TRACKMOUSEEVENT bad{0, TME_LEAVE, dialog, 0};
    EXPECT_EQ(TrackMouseEvent(&bad), FALSE);
}

TEST_F(DialogInput, TimersSendTheirIdUntilKilled) {
    EXPECT_EQ(SetTimer(dialog, 7, 0, nullptr), UINT_PTR(7));  // raised to USER_TIMER_MINIMUM
    QElapsedTimer clock;
    // Runs events until two ticks have come. The five-second limit turns a timer that never fires
    // into a failed test instead of an endless loop.
    clock.start();
    while (receivedOf(WM_TIMER).size() < 2 && clock.elapsed() < 5000) platform::processEvents();
    ASSERT_GE(receivedOf(WM_TIMER).size(), 2u);
    EXPECT_EQ(receivedOf(WM_TIMER)[0].wParam, WPARAM(7));
    // Two ticks at the 10 ms minimum take about 20 ms. Two are allowed off, since the clock starts
    // slightly after the timer and counts whole milliseconds, so 18 ms is enough. A period really
    // left at 0 would finish sooner.
    EXPECT_GE(clock.elapsed(), 2 * USER_TIMER_MINIMUM - 2);
    EXPECT_EQ(KillTimer(dialog, 7), TRUE);
    // The second call finds no timer with this id left, which the result has to show.
    EXPECT_EQ(KillTimer(dialog, 7), FALSE);
    g_received.clear();
    // Five of the minimum periods, long enough for a timer that was still running to be noticed.
    QTest::qWait(50);
    EXPECT_TRUE(receivedOf(WM_TIMER).empty());
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), UINT_PTR(0));  // no thread timers
}

// Messages are copied here because the hook only receives a pointer to one, which need not stay
// valid after the hook returns.
std::vector<MSG> g_filtered;
// The handle of keepCtrlEqual itself, which it hands to CallNextHookEx. The test sets it before
// any key is pressed.
HHOOK g_first = nullptr;
// Notes every dialog key message and keeps Ctrl with the equals key by returning 1; a result other
// than zero means the message goes no further. GetKeyState is negative while a key is down. Only
// the press is kept, so the matching release passes on. With another code lParam is not read, as
// it need not point to a message.
LRESULT CALLBACK keepCtrlEqual(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX) {
        g_filtered.push_back(*m);
        // Overwritten by each message, so after the keys have been sent it holds the Ctrl state
        // seen at the last one.
        g_controlInHook = GetKeyState(VK_CONTROL);
        if (m->message == WM_KEYDOWN && m->wParam == VK_OEM_PLUS && GetKeyState(VK_CONTROL) < 0)
            return 1;
    }
    return CallNextHookEx(g_first, code, wParam, lParam);
}
int g_laterCalls = 0;
// Counts and always passes on, so the hook installed before it gets to see the same message.
LRESULT CALLBACK countCalls(int code, WPARAM wParam, LPARAM lParam) {
    ++g_laterCalls;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(DialogInput, MessageFiltersSeeEveryKeyFirstAndMayKeepIt) {
    g_filtered.clear();
    g_laterCalls = 0;
    g_first = SetWindowsHookExA(WH_MSGFILTER, keepCtrlEqual, nullptr, GetCurrentThreadId());
    HHOOK later = SetWindowsHookExA(WH_MSGFILTER, countCalls, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_first, nullptr);
    // Only the message filter type is supported; another type gives a null handle and installs
    // nothing.
    EXPECT_EQ(SetWindowsHookExA(2 /* WH_KEYBOARD */, keepCtrlEqual, nullptr, 1), nullptr);
    auto* edit = qobject_cast<QLineEdit*>(widgetOf(GetDlgItem(dialog, IDC_DEMO_EDIT)));
    // Key messages go to the control with the focus, and the checks below expect the edit field as
    // their window.
    edit->setFocus();
    platform::pressKeyWith(dialog, Qt::Key_Equal, Qt::ControlModifier);
    platform::pressKeyWith(dialog, Qt::Key_A, Qt::NoModifier);
    // The latest hook first; it passes each key on to the earlier one.
    EXPECT_EQ(g_laterCalls, int(g_filtered.size()));
    // The order left is equals down, equals up, A down, A up, which the indices below rely on. The
    // kept press is among them because the hook records a message before it decides.
    std::vector<MSG> keys;  // the Ctrl key's own messages left out
    for (const MSG& m : g_filtered) {
        if (m.wParam != VK_CONTROL) keys.push_back(m);
    }
    ASSERT_EQ(keys.size(), 4u);  // two presses, two releases
    EXPECT_EQ(keys[0].hwnd, GetDlgItem(dialog, IDC_DEMO_EDIT));
    EXPECT_EQ(keys[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(keys[0].wParam, WPARAM(VK_OEM_PLUS));
    EXPECT_EQ(keys[1].message, UINT(WM_KEYUP));
    EXPECT_EQ(keys[2].wParam, WPARAM('A'));
    EXPECT_LT(g_controlInHook, 0 + 1);             // released by the last key: 0
    EXPECT_EQ(edit->text(), QStringLiteral("a"));  // the kept key never reached the field
    EXPECT_EQ(UnhookWindowsHookEx(later), TRUE);
    EXPECT_EQ(UnhookWindowsHookEx(later), FALSE);
    EXPECT_EQ(UnhookWindowsHookEx(g_first), TRUE);
    // The reverse of GetDlgItem: from a window back to its id. The dialog is no control and gives
    // 0.
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, IDC_DEMO_EDIT)), IDC_DEMO_EDIT);
    EXPECT_EQ(GetDlgCtrlID(dialog), 0);
}

// A DIB of `rows` (each a string of pixels 'r', 'g', 'b' or 'w'), `bits` a pixel.
std::vector<unsigned char> dibOf(const std::vector<std::string>& rows, int bits, bool bottomUp) {
    // The width is taken from the first row, so there must be at least one row and all rows must
    // be equally long.
    const int width = int(rows[0].size());
    const int height = int(rows.size());
    // Each row of a DIB is padded to a multiple of four bytes. Four pixels of 24 bits are 96 bits,
    // and (96 + 31) / 32 = 3 words, or 12 bytes. Five pixels would take 16 bytes, though their
    // colours fill only 15.
    const std::size_t stride = std::size_t((width * bits + 31) / 32) * 4;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    // The sign of the height tells the reader the row order: positive means the bottom row is
    // stored first, negative the top row.
    h.biHeight = bottomUp ? height : -height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bits);
    h.biCompression = BI_RGB;
    std::vector<unsigned char> dib(sizeof h + stride * std::size_t(height));
    std::memcpy(dib.data(), &h, sizeof h);
    for (int y = 0; y < height; ++y) {
        // With three rows stored bottom up, row 0 of the picture goes to stored row 2. Stored top
        // down, it stays at 0.
        unsigned char* p =
            dib.data() + sizeof h + std::size_t(bottomUp ? height - 1 - y : y) * stride;
        for (char c : rows[std::size_t(y)]) {
            // The bytes of a pixel are blue, green, red. White sets all three. The fourth byte of
            // a 32-bit pixel and any row padding keep the zeros the vector was created with.
            p[0] = c == 'b' || c == 'w' ? 255 : 0;
            p[1] = c == 'g' || c == 'w' ? 255 : 0;
            p[2] = c == 'r' || c == 'w' ? 255 : 0;
            p += bits / 8;
        }
    }
    return dib;
}

// Hands the clipboard a block holding `bytes`, as a program does, and frees it where the
// clipboard refuses it: a refused block stays the program's.
HANDLE SetClipboardBlock(UINT format, const void* bytes, std::size_t size) {
    // Clipboard data has to be a movable block, so it has no fixed address and is written through
    // GlobalLock.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void* inside = GlobalLock(block);
    EXPECT_NE(inside, nullptr);
    if (inside != nullptr) std::memcpy(inside, bytes, size);
    // GlobalUnlock returns FALSE when the last lock is released, so here FALSE means success.
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // no lock is left
    // Once accepted, the block belongs to the clipboard and must not be freed or written by the
    // program. A null result means it was refused.
    const HANDLE taken = SetClipboardData(format, block);
    if (taken == nullptr) {
        EXPECT_EQ(GlobalFree(block), nullptr);  // still there to be freed
    }
    return taken;
}

TEST_F(DialogInput, TheClipboardTakesADibAsAnImageAndTextAsText) {
    // The picture is uneven on purpose, so that a mistake in reading it shows. Turned upside down,
    // pixel (1, 0) would be red instead of green; with red and blue swapped, pixel (0, 0) would be
    // blue.
    const std::vector<std::string> rows = {"rgbw", "wbgr", "rrrr"};
    // Both depths and both row orders must give the same image, so the checks inside do not depend
    // on the loop variables.
    for (int bits : {24, 32}) {
        for (bool bottomUp : {true, false}) {
            const std::vector<unsigned char> dib = dibOf(rows, bits, bottomUp);
            ASSERT_EQ(OpenClipboard(dialog), TRUE);
            EXPECT_EQ(OpenClipboard(dialog), FALSE);  // open already
            EXPECT_EQ(EmptyClipboard(), TRUE);
            EXPECT_NE(SetClipboardBlock(CF_DIB, dib.data(), dib.size()), nullptr);
            EXPECT_EQ(CloseClipboard(), TRUE);
            // Read back through Qt and not through the clipboard calls under test, which shows
            // what other programs would be given.
            const QImage image = QGuiApplication::clipboard()->image();
            ASSERT_EQ(image.size(), QSize(4, 3)) << bits << bottomUp;
            EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u) << bits << bottomUp;
            EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
            EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
            EXPECT_EQ(image.pixel(3, 2) & 0xFFFFFF, 0xFF0000u);
        }
    }
    const std::string text = cp1251(u8"1.500000\t-2.000000 ж").c_str();
    OpenClipboard(dialog);
    EmptyClipboard();
    // The size includes the closing zero, which marks the end of CF_TEXT data.
    EXPECT_NE(SetClipboardBlock(CF_TEXT, text.c_str(), text.size() + 1), nullptr);
    CloseClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(u8"1.500000\t-2.000000 ж"));
    // Not open, or a block that is no DIB: refused.
    EXPECT_EQ(SetClipboardBlock(CF_TEXT, "x", 2), nullptr);
    OpenClipboard(dialog);
    EmptyClipboard();
    // Eight bytes cannot hold even the 40-byte header of a DIB.
    const unsigned char junk[8] = {};
    EXPECT_EQ(SetClipboardBlock(CF_DIB, junk, sizeof junk), nullptr);
    CloseClipboard();
    EXPECT_EQ(CloseClipboard(), FALSE);
}

TEST_F(DialogInput, ATrackingTooltipShowsItsTextWhereItIsPlaced) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    EXPECT_EQ(InitCommonControlsEx(&controls), TRUE);
    HWND tip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    // The tool structure points into this string, so it has to live and stay unchanged for as long
    // as messages carry the structure.
    std::string text = cp1251(u8"x = 1\nF(x) = Ошибка").c_str();
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The flags say that uId holds a window handle, that the program itself shows and moves the
    // tooltip, and that it is placed exactly at the coordinates given.
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(frame);
    tool.lpszText = text.data();
    EXPECT_EQ(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)), TRUE);
    EXPECT_FALSE(platform::shownTooltip(tip).visible);
    // The place is set before the tooltip is activated, so it comes up there at once.
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 200));
    SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    platform::ShownTooltip shown = platform::shownTooltip(tip);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.text, cp1251(u8"x = 1 F(x) = Ошибка").c_str());  // one line without a width
    EXPECT_EQ(shown.x, 300);
    EXPECT_EQ(shown.y, 200);
    // The message returns the earlier width, and -1 means none was set. From now on the line break
    // in the text is kept, as the next check shows.
    EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 400), -1);
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(platform::shownTooltip(tip).text, text);
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(310, 205));
    EXPECT_EQ(platform::shownTooltip(tip).x, 310);
    // Placed beside a pointer at the screen's corner, it is moved back to be read whole.
    const QSize screen = QGuiApplication::primaryScreen()->size() *
                         QGuiApplication::primaryScreen()->devicePixelRatio();
    // Three pixels from the right edge and two from the bottom, too little for the text. On a
    // screen 800 wide, a tooltip 100 wide would have to start at 700 and not at 797.
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.width() - 3, screen.height() - 2));
    shown = platform::shownTooltip(tip);
    EXPECT_GT(shown.width, 0);
    EXPECT_EQ(shown.x + shown.width, screen.width());
    EXPECT_EQ(shown.y + shown.height, screen.height());
    SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    EXPECT_FALSE(platform::shownTooltip(tip).visible);
    EXPECT_EQ(DestroyWindow(tip), TRUE);
    // A destroyed tooltip's handle is no longer accepted.
    EXPECT_EQ(DestroyWindow(tip), FALSE);
    EXPECT_EQ(
        CreateWindowExA(0, "Button", nullptr, 0, 0, 0, 1, 1, dialog, nullptr, nullptr, nullptr),
        nullptr);  // only tooltips are made by the program
}

// Answers the save dialog that opens next: checks its texts, types `name`, picks filter
// `filter` (0-based) and accepts it, or cancels it when `name` is empty.
void answerSaveDialog(const QString& name, int filter, QStringList* labels) {
    // Asked again until the dialog is up: it may take more than one turn of its loop to come.
    auto* poll = new QTimer;
    // Captured by value, because this function returns before the timer first fires. `labels` is
    // only a pointer, so the caller's list must outlive the dialog.
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        // Stopped before anything else so that the dialog is answered once. The timer is deleted
        // later because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        // The order is title, accept button, then the filters, and the test compares the list as a
        // whole.
        labels->append(dialog->windowTitle());
        labels->append(dialog->labelText(QFileDialog::Accept));
        labels->append(dialog->nameFilters());
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(dialog->nameFilters()[filter]);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field == nullptr) return;
        field->setText(name);
        // As the dialog's own button does; a key would go to the name's completion list.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The save call does not return until its dialog closes, so the answer has to be arranged
    // before that call is made.
    poll->start(10);
}

TEST_F(DialogInput, TheSaveDialogGivesThePathWithTheChosenTypesExtension) {
    const QString folder = QDir::tempPath();
    // Used both ways: it goes in with the offered name and comes back with the chosen path.
    std::vector<WCHAR> path(512, L'\0');
    std::wcscpy(path.data(), L"vertlan-offered.png");
    // Kept in a variable because the request holds only a pointer to its characters.
    const std::wstring folderWide = folder.toStdWString();
    // No title of its own: the platform's.
    OPENFILENAMEW request{.lStructSize = sizeof(OPENFILENAMEW),
                          .hwndOwner = dialog,
                          .hInstance = nullptr,
                          .lpstrFilter = L"Рисунок PNG (*.png)\0*.png\0Рисунок PPM\0*.ppm\0",
                          .lpstrCustomFilter = nullptr,
                          .nMaxCustFilter = 0,
                          .nFilterIndex = 1,
                          .lpstrFile = path.data(),
                          .nMaxFile = DWORD(path.size()),
                          .lpstrFileTitle = nullptr,
                          .nMaxFileTitle = 0,
                          .lpstrInitialDir = folderWide.c_str(),
                          .lpstrTitle = nullptr,
                          .Flags = OFN_OVERWRITEPROMPT,
                          .nFileOffset = 0,
                          .nFileExtension = 0,
                          .lpstrDefExt = L"png",
                          .lCustData = 0,
                          .lpfnHook = nullptr,
                          .lpTemplateName = nullptr,
                          .pvReserved = nullptr,
                          .dwReserved = 0,
                          .FlagsEx = 0};
    QStringList labels;
    // The name is typed without an extension and the second filter is picked, so the path must end
    // in .ppm although the default extension is png.
    answerSaveDialog(folder + QStringLiteral("/vertlan-save-test"), 1, &labels);
    ASSERT_EQ(GetSaveFileNameW(&request), TRUE);
    EXPECT_EQ(labels,
              (QStringList{QString::fromUtf8(u8"Сохранить как"), QString::fromUtf8(u8"Сохранить"),
                           QString::fromUtf8(u8"Рисунок PNG (*.png)"),
                           QString::fromUtf8(u8"Рисунок PPM (*.ppm)")}));
    const QString chosen = QString::fromWCharArray(path.data());
    EXPECT_EQ(chosen, folder + QStringLiteral("/vertlan-save-test.ppm"));
    // The answer counts filters from 0 and the structure from 1, so index 1 comes back as 2.
    EXPECT_EQ(request.nFilterIndex, 2u);
    // Both offsets count characters from the start of the path. For /tmp/vertlan-save-test.ppm the
    // name starts at 5 and the extension, after the dot, at 23.
    EXPECT_EQ(QString::fromWCharArray(path.data() + request.nFileOffset),
              QStringLiteral("vertlan-save-test.ppm"));
    EXPECT_EQ(QString::fromWCharArray(path.data() + request.nFileExtension), QStringLiteral("ppm"));
    labels.clear();
    answerSaveDialog(QString(), 0, &labels);
    EXPECT_EQ(GetSaveFileNameW(&request), FALSE);  // cancelled
    // Shows that the dialog did open and was cancelled, and that the call did not fail before
    // that.
    EXPECT_FALSE(labels.isEmpty());
    request.nMaxFile = 4;  // no room for the path chosen
    answerSaveDialog(folder + QStringLiteral("/long-name.png"), 0, &labels);
    EXPECT_EQ(GetSaveFileNameW(&request), FALSE);
    // No answer is arranged for this call: a wrong structure size has to be refused before a
    // dialog opens.
    request.lStructSize = 12;
    EXPECT_EQ(GetSaveFileNameW(&request), FALSE);
}

}  // namespace
