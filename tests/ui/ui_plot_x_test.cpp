// The plot frame's own actions on the real dialog in this process, on a private X server, driven
// with real X events (xdotool): the tooltip under the pointer, on the screen and with the
// documented texts, leaving the engine and the fields as they were; the context menu with its
// three items; «Копировать рисунок» read back from the clipboard by another X client (xclip);
// «Сохранить рисунок…» through the real file dialog, and a save that fails; a wheel notch and a
// drag, whose fields and picture are those the bounds button gives.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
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

constexpr int DEADLINE_MS = 15000;
// The plot's pixel that stands for x = 0, y = 0 with the bounds -10..10.
constexpr int CENTRE_X = 250;
constexpr int CENTRE_Y = 182;

#define RU(utf8) std::string(cp1251(utf8).c_str())

// Runs the event loop until `done` holds, or the deadline passes.
bool loopUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > DEADLINE_MS) return false;
        QTest::qWait(10);
    }
    return true;
}

// Another program against the test's server, waited for while this process keeps answering
// the X server (the clipboard's owner must, for xclip to get its data).
int runAlongside(const std::vector<std::string>& args, const std::string& output = "") {
    pid_t pid = e2e::testXServer().spawn(args, output);
    if (pid <= 0) return -1;
    int status = 0;
    loopUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `action` on the next popup or modal window that opens, from inside its own loop.
void whenOpen(const std::function<bool()>& isOpen, const std::function<void()>& action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (!isOpen()) return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(10);
}

// A message box on the screen: the dialog's boxes are modal by the dialog's own hand, not Qt's.
QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

// Chooses item `index` of an open menu as the keyboard does: a triggered action alone would not
// end the menu's loop.
void choose(QMenu* menu, int index) {
    menu->setActiveAction(menu->actions()[index]);
    QTest::keyClick(menu, Qt::Key_Return);
}

class UiPlotOnX : public testing::Test {
  protected:
    HWND dialog = nullptr;
    HWND plotFrame = nullptr;
    std::unique_ptr<e2e::XConnection, void (*)(e2e::XConnection*)> x{nullptr, e2e::disconnectX};
    std::vector<platform::RecordedMessageBox> boxes;

    void SetUp() override {
        if (!e2e::noTestXServerReason().empty()) GTEST_SKIP() << e2e::noTestXServerReason();
        for (const char* tool : {"xdotool", "xclip"}) {
            if (std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) != 0)
                GTEST_SKIP() << tool << " is not installed";
        }
        initTables();
        resetCurveColourSequence();
        g_tableBounds = DEFAULT_TABLE_BOUNDS;
        dialog = platform::openDialogForTest(IDD_MAIN, MainDialogProc);
        ASSERT_NE(dialog, nullptr);
        plotFrame = GetDlgItem(dialog, IDC_PLOT);
        x.reset(e2e::connectX(e2e::testXServer().display()));
        ASSERT_NE(x, nullptr);
        QTest::qWait(200);
    }
    void TearDown() override {
        if (dialog == nullptr) return;
        platform::requestClose(dialog);
        releaseRegistry();
        platform::destroyDialogForTest(dialog);
    }

    POINT onScreen(int px, int py) {
        POINT p{px, py};
        ClientToScreen(plotFrame, &p);
        return p;
    }
    void xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        ASSERT_EQ(runAlongside(args), 0);
    }
    void pointerTo(int px, int py) {
        const POINT p = onScreen(px, py);
        xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)});
    }
    void add(const std::string& formula) {
        platform::typeText(dialog, IDC_FORMULA, formula);
        platform::clickButton(dialog, IDC_ADD_AND_PLOT);
    }

    // The tooltip's window, when one shows.
    static QLabel* shownTip() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (label != nullptr && (w->windowFlags() & Qt::ToolTip) && w->isVisible())
                return label;
        }
        return nullptr;
    }

    // Whether the screen shows `widget` as it paints itself.
    bool onTheScreen(QWidget* widget) {
        const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = widget->mapToGlobal(QPoint(0, 0));
        const std::vector<unsigned long> screen =
            e2e::readPixels(x.get(), at.x(), at.y(), painted.width(), painted.height());
        if (screen.size() != std::size_t(painted.width()) * std::size_t(painted.height()))
            return false;
        for (int row = 0; row < painted.height(); ++row) {
            for (int column = 0; column < painted.width(); ++column) {
                if ((painted.pixel(column, row) & 0xFFFFFF) !=
                    screen[std::size_t(row) * painted.width() + column])
                    return false;
            }
        }
        return true;
    }

    // Right-clicks the plot at (px, py) and, inside the menu's loop, runs `chooser` on it.
    void withPlotMenu(int px, int py, const std::function<void(QMenu*)>& chooser) {
        whenOpen([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                 [=] { chooser(qobject_cast<QMenu*>(QApplication::activePopupWidget())); });
        pointerTo(px, py);
        xdotool({"click", "3"});
        loopUntil([] { return QApplication::activePopupWidget() == nullptr; });
    }

    TableBounds fields() {
        return TableBounds{std::stoi(platform::controlText(dialog, IDC_X1)),
                           std::stoi(platform::controlText(dialog, IDC_X2)),
                           std::stoi(platform::controlText(dialog, IDC_Y1)),
                           std::stoi(platform::controlText(dialog, IDC_Y2))};
    }

    // The plot the bounds button gives for `bounds` after the same curves, added afresh.
    platform::ShownPixels byTheButton(const std::vector<std::string>& formulas,
                                      const TableBounds& bounds) {
        while (g_registry.count > 0) {
            platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
            platform::clickButton(dialog, IDC_DELETE_FUNCTION);
        }
        resetCurveColourSequence();
        for (const std::string& f : formulas) add(f);
        platform::typeText(dialog, IDC_X1, std::to_string(bounds.X1));
        platform::typeText(dialog, IDC_X2, std::to_string(bounds.X2));
        platform::typeText(dialog, IDC_Y1, std::to_string(bounds.Y1));
        platform::typeText(dialog, IDC_Y2, std::to_string(bounds.Y2));
        platform::clickButton(dialog, IDC_BUILD_TABLE);
        return platform::shownPixels(plotFrame);
    }
};

std::uint32_t colorrefOf(QRgb p) {
    return std::uint32_t(qRed(p)) | (std::uint32_t(qGreen(p)) << 8) |
           (std::uint32_t(qBlue(p)) << 16);
}

// How many pixels of `image` differ from the plot's.
int differingPixels(const QImage& image, const platform::ShownPixels& plot) {
    if (image.width() != plot.width || image.height() != plot.height) return -1;
    int differing = 0;
    for (int row = 0; row < plot.height; ++row) {
        for (int column = 0; column < plot.width; ++column)
            differing += colorrefOf(image.pixel(column, row)) != plot.at(column, row);
    }
    return differing;
}

TEST_F(UiPlotOnX, TheTooltipFollowsThePointerAndLeavesEverythingAsItWas) {
    add("x*2");
    std::strcpy(g_varValueText, "marker");
    std::strcpy(g_errorText, "left by an earlier evaluation");
    const std::string fieldsBefore =
        platform::controlText(dialog, IDC_X1) + platform::controlText(dialog, IDC_X_VALUE);
    pointerTo(100, 91);  // x = -6, y = 5
    ASSERT_TRUE(loopUntil([] { return shownTip() != nullptr; })) << "no tooltip";
    EXPECT_EQ(platform::shownTooltips().back().text,
              "x = -6.000000\ny = 5.000000\nF(x) = -12.000000");
    EXPECT_TRUE(loopUntil([&] { return onTheScreen(shownTip()); })) << "tip not on the screen";
    pointerTo(375, 273);  // x = 5, y = -5
    EXPECT_TRUE(loopUntil([] {
        return platform::shownTooltips().back().text ==
               "x = 5.000000\ny = -5.000000\nF(x) = 10.000000";
    }));
    EXPECT_STREQ(g_varValueText, "marker");
    EXPECT_STREQ(g_errorText, "left by an earlier evaluation");
    EXPECT_EQ(platform::controlText(dialog, IDC_X1) + platform::controlText(dialog, IDC_X_VALUE),
              fieldsBefore);
    EXPECT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), 0);
    pointerTo(-30, 20);  // off the plot, over the dialog
    EXPECT_TRUE(loopUntil([] { return shownTip() == nullptr; })) << "the tip stayed";
}

TEST_F(UiPlotOnX, TheMenuHasItsThreeItemsAndCopiesThePictureForOtherPrograms) {
    add("3-x");
    std::vector<std::pair<QString, bool>> items;
    withPlotMenu(40, 40, [&](QMenu* menu) {
        for (QAction* a : menu->actions()) items.emplace_back(a->text(), a->isEnabled());
        menu->close();
    });
    const std::vector<std::pair<QString, bool>> expected = {
        {QString::fromUtf8(u8"Копировать рисунок"), true},
        {QString::fromUtf8(u8"Сохранить рисунок…"), true},
        {QString::fromUtf8(u8"Копировать координаты"), true}};
    EXPECT_EQ(items, expected);
    withPlotMenu(40, 40, [](QMenu* menu) { choose(menu, 0); });
    const std::string copied = (std::filesystem::temp_directory_path() /
                                ("vertlan-x-clip-" + std::to_string(getpid()) + ".png"))
                                   .string();
    ASSERT_EQ(runAlongside({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}, copied),
              0);
    QImage image(QString::fromStdString(copied));
    std::filesystem::remove(copied);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(differingPixels(image, platform::shownPixels(plotFrame)), 0);
    // «Копировать координаты» for the point the menu was opened at.
    withPlotMenu(CENTRE_X, CENTRE_Y, [](QMenu* menu) { choose(menu, 2); });
    const std::string text = copied + ".txt";
    ASSERT_EQ(runAlongside({"xclip", "-selection", "clipboard", "-o"}, text), 0);
    std::FILE* in = std::fopen(text.c_str(), "r");
    char read[64] = {};
    if (in != nullptr) {
        if (std::fgets(read, sizeof read, in) == nullptr) read[0] = '\0';
        std::fclose(in);
    }
    std::filesystem::remove(text);
    EXPECT_STREQ(read, "0.000000\t0.000000");
}

QFileDialog* openFileDialog() {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return d != nullptr && d->isVisible() ? d : nullptr;
}

// Saves through the real file dialog, the path typed into it as a user types it. Without a
// window manager the keyboard follows the pointer, so the pointer goes onto the dialog first.
QLineEdit* nameField() {
    QFileDialog* d = openFileDialog();
    return d != nullptr ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
}

void saveThroughTheDialog(const std::string& path) {
    whenOpen(
        [] { return openFileDialog() != nullptr; },
        [path] {
            const QPoint centre = openFileDialog()->geometry().center();
            e2e::testXServer().spawn(
                {"xdotool", "mousemove", std::to_string(centre.x()), std::to_string(centre.y())});
            whenOpen(
                [] { return openFileDialog() != nullptr && openFileDialog()->isActiveWindow(); },
                [path] {
                    // The name field has the focus; what it offers is replaced.
                    e2e::testXServer().spawn(
                        {"xdotool", "key", "ctrl+a", "type", "--delay", "10", path});
                    whenOpen(
                        [path] {
                            return nameField() != nullptr &&
                                   nameField()->text().toStdString() == path;
                        },
                        [] {
                            // The name's completion list would take the key.
                            if (QWidget* list = QApplication::activePopupWidget()) list->hide();
                            e2e::testXServer().spawn({"xdotool", "key", "Return"});
                        });
                });
        });
}

TEST_F(UiPlotOnX, SaveWritesThePlotAndAFailingSaveSaysSoAndLeavesNothing) {
    add("x/2");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vertlan-x-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "plot.png").string();
    saveThroughTheDialog(path);
    withPlotMenu(60, 60, [](QMenu* menu) { choose(menu, 1); });
    ASSERT_TRUE(loopUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull()) << "nothing saved at " << path;
    EXPECT_EQ(differingPixels(saved, platform::shownPixels(plotFrame)), 0);

    // A folder nothing can be written in: read-only, and for root, who may write in any
    // folder, a "folder" that is a file.
    const std::filesystem::path readOnly = folder / "read-only";
    if (geteuid() == 0) {
        std::fclose(std::fopen(readOnly.string().c_str(), "w"));
    } else {
        std::filesystem::create_directories(readOnly);
        std::filesystem::permissions(
            readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    const std::string failing = (readOnly / "vertlan-plot.png").string();
    QString boxText;
    whenOpen([] { return shownBox() != nullptr; },
             [&boxText] {
                 QMessageBox* box = shownBox();
                 boxText = box->text();
                 box->button(QMessageBox::Ok)->click();
             });
    saveThroughTheDialog(failing);
    withPlotMenu(60, 60, [](QMenu* menu) { choose(menu, 1); });
    ASSERT_TRUE(loopUntil([&] { return !boxText.isEmpty(); })) << "no message";
    EXPECT_TRUE(boxText.startsWith(QString::fromUtf8(u8"Не удалось сохранить рисунок")));
    EXPECT_FALSE(std::filesystem::exists(failing));
    if (geteuid() != 0) {
        EXPECT_TRUE(std::filesystem::is_empty(readOnly));  // no new file left beside it either
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(UiPlotOnX, AWheelNotchAndADragSetTheFieldsAndThePictureOfTheButton) {
    const std::vector<std::string> formulas = {"x/2", "x*x/5"};
    for (const std::string& f : formulas) add(f);
    pointerTo(CENTRE_X, CENTRE_Y);
    xdotool({"click", "4"});  // one notch away from the user: in
    ASSERT_TRUE(loopUntil([&] { return boundsEqual(g_tableBounds, TableBounds{-8, 7, -8, 7}); }));
    EXPECT_TRUE(boundsEqual(fields(), TableBounds{-8, 7, -8, 7}));
    const platform::ShownPixels zoomed = platform::shownPixels(plotFrame);
    EXPECT_EQ(byTheButton(formulas, TableBounds{-8, 7, -8, 7}).pixels, zoomed.pixels);

    // 50 columns right and 45 rows down on 15 units a side: 1.5 units left, rounded to 2, and
    // 1.85 up, rounded to 2.
    pointerTo(200, 100);
    xdotool({"mousedown", "1"});
    pointerTo(250, 145);
    xdotool({"mouseup", "1"});
    const TableBounds dragged{-10, 5, -6, 9};
    ASSERT_TRUE(loopUntil([&] { return boundsEqual(g_tableBounds, dragged); }))
        << platform::controlText(dialog, IDC_X1) << " " << platform::controlText(dialog, IDC_Y1);
    EXPECT_TRUE(boundsEqual(fields(), dragged));
    const platform::ShownPixels panned = platform::shownPixels(plotFrame);
    // The same history by the button: the zoom, then the drag's bounds.
    byTheButton(formulas, TableBounds{-8, 7, -8, 7});
    platform::typeText(dialog, IDC_X1, "-10");
    platform::typeText(dialog, IDC_X2, "5");
    platform::typeText(dialog, IDC_Y1, "-6");
    platform::typeText(dialog, IDC_Y2, "9");
    platform::clickButton(dialog, IDC_BUILD_TABLE);
    EXPECT_EQ(platform::shownPixels(plotFrame).pixels, panned.pixels);
}

}  // namespace
