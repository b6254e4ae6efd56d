// The real dialog in this process on a private X server: the error box that a retrace raises is
// on the screen, text and all, within a few turns of the event loop after it is shown.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "engine/operator_tables.h"
#include "platform/test_seams.h"
#include "plot/curve_colour_seam.h"
#include "plot/function_registry.h"
#include "tests/platform/qt_end_to_end_x11.h"
#include "tests/platform/qt_xvfb_test_main.h"
#include "ui/main_dialog.h"
#include "ui/resource.h"
#include "ui/table_bounds.h"

namespace {

// The message box on the screen: the dialog's boxes are modal by hand (the dialog's input held
// off), not through Qt's modality, so Qt's list of modal widgets does not hold them.
QMessageBox* shownMessageBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

// A turn of the loop at least this often while a box is open, so that a box that is never
// painted is noticed rather than waited for.
constexpr int TICK_MS = 10;
constexpr int TURNS_ALLOWED = 10;
constexpr int TURNS_GIVEN_UP = 300;

// Whether the screen shows the box as the box paints itself.
bool boxIsOnScreen(e2e::XConnection* x, QWidget* box) {
    const QImage painted = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    const std::vector<unsigned long> screen =
        e2e::readPixels(x, at.x(), at.y(), painted.width(), painted.height());
    if (screen.size() != std::size_t(painted.width()) * std::size_t(painted.height())) return false;
    std::size_t same = 0;
    for (int row = 0; row < painted.height(); ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(painted.constScanLine(row));
        for (int column = 0; column < painted.width(); ++column)
            same +=
                (line[column] & 0xFFFFFF) == screen[std::size_t(row) * painted.width() + column];
    }
    return same * 100 >= screen.size() * 99;
}

// Counts, for every message box, the turns of the event loop from its showing until the
// screen shows it, then presses its OK.
class BoxWatcher {
  public:
    explicit BoxWatcher(e2e::XConnection* x) : x_(x) {
        tick_.setInterval(TICK_MS);
        QObject::connect(&tick_, &QTimer::timeout, [] {});
        tick_.start();
        connection_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                       &QAbstractEventDispatcher::aboutToBlock, [this] { turn(); });
    }
    ~BoxWatcher() { QObject::disconnect(connection_); }

    std::vector<int> turnsUntilShown;  // one per box

  private:
    e2e::XConnection* x_;
    QTimer tick_;
    QMetaObject::Connection connection_;
    QMessageBox* box_ = nullptr;
    int turns_ = 0;
    bool inTurn_ = false;

    void turn() {
        if (inTurn_) return;
        auto* box = shownMessageBox();
        if (box == nullptr || !box->isVisible()) return;
        inTurn_ = true;
        if (box != box_) {
            box_ = box;
            turns_ = 0;
        }
        ++turns_;
        const bool shown = boxIsOnScreen(x_, box);
        if (shown || turns_ >= TURNS_GIVEN_UP) {
            turnsUntilShown.push_back(shown ? turns_ : -1);
            box_ = nullptr;
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        }
        inTurn_ = false;
    }
};

TEST(UiMessageBoxPaint, ARetracesErrorBoxIsOnTheScreenAtOnce) {
    if (!e2e::noTestXServerReason().empty()) GTEST_SKIP() << e2e::noTestXServerReason();
    initTables();
    resetCurveColourSequence();
    g_tableBounds = DEFAULT_TABLE_BOUNDS;
    HWND dialog = platform::openDialogForTest(IDD_MAIN, MainDialogProc);
    ASSERT_NE(dialog, nullptr);
    std::unique_ptr<e2e::XConnection, void (*)(e2e::XConnection*)> x(
        e2e::connectX(e2e::testXServer().display()), e2e::disconnectX);
    ASSERT_NE(x, nullptr);
    QTest::qWait(200);
    BoxWatcher watcher(x.get());

    // A formula with an error, its curve and its derivative's shown: each trace ends in a box.
    platform::typeText(dialog, IDC_FORMULA, "sin(1,2)");
    platform::clickButton(dialog, IDC_ADD_AND_PLOT);
    platform::clickButton(dialog, IDC_DERIVATIVE_TOGGLE);
    ASSERT_EQ(watcher.turnsUntilShown.size(), 2u);
    // «Построить таблицу» retraces both without presenting, and each raises its box again.
    for (int i = 0; i < 3; ++i) platform::clickButton(dialog, IDC_BUILD_TABLE);
    ASSERT_EQ(watcher.turnsUntilShown.size(), 8u);
    for (std::size_t i = 0; i < watcher.turnsUntilShown.size(); ++i) {
        EXPECT_GE(watcher.turnsUntilShown[i], 1) << "box " << i << " never shown";
        EXPECT_LE(watcher.turnsUntilShown[i], TURNS_ALLOWED) << "box " << i;
    }

    platform::requestClose(dialog);
    releaseRegistry();
    platform::destroyDialogForTest(dialog);
}

}  // namespace
