// Random command sequences against a plain model of the registry, its flags, the selection and
// the bounds, with the plot frame's own actions among them: a wheel notch, a drag, the view's
// keys, hovering and copying the coordinates of a point. After every step the dialog must agree
// with the model, and the plot must hold exactly the non-white pixels of the grid in force and
// of the shown curves' pictures.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <tuple>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cstring>

#include "engine/name_substitution.h"
#include "plot/function_registry.h"
#include "plot/plot_axes.h"
#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"
#include "ui/view_bounds.h"

namespace {

// Every trace presents the plot after each of its 501 columns, which dominates the run time; the
// default keeps the test at a few seconds, VERTLAN_MODEL_SEQUENCES asks for a longer run.
#ifdef VERTLAN_MODEL_DEFAULT_SEQUENCES
constexpr int DEFAULT_SEQUENCES = VERTLAN_MODEL_DEFAULT_SEQUENCES;
#else
constexpr int DEFAULT_SEQUENCES = 100;
#endif
// With the default count this makes 100 x 8 = 800 steps, each followed by both comparisons.
constexpr int STEPS_PER_SEQUENCE = 8;
// A fixed seed makes the sequence and step named in a failure come up again on the next run with
// the same standard library. One more or one fewer call of pick() changes every choice after it.
constexpr unsigned SEED = 20261222;
// Must equal the size of the plot frame in pixels: pointer positions are drawn from it, and the
// expected coordinates and bounds are worked out with it.
constexpr int PLOT_WIDTH = 500;
constexpr int PLOT_HEIGHT = 364;
// Qt's key and modifier codes, as the test seams take them.
constexpr int QT_KEY_PLUS = 0x2b;
constexpr int QT_KEY_0 = 0x30;
constexpr int QT_CONTROL = 0x04000000;

// Cheap formulas with a value at the last column, so no trace ends with an error box.
const char* const FORMULAS[] = {"0.5", "x", "x/2", "3-x", "x*x/5", "2.5", "7"};

// What the model expects of one curve. The two flags are separate because a hidden curve may stay
// ready: showing it again then needs no trace, until new bounds take the readiness away.
struct ModelCurve {
    bool visible = false;
    bool ready = false;
    // The non-white pixels of its picture, read once after each trace the model expects.
    std::vector<std::int32_t> picture;
    bool pictureKnown = false;
    // Notes that the dialog should have traced the curve by now. The old pixels are dropped here,
    // and the new ones are read at the next plot comparison.
    void traced() {
        ready = true;
        pictureKnown = false;
    }
};

struct ModelFunction {
    std::string text;
    ModelCurve curves[2];  // CURVE_FUNCTION, CURVE_DERIVATIVE
};

struct Model {
    std::vector<ModelFunction> functions;
    // The index into functions, compared directly with the list's own selection; -1 stands for
    // none, as after the last function is deleted.
    int selection = -1;
    TableBounds bounds = DEFAULT_TABLE_BOUNDS;
    std::string captions[2] = {RU(u8"Удалить график"), RU(u8"Построить график производной")};
    // Grows through a whole sequence and is compared in full and in order, so a box that is
    // missing, extra or out of turn fails the step.
    std::vector<std::string> expectedBoxes;

    // A caption names what the next click would do, so a visible curve gets the «Удалить» text.
    // The flag serves as the second index: false is 0, true is 1.
    void setCaption(int mode, bool visible) {
        static const std::string texts[2][2] = {
            {RU(u8"Построить график"), RU(u8"Удалить график")},
            {RU(u8"Построить график производной"), RU(u8"Удалить график производной")}};
        captions[mode] = texts[mode][visible];
    }
    // Needs a valid selection, since it indexes functions unchecked; callers set the selection
    // first.
    void followSelection() {
        for (int mode : {0, 1}) setCaption(mode, functions[selection].curves[mode].visible);
    }
    bool hasSelection() const { return selection >= 0 && selection < int(functions.size()); }
    void needSelection() { expectedBoxes.push_back(RU(u8"Выберите функцию")); }
};

bool sameBounds(const TableBounds& a, const TableBounds& b) {
    return std::tie(a.X1, a.X2, a.Y1, a.Y2) == std::tie(b.X1, b.X2, b.Y1, b.Y2);
}

class UiModelTest : public MainDialogTest {
  protected:
    std::mt19937 random{SEED};
    Model model;
    // Keyed by the four bounds and kept outside Model, so the grids already drawn outlive
    // resetToStart() and serve later sequences.
    std::map<std::tuple<int, int, int, int>, std::vector<std::int32_t>> gridPixels;

    // Gives 0 to n - 1, so n must be at least 1; select() therefore turns back on an empty list
    // before drawing.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    void add(bool plotted) {
        std::string text = FORMULAS[pick(std::size(FORMULAS))];
        addFormula(text, plotted ? IDC_ADD_AND_PLOT : IDC_ADD);
        auto same = [&](const ModelFunction& f) { return f.text == text; };
        // A repeated formula is refused with a box and leaves the selection, captions and curves
        // as they were, even when it came through the button that also plots.
        if (std::any_of(model.functions.begin(), model.functions.end(), same)) {
            model.expectedBoxes.push_back(RU(u8"Функция уже добавлена"));
            return;
        }
        ModelFunction f{text, {}};
        f.curves[0].visible = plotted;
        if (plotted) f.curves[0].traced();
        model.functions.push_back(f);
        // The new function becomes the selected one, and the captions then follow it, so the order
        // of these two lines matters.
        model.selection = int(model.functions.size()) - 1;
        model.followSelection();
    }

    void select() {
        if (model.functions.empty()) return;
        model.selection = pick(int(model.functions.size()));
        platform::selectListEntry(dialog, IDC_FUNCTION_LIST, model.selection);
        model.followSelection();
    }

    // The click comes before the check on purpose: with nothing selected, the dialog has to answer
    // with its box.
    void toggle(int mode) {
        platform::clickButton(dialog, mode == 0 ? IDC_PLOT_TOGGLE : IDC_DERIVATIVE_TOGGLE);
        if (!model.hasSelection()) return model.needSelection();
        ModelCurve& c = model.functions[model.selection].curves[mode];
        c.visible = !c.visible;
        // Hiding keeps the picture, so show, hide, show costs one trace, unless the bounds changed
        // while the curve was hidden.
        if (c.visible && !c.ready) c.traced();
        model.setCaption(mode, c.visible);
    }

    void remove() {
        platform::clickButton(dialog, IDC_DELETE_FUNCTION);
        if (!model.hasSelection()) return model.needSelection();
        model.functions.erase(model.functions.begin() + model.selection);
        // Whichever entry went, the first one is selected next: deleting index 2 of three leaves
        // the selection at 0.
        model.selection = model.functions.empty() ? -1 : 0;
        // When the list becomes empty the captions stay as the deleted function left them.
        if (!model.functions.empty()) model.followSelection();
    }

    void applyBounds() {
        // Mostly small valid spans; now and then a refused one.
        TableBounds b{-1 - pick(12), 1 + pick(12), -1 - pick(12), 1 + pick(12)};
        // About one draw in five sets X2 to X1 or X1 - 1, for example -4 and -4 or -4 and -5, and
        // both fail the X1 < X2 rule.
        if (pick(5) == 0) b.X2 = b.X1 - pick(2);
        setBounds(b);
        bool valid = b.X1 < b.X2 && b.Y1 < b.Y2;
        if (!valid) model.expectedBoxes.push_back(RU(u8"Неправильные размеры таблицы"));
        // Refused bounds do not leave the earlier ones in force; the dialog falls back to the
        // defaults.
        TableBounds now = valid ? b : DEFAULT_TABLE_BOUNDS;
        // Valid bounds retrace even when they equal the current ones. Refused ones do so only if
        // the fall back to the defaults changes something: at -10..10 already, the curves keep
        // their state.
        if (valid || !sameBounds(model.bounds, now)) {
            for (ModelFunction& f : model.functions) {
                for (ModelCurve& c : f.curves) {
                    if (c.visible) c.traced();
                    // A hidden curve loses its readiness here, because its picture belongs to the
                    // old bounds; the next toggle must trace it afresh.
                    c.ready = c.visible;
                }
            }
        }
        model.bounds = now;
    }

    // New bounds are applied as the bounds button applies valid ones.
    void viewChangedTo(const TableBounds& now) {
        // Unlike the button, a view request that ends at the same bounds retraces nothing, so
        // hidden curves stay ready. A drag of a few columns does this at -10..10, where one unit
        // is 500 / 20 = 25 columns.
        if (sameBounds(model.bounds, now)) return;
        for (ModelFunction& f : model.functions) {
            for (ModelCurve& c : f.curves) {
                if (c.visible) c.traced();
                c.ready = c.visible;
            }
        }
        model.bounds = now;
    }

    // Lets the timer that gathers a burst of view requests fire, so every step ends applied.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(5);
            platform::processEvents();
        }
    }

    int plotX() { return pick(PLOT_WIDTH); }
    int plotY() { return pick(PLOT_HEIGHT); }

    void wheel() {
        const int x = plotX(), y = plotY();
        const int notches = pick(2) == 0 ? 1 : -1;
        const TableBounds& b = model.bounds;
        // Worked out from the bounds before the wheel turns. The pointer's pixel becomes a plot
        // point first: at -10..10 on both axes, column 375 and row 91 give x = 5, y = 5, the point
        // to zoom about.
        const TableBounds wanted = zoomedBounds(b, notches, columnX(b.X1, b.X2, PLOT_WIDTH, x),
                                                rowValue(b.Y1, b.Y2, PLOT_HEIGHT, y));
        platform::turnWheel(dialog, IDC_PLOT, x, y, notches * WHEEL_DELTA);
        settle();
        viewChangedTo(wanted);
    }

    void drag() {
        const int x = plotX(), y = plotY(), toX = plotX(), toY = plotY();
        // The shift is end minus start in pixels, and the view moves against it: from -10..10 on
        // both axes, 50 columns right and 45 rows down give -12..8 and -8..12.
        const TableBounds wanted =
            draggedBounds(model.bounds, toX - x, toY - y, PLOT_WIDTH, PLOT_HEIGHT);
        platform::pressMouse(dialog, IDC_PLOT, x, y);
        platform::moveMouse(dialog, IDC_PLOT, toX, toY);
        platform::releaseMouse(dialog, IDC_PLOT, toX, toY);
        settle();
        viewChangedTo(wanted);
    }

    // Ctrl+0 back to the defaults, or Ctrl+Plus about the centre.
    void viewKey() {
        const TableBounds& b = model.bounds;
        const bool reset = pick(2) == 0;
        // The sum is made in double to keep a half: the centre of -8..7 is -0.5, which integer
        // division would turn into 0.
        const TableBounds wanted =
            reset ? DEFAULT_TABLE_BOUNDS
                  : zoomedBounds(b, 1, (double(b.X1) + b.X2) / 2, (double(b.Y1) + b.Y2) / 2);
        platform::pressKeyWith(dialog, reset ? QT_KEY_0 : QT_KEY_PLUS, QT_CONTROL);
        settle();
        viewChangedTo(wanted);
    }

    // Hovering shows a tooltip and changes nothing; the menu copies the point's coordinates.
    void hoverAndCopyCoordinates() {
        const int x = plotX(), y = plotY();
        char valueText[sizeof g_varValueText];
        // The whole buffer is saved, not just the text up to its end, so the comparison after the
        // move notices any changed byte.
        std::memcpy(valueText, g_varValueText, sizeof valueText);
        platform::moveMouse(dialog, IDC_PLOT, x, y);
        EXPECT_EQ(std::memcmp(valueText, g_varValueText, sizeof valueText), 0);
        // The hook answers for the user and must be in place before the right click; it is emptied
        // straight after, so that no later step meets it.
        platform::setPopupMenuHook(
            [](const platform::RecordedPopupMenu&) { return UINT_PTR(IDM_COPY_COORDINATES); });
        platform::rightClick(dialog, IDC_PLOT, x, y);
        platform::setPopupMenuHook({});
        const TableBounds& b = model.bounds;
        char expected[64];
        // Both numbers carry six decimals with a tab between: column 1 at -10..10 gives -9.960000.
        std::snprintf(expected, sizeof expected, "%f\t%f", columnX(b.X1, b.X2, PLOT_WIDTH, x),
                      rowValue(b.Y1, b.Y2, PLOT_HEIGHT, y));
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    }

    void value() {
        // Asks for x from -2 to 2, where every formula in FORMULAS has a value, so an error text
        // in the field is a failure.
        platform::typeText(dialog, IDC_X_VALUE, std::to_string(pick(5) - 2));
        platform::clickButton(dialog, IDC_EQUALS);
        if (!model.hasSelection()) return model.needSelection();
        EXPECT_NE(platform::controlText(dialog, IDC_F_VALUE), RU(u8"Ошибка"));
    }

    void step() {
        // Of the 13 equally likely numbers two add a plotted function, so that curves are on the
        // plot more often; 12 falls to the default branch.
        switch (pick(13)) {
            case 0:
                add(false);
                break;
            case 1:
            case 2:
                add(true);
                break;
            case 3:
                select();
                break;
            case 4:
                toggle(0);
                break;
            case 5:
                toggle(1);
                break;
            case 6:
                remove();
                break;
            case 7:
                applyBounds();
                break;
            case 8:
                value();
                break;
            case 9:
                wheel();
                break;
            case 10:
                drag();
                break;
            case 11:
                viewKey();
                break;
            default:
                hoverAndCopyCoordinates();
                break;
        }
    }

    // The returned reference stays good while further grids are added, as std::map does not move
    // its elements.
    const std::vector<std::int32_t>& gridFor(const TableBounds& b) {
        auto key = std::make_tuple(b.X1, b.X2, b.Y1, b.Y2);
        auto found = gridPixels.find(key);
        if (found == gridPixels.end())
            found = gridPixels.emplace(key, nonWhite(gridPicture(b))).first;
        return found->second;
    }

    // Compares where the plot is not white, not in which colour. Grid and curves are merged into
    // one set of marks, so pixels where they cross count once.
    void expectPlotMatchesModel() {
        platform::ShownPixels shown = plot();
        std::vector<bool> expected(shown.pixels.size());
        for (std::int32_t i : gridFor(model.bounds)) expected[i] = true;
        for (std::int32_t i = 0; i < g_registry.count; ++i) {
            const CurveItem* items[2] = {&g_registry.functionCurves[i],
                                         &g_registry.derivativeCurves[i]};
            for (int mode : {0, 1}) {
                ModelCurve& c = model.functions[i].curves[mode];
                if (!c.visible) continue;
                if (!c.pictureKnown) c.picture = nonWhite(pictureOf(items[mode]->surface));
                c.pictureKnown = true;
                for (std::int32_t p : c.picture) expected[p] = true;
            }
        }
        std::vector<bool> actual(shown.pixels.size());
        for (std::int32_t i : nonWhite(shown)) actual[i] = true;
        // Equality works both ways: a curve's missing pixel fails, and so does one left behind by
        // a hidden or deleted curve.
        ASSERT_TRUE(actual == expected) << "plot differs from grid and shown curves";
    }

    void expectDialogMatchesModel() {
        std::vector<std::string> texts;
        for (const ModelFunction& f : model.functions) texts.push_back(f.text);
        ASSERT_EQ(platform::listEntries(dialog, IDC_FUNCTION_LIST), texts);
        ASSERT_EQ(platform::listSelection(dialog, IDC_FUNCTION_LIST), model.selection);
        ASSERT_EQ(platform::controlText(dialog, IDC_PLOT_TOGGLE), model.captions[0]);
        ASSERT_EQ(platform::controlText(dialog, IDC_DERIVATIVE_TOGGLE), model.captions[1]);
        ASSERT_TRUE(sameBounds(g_tableBounds, model.bounds));
        ASSERT_EQ(g_registry.count, int(model.functions.size()));
        for (std::int32_t i = 0; i < g_registry.count; ++i) {
            const CurveItem* items[2] = {&g_registry.functionCurves[i],
                                         &g_registry.derivativeCurves[i]};
            for (int mode : {0, 1}) {
                ASSERT_EQ(items[mode]->visible, model.functions[i].curves[mode].visible) << i;
                ASSERT_EQ(items[mode]->ready, model.functions[i].curves[mode].ready) << i;
            }
        }
        std::vector<std::string> shownBoxes;
        for (const platform::RecordedMessageBox& box : boxes) shownBoxes.push_back(box.text);
        ASSERT_EQ(shownBoxes, model.expectedBoxes);
    }

    // Back to a fresh start without reopening the dialog: delete everything, default bounds.
    void resetToStart() {
        while (g_registry.count > 0) {
            // Deleting needs a selection; without one the click would raise a box and the count
            // would never reach 0.
            platform::selectListEntry(dialog, IDC_FUNCTION_LIST, 0);
            platform::clickButton(dialog, IDC_DELETE_FUNCTION);
        }
        setBounds(DEFAULT_TABLE_BOUNDS);
        Model fresh;
        // The captions are read from the dialog because they keep the state of the last deleted
        // function, which need not match the model's initial texts.
        fresh.captions[0] = platform::controlText(dialog, IDC_PLOT_TOGGLE);
        fresh.captions[1] = platform::controlText(dialog, IDC_DERIVATIVE_TOGGLE);
        model = fresh;
        // Comes last, so that boxes raised during the reset are not held against the new sequence.
        boxes.clear();
    }
};

int sequenceCount() {
    const char* asked = std::getenv("VERTLAN_MODEL_SEQUENCES");
    return asked != nullptr ? std::atoi(asked) : DEFAULT_SEQUENCES;
}

TEST_F(UiModelTest, RandomCommandSequencesKeepDialogRegistryAndPlotInStep) {
    const int sequences = sequenceCount();
    for (int sequence = 0; sequence < sequences; ++sequence) {
        // The sequences share one dialog but not the random state, which runs on, so each one
        // starts from the same point and draws new commands.
        resetToStart();
        for (int s = 0; s < STEPS_PER_SEQUENCE; ++s) {
            step();
            expectDialogMatchesModel();
            expectPlotMatchesModel();
            // A failed ASSERT in a helper leaves just that helper, so the loop has to ask here in
            // order to stop and name the step.
            if (HasFatalFailure()) FAIL() << "sequence " << sequence << ", step " << s;
        }
    }
}

}  // namespace
