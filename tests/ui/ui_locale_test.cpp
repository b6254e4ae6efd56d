// The real program under a Russian and a German locale, whose number form has a decimal comma:
// the value field and the plot must show exactly what they show under LANG=C. Qt takes the C
// library's locale from the environment, so this fails wherever a number goes through the
// locale's form. The locales are made for the test with localedef into a folder of its own
// (LOCPATH), which needs no root and leaves the system as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/platform/x_program_fixture.h"
#include "tests/ui/main_dialog_places.h"

namespace {

using namespace e2e::main_dialog;

// What one run shows: the value field after «Равно» and the plot with the curve.
struct Shown {
    QImage value;
    QImage plot;
};

class UiLocale : public e2e::XProgramTest {
  protected:
    std::filesystem::path locales;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(XProgramTest::SetUp());
        char dir[] = "/tmp/vertlan-locales-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        locales = dir;
    }

    void TearDown() override {
        XProgramTest::TearDown();
        if (!locales.empty()) std::filesystem::remove_all(locales);
        unsetenv("LOCPATH");
        unsetenv("LC_ALL");
        setenv("LANG", "C", 1);
    }

    // Makes `name` (such as ru_RU.UTF-8) from the system's locale sources.
    void makeLocale(const std::string& name) {
        const std::string source = name.substr(0, name.find('.'));
        const std::string command = "localedef -i " + source + " -f UTF-8 " +
                                    (locales / name).string() + " >/dev/null 2>&1";
        // localedef exits 1 on mere warnings; what counts is the locale it wrote.
        ASSERT_NE(std::system(command.c_str()), -1) << "cannot run localedef";
        ASSERT_TRUE(std::filesystem::exists(locales / name / "LC_NUMERIC"))
            << "localedef could not make " << name << " (the package locales is missing)";
    }

    // Runs the program under `locale`: sin(x) plotted, its value at 2 asked for.
    Shown runUnder(const std::string& locale) {
        setenv("LOCPATH", locales.c_str(), 1);
        setenv("LANG", locale.c_str(), 1);
        setenv("LC_ALL", locale.c_str(), 1);
        Shown shown;
        startProgram({VERTLAN_PROGRAM}, reinterpret_cast<const char*>(u8"Вертлан"));
        if (HasFatalFailure()) return shown;
        click(FORMULA);
        typeText("sin(x)");
        click(ADD_AND_PLOT);
        click(X_VALUE);
        EXPECT_EQ(session.run({"xdotool", "key", "End", "BackSpace"}), 0);
        typeText("2");
        const QImage before = settled(onScreen(F_VALUE));
        click(EQUALS);
        shown.value = shownChanged(onScreen(F_VALUE), before, "the value under " + locale);
        shown.plot = settled(onScreen(PLOT));
        e2e::sendDeleteWindow(x, window);
        EXPECT_EQ(e2e::XvfbSession::waitForExit(program, deadlineMs()), 0);
        if (const char* dir = std::getenv("VERTLAN_SCREENSHOTS")) {
            std::filesystem::create_directories(dir);
            shown.value.save(
                QString::fromStdString(std::string(dir) + "/value-" + locale + ".png"));
            shown.plot.save(QString::fromStdString(std::string(dir) + "/plot-" + locale + ".png"));
        }
        return shown;
    }
};

TEST_F(UiLocale, ValueFieldAndPlotReadAsUnderTheCLocale) {
    ASSERT_NO_FATAL_FAILURE(makeLocale("ru_RU.UTF-8"));
    ASSERT_NO_FATAL_FAILURE(makeLocale("de_DE.UTF-8"));
    const Shown c = runUnder("C");
    ASSERT_FALSE(c.value.isNull());
    for (const char* locale : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        const Shown other = runUnder(locale);
        EXPECT_EQ(other.value, c.value) << "the value field differs from LANG=C's «0.909297»";
        EXPECT_EQ(other.plot, c.plot) << "the grid or the curve differs from LANG=C's";
    }
}

}  // namespace
