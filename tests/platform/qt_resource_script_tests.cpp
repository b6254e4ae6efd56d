// The resource compiler: what each statement puts into a template, and where a bad script
// stops it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/rc/rc_script.h"
#include "platform/rc/window_styles.h"

namespace {

using namespace platform::rc;
using namespace platform::styles;
namespace fs = std::filesystem;

// Style bits shared by nearly all the controls expected below. Cases add their own bits to it,
// while the NOT WS_VISIBLE case has to start from WS_CHILD alone, since this already holds
// WS_VISIBLE.
constexpr std::uint32_t CHILD = WS_CHILD | WS_VISIBLE;

// Gives each test a folder of its own with ids.h in it. compile() puts its script beside that
// header, so a quoted include finds it, and error texts can be checked against the known folder.
class DialogResourceScript : public testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        // The process id keeps apart the folders of runs of one test at the same time (two
        // build folders' ctest on one machine); the random seed is 0 in every run unshuffled.
        dir = fs::temp_directory_path() /
              ("vertlan-rc-test-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // IDC_NONE is negative and in parentheses, so a script that uses it also tests a signed
        // identifier and a bracketed macro body.
        write("ids.h", "#pragma once\n#define IDD_X 5\n#define IDC_A 10\n#define IDC_NONE (-1)\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces a file of the same name. Binary mode keeps the bytes and line ends as given, and
    // the temporary stream closes at the end of the statement, so the text is on disk before the
    // compiler opens it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Overwrites script.rc on each call, so a loop can compile case after case in one folder. The
    // file name is fixed because the expected errors begin with it.
    CompileResult compile(const std::string& text) {
        write("script.rc", text);
        return compileResourceScript((dir / "script.rc").string());
    }
};

TEST_F(DialogResourceScript, DemoTemplateGetsEachStatementsDefaults) {
    CompileResult r = compileResourceScript(DEMO_RC);
    ASSERT_TRUE(r.ok) << r.error;
    // Asserted, not just expected: the indexes up to 3 used below would otherwise read past the
    // end.
    ASSERT_EQ(r.script.dialogs.size(), 4u);
    // The owned window's list, with the styles a LISTBOX brings.
    const ScriptDialog& steps = r.script.dialogs[3];
    EXPECT_EQ(steps.fontFace, "Courier New");
    EXPECT_EQ(steps.fontCharset, 204);
    ASSERT_EQ(steps.controls.size(), 2u);
    EXPECT_EQ(steps.controls[1].style, WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER | LBS_NOSEL |
                                           LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                           WS_TABSTOP);
    const ScriptDialog& d = r.script.dialogs[0];
    EXPECT_EQ(d.id, 201);
    // Styles are compared whole, so a default bit too many fails just as a missing one does.
    EXPECT_EQ(d.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME |
                           DS_CENTER | DS_3DLOOK | DS_SETFONT);
    // The caption stays in code page 1251, one byte a letter, and is not turned into UTF-8.
    EXPECT_EQ(d.caption, "\xC4\xE5\xEC\xEE \"\xE4\xE8\xE0\xEB\xEE\xE3\xE0\"");  // Демо "диалога"
    EXPECT_EQ(d.fontPointSize, 8);
    EXPECT_EQ(d.fontFace, "MS Sans Serif");
    EXPECT_EQ(d.fontWeight, 400);
    EXPECT_EQ(d.fontCharset, 0xCC);
    EXPECT_EQ(d.cx, 480);
    EXPECT_EQ(d.cy, 240);
    struct Expected {
        int id;
        ControlClass cls;
        std::uint32_t style;
    };
    // In the order of the template's statements, because the loop pairs entries by position. The
    // rows with no added style bits show what a statement brings by itself.
    const Expected expected[] = {
        {1100, ControlClass::Static, CHILD | SS_BLACKFRAME},                          // CONTROL
        {1108, ControlClass::Static, CHILD | SS_LEFT | WS_GROUP},                     // LTEXT
        {1101, ControlClass::Edit, CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},  // EDITTEXT
        {1103, ControlClass::Button, CHILD | WS_TABSTOP | BS_MULTILINE},              // PUSHBUTTON
        {1104, ControlClass::Button, CHILD | WS_TABSTOP},
        {1109, ControlClass::Button, CHILD | BS_GROUPBOX},  // GROUPBOX
        {1102, ControlClass::ListBox,
         CHILD | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},  // LISTBOX
        {1105, ControlClass::Button, CHILD | WS_TABSTOP},
        {1106, ControlClass::Button, CHILD | WS_TABSTOP},
        {1107, ControlClass::Edit,
         CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},  // NOT WS_TABSTOP
    };
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(d.controls[i].id, expected[i].id) << i;
        EXPECT_EQ(d.controls[i].controlClass, expected[i].cls) << i;
        EXPECT_EQ(d.controls[i].style, expected[i].style) << i;
    }
    // Index 6 is the list box 1102 of the table above, and index 3 below is the button 1103.
    EXPECT_EQ(d.controls[6].exStyle, WS_EX_CLIENTEDGE);
    EXPECT_EQ(d.controls[3].text, "\xC4\xEE\xE1\xE0\xE2\xE8\xF2\xFC \xE2 \xF1\xEF\xE8\xF1\xEE\xEA");
    // Without STYLE: a bordered pop-up with a system menu, and the caption's own flag.
    EXPECT_EQ(r.script.dialogs[1].style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION);
    ASSERT_EQ(r.script.icons.size(), 1u);
    // The icon's bytes are held in the result, as many as the file has, not just its name.
    EXPECT_EQ(r.script.icons[0].data.size(),
              fs::file_size(fs::path(DEMO_RC).parent_path() / "demo.ico"));
    EXPECT_EQ(r.script.filesRead.size(), 3u);  // the script, its header, the icon
}

TEST_F(DialogResourceScript, ExpressionsCombineFlagsAndNumbers) {
    struct Case {
        std::string expression;
        std::uint32_t style;
    };
    // A control starts with CHILD, and the expression then sets or clears bits. NOT takes a bit
    // away, even a default one or one set just before it; (1 + 2) | 4L is 3 | 4, which gives 7.
    // Suffixes L and u do not change a number.
    const Case cases[] = {
        {"SS_BLACKFRAME", CHILD | SS_BLACKFRAME},
        {"0x10 | 2", CHILD | 0x12},
        {"NOT WS_VISIBLE | SS_RIGHT", WS_CHILD | SS_RIGHT},
        {"WS_TABSTOP | NOT WS_TABSTOP", CHILD},
        {"(1 + 2) | 4L", CHILD | 7},
        {"0x0800u", CHILD | 0x800},
    };
    for (const Case& c : cases) {
        CompileResult r = compile(
            "#include \"ids.h\"\nIDD_X DIALOGEX 0, 0, 10, 10\nBEGIN\n"
            "CONTROL \"\", IDC_NONE, \"Static\", " +
            c.expression + ", 1, 2, 3, 4\nEND\n");
        // Stops at the first expression that does not compile, since there would be no control to
        // look at below.
        ASSERT_TRUE(r.ok) << c.expression << ": " << r.error;
        EXPECT_EQ(r.script.dialogs[0].controls[0].style, c.style) << c.expression;
        // IDC_NONE comes back as -1, so the identifier keeps its sign.
        EXPECT_EQ(r.script.dialogs[0].controls[0].id, -1);
    }
}

TEST_F(DialogResourceScript, ErrorNamesTheFileTheLineAndWhatWasExpected) {
    struct Case {
        std::string script;
        std::string error;  // after "<dir>/"
    };
    const std::string head = "#include \"ids.h\"\nIDD_X DIALOGEX 0, 0, 10, 10\nBEGIN\n";
    const Case cases[] = {
        {head + "CONTROL \"\", 1, \"Static\", SS_BOGUS, 1, 2, 3, 4\nEND\n",
         "script.rc:4: expected a number or a defined name, found 'SS_BOGUS'"},
        {head + "LTEXT \"a\" 1, 1, 2, 3, 4\nEND\n", "script.rc:4: expected ','"},
        {head + "LTEXT \"a, 1, 1, 2, 3, 4\nEND\n", "script.rc:4: expected \" closing the string"},
        {head + "COMBOBOX 1, 1, 2, 3, 4\nEND\n", "script.rc:4: expected a control statement"},
        {head + "LTEXT \"a\", 1, 1, 2, 3, 4\n",
         "script.rc:4: expected END, found the end of the file"},
        {head + "CONTROL \"\", 1, \"Tree\", 0, 1, 2, 3, 4\nEND\n",
         "script.rc:4: expected a control class"},
        {head + "LTEXT \"a\", 1, 1, 2, 99999, 4\nEND\n", "script.rc:4: expected a value between"},
        {"#pragma code_page(1252)\n", "script.rc:1: expected code_page(1251)"},
        {"\n#include \"missing.h\"\n", "script.rc:2: expected a readable file to include"},
        {"IDD_Y DIALOGEX 0, 0, 1, 1\nBEGIN\nEND\n",
         "script.rc:1: expected a numeric resource identifier, found 'IDD_Y'"},
        {"#if 1\n#endif\n", "script.rc:1: expected #ifdef or #ifndef"},
        {"1 DIALOGEX 0,0,1,1\nBEGIN\nEND\n1 DIALOGEX 0,0,1,1\nBEGIN\nEND\n",
         "script.rc:4: expected a dialog identifier not used before"},
        {"/* open\n\n", "script.rc:1: expected */ closing the comment"},
        {"1 ICON \"none.ico\"\n", "script.rc:1: expected a readable icon file"},
        {"1 MENU\n", "script.rc:1: expected ICON or DIALOGEX, found 'MENU'"},
        {"1 DIALOGEX 0, 0, 1, 1\nSTYLE WS_POPUP\nMENU 5\nBEGIN\nEND\n",
         "script.rc:3: expected STYLE, EXSTYLE, CAPTION, FONT, LANGUAGE or BEGIN"},
        {"#define F(x) x\n", "script.rc:1: expected a definition without parameters"},
        {"#ifdef A\n", "script.rc:1: expected #endif closing this condition"},
    };
    for (const Case& c : cases) {
        CompileResult r = compile(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        // Joining as a path puts the separator between the folder and the rest, which gives the
        // full file name that the message starts with.
        const std::string expected = (dir / c.error).string();
        // Only the beginning is compared, so a case may leave out the end of a message, such as
        // the limits after "a value between". An error shorter than expected still fails.
        EXPECT_EQ(r.error.substr(0, expected.size()), expected) << r.error;
    }
}

TEST_F(DialogResourceScript, PreprocessorKeepsOnlyTheTakenBranches) {
    // RC_INVOKED counts as defined without the script defining it, so W is 7; the #else branch
    // would make the width 8. IDC_A comes from ids.h, so the #error is skipped, and reaching it
    // would fail the compilation. Braces stand in for BEGIN and END, and the comment after the
    // size is ignored.
    CompileResult r = compile(
        "#include <windows.h>\n#include \"ids.h\"\n#ifdef RC_INVOKED\n#define W 7\n#else\n#define "
        "W 8\n#endif\n"
        "#ifndef IDC_A\n#error no\n#endif\n"
        "IDD_X DIALOGEX 0, 0, W, 10 // size from a definition\n{\n  EDITTEXT IDC_A, 1, 2, 3, "
        "4\n}\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.script.dialogs[0].cx, 7);
    EXPECT_EQ(r.script.dialogs[0].controls[0].id, 10);
}

}  // namespace
