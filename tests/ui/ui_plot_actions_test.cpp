// What the plot frame offers beyond the commands, on the real dialog under the offscreen
// platform: its context menu and what each item does, the tooltip with the coordinates under
// the pointer, zoom and pan by the wheel, a drag and the keys, all through the bounds that
// «Построить таблицу» applies, and a burst of requests applied once.
#include <unistd.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "plot/curve_colour.h"
#include "plot/curve_colour_seam.h"
#include "plot/function_registry.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

// Qt's key and modifier codes, as the test seams take them.
constexpr int QT_KEY_LEFT = 0x01000012;
constexpr int QT_KEY_PLUS = 0x2b;
constexpr int QT_KEY_MINUS = 0x2d;
constexpr int QT_KEY_0 = 0x30;
constexpr int QT_KEY_MENU = 0x01000055;
constexpr int QT_CONTROL = 0x04000000;

constexpr int PLOT_HEIGHT = 364;
// The pixel that stands for x = 0, y = 0 with the bounds -10..10 on both axes.
constexpr int CENTRE_X = 250;
constexpr int CENTRE_Y = 182;

class UiPlotActionsTest : public MainDialogTest {
  protected:
    std::vector<platform::RecordedPopupMenu> menus;
    UINT_PTR choice = 0;

    void SetUp() override {
        MainDialogTest::SetUp();
        platform::setPopupMenuHook([this](const platform::RecordedPopupMenu& m) {
            menus.push_back(m);
            return choice;
        });
    }
    void TearDown() override {
        platform::setPopupMenuHook({});
        platform::setSaveDialogHook({});
        MainDialogTest::TearDown();
    }

    void rightClickPlot(int x, int y, UINT_PTR chosen) {
        choice = chosen;
        platform::rightClick(dialog, IDC_PLOT, x, y);
        platform::processEvents();
    }

    TableBounds fields() {
        return TableBounds{std::stoi(platform::controlText(dialog, IDC_X1)),
                           std::stoi(platform::controlText(dialog, IDC_X2)),
                           std::stoi(platform::controlText(dialog, IDC_Y1)),
                           std::stoi(platform::controlText(dialog, IDC_Y2))};
    }

    // Lets the timer that gathers a burst of requests fire.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            platform::processEvents();
            QTest::qWait(5);
        }
    }

    // The plot as the bounds button gives it for `bounds` after the same curves were added
    // afresh: what zoom and pan must show, colours included.
    platform::ShownPixels byTheButton(const std::vector<std::string>& formulas,
                                      const TableBounds& bounds) {
        while (g_registry.count > 0) {
            platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
            platform::clickButton(dialog, IDC_DELETE_FUNCTION);
        }
        setBounds(DEFAULT_TABLE_BOUNDS);
        resetCurveColourSequence();
        for (const std::string& f : formulas) addFormula(f, IDC_ADD_AND_PLOT);
        setBounds(bounds);
        return plot();
    }

    std::string tooltipText() {
        const std::vector<platform::ShownTooltip> tips = platform::shownTooltips();
        if (tips.empty() || !tips.back().visible) return {};
        return tips.back().text;
    }
};

TEST_F(UiPlotActionsTest, ARightClickOnThePlotOpensItsThreeItems) {
    rightClickPlot(10, 20, 0);
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<platform::RecordedMenuItem>& items = menus[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, RU(u8"Копировать рисунок"));
    EXPECT_EQ(items[1].text, RU(u8"Сохранить рисунок…"));
    EXPECT_EQ(items[2].text, RU(u8"Копировать координаты"));
    for (const auto& item : items) EXPECT_TRUE(item.enabled) << item.text;
    POINT at{10, 20};
    ClientToScreen(plotFrame, &at);
    EXPECT_EQ(menus[0].x, at.x);
    EXPECT_EQ(menus[0].y, at.y);
    // Elsewhere in the dialog, and on the function list (which has a menu of its own), the
    // plot's menu does not open.
    platform::rightClick(dialog, 0, 5, 5);
    platform::rightClick(dialog, IDC_FUNCTION_LIST, 5, 5);
    for (std::size_t i = 1; i < menus.size(); ++i)
        EXPECT_NE(menus[i].items[0].text, RU(u8"Копировать рисунок")) << i;
}

TEST_F(UiPlotActionsTest, TheKeyboardOpensItWithoutAPointForTheCoordinates) {
    platform::moveMouse(dialog, 0, 5, 5);            // the pointer away from the plot
    platform::clickButton(dialog, IDC_BUILD_TABLE);  // the focus on a button
    platform::pressKey(dialog, QT_KEY_MENU);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0].items[0].enabled);
    EXPECT_FALSE(menus[0].items[2].enabled);  // no point to copy
    POINT corner{8, 8};
    ClientToScreen(plotFrame, &corner);
    EXPECT_EQ(menus[0].x, corner.x);
    // In a field the field's own menu is the one.
    platform::typeText(dialog, IDC_FORMULA, "x");
    platform::pressKey(dialog, QT_KEY_MENU);
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(UiPlotActionsTest, NoMenuOpensWhileAMessageBoxIsOpen) {
    platform::setMessageBoxHook([this](const platform::RecordedMessageBox& box) {
        boxes.push_back(box);
        platform::rightClick(dialog, IDC_PLOT, 10, 10);  // while the box is up
        platform::processEvents();
        return IDOK;
    });
    platform::clickButton(dialog, IDC_DELETE_FUNCTION);  // «Выберите функцию»
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(menus.empty());
}

TEST_F(UiPlotActionsTest, CopyPicturePutsThePlotPixelForPixelOnTheClipboard) {
    addFormula("x/2", IDC_ADD_AND_PLOT);
    rightClickPlot(100, 100, IDM_COPY_PICTURE);
    const QImage image = QGuiApplication::clipboard()->image();
    const platform::ShownPixels shown = plot();
    ASSERT_EQ(image.width(), shown.width);
    ASSERT_EQ(image.height(), shown.height);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const QRgb p = image.pixel(x, y);
            const std::uint32_t colorref = std::uint32_t(qRed(p)) |
                                           (std::uint32_t(qGreen(p)) << 8) |
                                           (std::uint32_t(qBlue(p)) << 16);
            differing += colorref != shown.at(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiPlotActionsTest, CopyCoordinatesGivesXAndYOfThePointWithATab) {
    struct Case {
        int x, y;
        const char* text;
    };
    const Case cases[] = {{CENTRE_X, CENTRE_Y, "0.000000\t0.000000"},
                          {0, 0, "-10.000000\t10.000000"},
                          {1, PLOT_HEIGHT - 1, "-9.960000\t-9.945055"}};
    for (const Case& c : cases) {
        rightClickPlot(c.x, c.y, IDM_COPY_COORDINATES);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.text);
    }
}

TEST_F(UiPlotActionsTest, SaveWritesThePlotAndAFailedSaveSaysSoAndLeavesNothing) {
    addFormula("3-x", IDC_ADD_AND_PLOT);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vertlan-ui-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::wstring answer = (folder / "plot.png").wstring();
    std::vector<std::wstring> titles;
    platform::setSaveDialogHook([&](const OPENFILENAMEW& request) {
        titles.emplace_back(request.lpstrTitle);
        return answer;
    });
    rightClickPlot(50, 50, IDM_SAVE_PICTURE);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], L"Сохранить рисунок");
    int width = 0, height = 0, channels = 0;
    unsigned char* decoded =
        stbi_load((folder / "plot.png").string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(decoded, nullptr);
    const platform::ShownPixels shown = plot();
    ASSERT_EQ(width, shown.width);
    ASSERT_EQ(height, shown.height);
    int differing = 0;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = decoded + 3 * i;
        differing += (std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                      (std::uint32_t(p[2]) << 16)) != shown.pixels[std::size_t(i)];
    }
    stbi_image_free(decoded);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(boxes.empty());

    // Into a folder that is a file (no write can succeed there, not even as root).
    std::FILE* blocker = std::fopen((folder / "not-a-folder").string().c_str(), "w");
    std::fclose(blocker);
    answer = (folder / "not-a-folder" / "plot.png").wstring();
    rightClickPlot(50, 50, IDM_SAVE_PICTURE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(RU(u8"Не удалось сохранить рисунок")), std::string::npos);
    EXPECT_EQ(boxes[0].owner, dialog);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // plot.png and the blocker, nothing half-written
    // A cancelled dialog writes nothing and says nothing.
    answer.clear();
    rightClickPlot(50, 50, IDM_SAVE_PICTURE);
    EXPECT_EQ(boxes.size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST_F(UiPlotActionsTest, AWheelNotchZoomsAboutThePointerAsTheButtonWould) {
    const std::vector<std::string> formulas = {"x/2", "3-x"};
    for (const std::string& f : formulas) addFormula(f, IDC_ADD_AND_PLOT);
    platform::turnWheel(dialog, IDC_PLOT, CENTRE_X, CENTRE_Y, WHEEL_DELTA);
    const TableBounds zoomed = fields();
    EXPECT_TRUE(boundsEqual(zoomed, TableBounds{-8, 7, -8, 7}));  // span 20 to 15, about 0
    EXPECT_TRUE(boundsEqual(g_tableBounds, zoomed));
    const platform::ShownPixels afterWheel = plot();
    // Out about a point off the centre: x = 3.25 at column 375 of -8..7, three quarters along,
    // is three quarters along -11.75..8.25 too, rounded to -12..8; y = -0.5 halfway up gives
    // -10.5..9.5, rounded to -10..10.
    platform::turnWheel(dialog, IDC_PLOT, 375, CENTRE_Y, -WHEEL_DELTA);
    settle();
    EXPECT_TRUE(boundsEqual(fields(), TableBounds{-12, 8, -10, 10}));
    EXPECT_EQ(byTheButton(formulas, zoomed).pixels, afterWheel.pixels);
}

TEST_F(UiPlotActionsTest, ADragPansByWholeUnitsAsTheButtonWould) {
    const std::vector<std::string> formulas = {"x*x/5"};
    addFormula(formulas[0], IDC_ADD_AND_PLOT);
    platform::pressMouse(dialog, IDC_PLOT, 200, 100);
    platform::moveMouse(dialog, IDC_PLOT, 250, 145);
    platform::releaseMouse(dialog, IDC_PLOT, 250, 145);
    settle();
    // 50 columns right and 45 rows down on 500 x 364 pixels spanning 20 units each: 2 units
    // left and 2.47, so 2, up.
    const TableBounds panned = fields();
    EXPECT_TRUE(boundsEqual(panned, TableBounds{-12, 8, -8, 12}));
    EXPECT_TRUE(boundsEqual(g_tableBounds, panned));
    const platform::ShownPixels afterDrag = plot();
    EXPECT_EQ(byTheButton(formulas, panned).pixels, afterDrag.pixels);
}

TEST_F(UiPlotActionsTest, ABurstOfNotchesIsAppliedOnceMoreAfterTheFirst) {
    addFormula("x/2", IDC_ADD_AND_PLOT);  // colour 1
    for (int notch = 0; notch < 5; ++notch)
        platform::turnWheel(dialog, IDC_PLOT, CENTRE_X, CENTRE_Y, WHEEL_DELTA);
    // The first notch at once, the other four gathered: the fields show all five already, the
    // spans 20, 15, 12, 10, 8, 6 about the point at the centre's pixel.
    EXPECT_TRUE(boundsEqual(fields(), TableBounds{-3, 3, -3, 3}));
    EXPECT_TRUE(boundsEqual(g_tableBounds, TableBounds{-8, 7, -8, 7}));
    settle();
    EXPECT_TRUE(boundsEqual(g_tableBounds, TableBounds{-3, 3, -3, 3}));
    // Three traces in all: the third colour of the sequence is the curve's, the fourth none's.
    resetCurveColourSequence();
    nextCurveColour();
    nextCurveColour();
    const COLORREF third = nextCurveColour();
    const COLORREF fourth = nextCurveColour();
    const platform::ShownPixels shown = plot();
    int thirdSeen = 0, fourthSeen = 0;
    for (std::uint32_t p : shown.pixels) {
        thirdSeen += p == third;
        fourthSeen += p == fourth;
    }
    EXPECT_GT(thirdSeen, 100);
    EXPECT_EQ(fourthSeen, 0);
}

TEST_F(UiPlotActionsTest, KeysZoomPanAndResetWithoutDisturbingAField) {
    platform::typeText(dialog, IDC_FORMULA, "ab");
    platform::pressKeyWith(dialog, QT_KEY_PLUS, QT_CONTROL);
    settle();
    EXPECT_TRUE(boundsEqual(fields(), TableBounds{-8, 7, -8, 7}));  // about the centre
    EXPECT_EQ(platform::controlText(dialog, IDC_FORMULA), "ab");
    platform::pressKeyWith(dialog, QT_KEY_MINUS, QT_CONTROL);
    settle();
    EXPECT_TRUE(boundsEqual(fields(), TableBounds{-10, 10, -10, 10}));
    // In a field Ctrl+Left moves the caret; on a button it pans by a tenth of the span.
    platform::pressKeyWith(dialog, QT_KEY_LEFT, QT_CONTROL);
    settle();
    EXPECT_TRUE(boundsEqual(fields(), DEFAULT_TABLE_BOUNDS));
    EXPECT_EQ(platform::editCaret(dialog, IDC_FORMULA), 0);
    platform::clickButton(dialog, IDC_BUILD_TABLE);
    platform::pressKeyWith(dialog, QT_KEY_LEFT, QT_CONTROL);
    settle();
    EXPECT_TRUE(boundsEqual(fields(), TableBounds{-12, 8, -10, 10}));
    platform::pressKeyWith(dialog, QT_KEY_0, QT_CONTROL);
    settle();
    EXPECT_TRUE(boundsEqual(fields(), DEFAULT_TABLE_BOUNDS));
    EXPECT_TRUE(boundsEqual(g_tableBounds, DEFAULT_TABLE_BOUNDS));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UiPlotActionsTest, TheTooltipShowsTheCoordinatesAndTheValueAndChangesNothing) {
    platform::moveMouse(dialog, IDC_PLOT, CENTRE_X, CENTRE_Y);
    EXPECT_EQ(tooltipText(), "x = 0.000000\ny = 0.000000");  // no function selected
    addFormula("x*2+1", IDC_ADD);
    addFormula("ln(x)", IDC_ADD);
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
    platform::typeText(dialog, IDC_X_VALUE, "7");
    // The engine's state as the last evaluation left it, which hovering must not touch.
    std::strcpy(g_varValueText, "marker");
    std::strcpy(g_errorText, "left by an earlier evaluation");
    g_pointFailed = 1;
    const std::string fieldsBefore = platform::controlText(dialog, IDC_X1) +
                                     platform::controlText(dialog, IDC_X_VALUE) +
                                     platform::controlText(dialog, IDC_F_VALUE);
    platform::moveMouse(dialog, IDC_PLOT, 375, 91);
    EXPECT_EQ(tooltipText(), "x = 5.000000\ny = 5.000000\nF(x) = 11.000000");
    platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 1);
    platform::moveMouse(dialog, IDC_PLOT, 100, 91);  // ln of -6 has no value
    EXPECT_EQ(tooltipText(), RU(u8"x = -6.000000\ny = 5.000000\nF(x) = Ошибка"));
    EXPECT_STREQ(g_varValueText, "marker");
    EXPECT_STREQ(g_errorText, "left by an earlier evaluation");
    EXPECT_EQ(g_pointFailed, 1);
    g_pointFailed = 0;
    EXPECT_EQ(platform::controlText(dialog, IDC_X1) + platform::controlText(dialog, IDC_X_VALUE) +
                  platform::controlText(dialog, IDC_F_VALUE),
              fieldsBefore);
    EXPECT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), 1);
    EXPECT_EQ(g_registry.count, 2);
    // Off the plot the tip goes.
    platform::moveMouse(dialog, 0, 5, 5);
    EXPECT_EQ(tooltipText(), "");
}

}  // namespace
