// Every text the dialog shows fits where the template puts it, at the template's size: each
// caption, both captions of each toggle, and a value of ten characters in each narrow field.
#include <sstream>

#include "tests/ui/main_dialog_fixture.h"
#include "ui/resource.h"

namespace {

using UiTextRoomTest = MainDialogTest;

std::string describe(const platform::TextRoom& r) {
    std::ostringstream out;
    out << r.controlId << " \"" << r.text << "\" needs " << r.neededWidth << "x" << r.neededHeight
        << ", has " << r.width << "x" << r.height;
    return out.str();
}

void expectAllFit(HWND dialog, const std::string& situation) {
    const std::vector<platform::TextRoom> rooms = platform::textRooms(dialog);
    EXPECT_GE(rooms.size(), 20u);
    for (const platform::TextRoom& r : rooms)
        EXPECT_TRUE(r.fits()) << situation << ": " << describe(r);
}

TEST_F(UiTextRoomTest, CaptionsAndTenCharacterValuesAreNotClipped) {
    expectAllFit(dialog, "at start");
    const int narrowFields[] = {IDC_X1, IDC_X2, IDC_Y1, IDC_Y2, IDC_X_VALUE, IDC_F_VALUE};
    // The widest values the program writes there: nine digits and a point for a value, a sign,
    // eight digits and a point for a negative one; nine digits, or a sign and eight, for a bound.
    for (const char* value : {"999.999999", "-99.999999", "-11.000000", "123456789", "-12345678"}) {
        for (int id : narrowFields) SetDlgItemTextA(dialog, id, value);
        expectAllFit(dialog, value);
    }
    // The toggles' other captions, as the program sets them.
    SetDlgItemTextA(dialog, IDC_PLOT_TOGGLE, RU(u8"Построить график").c_str());
    SetDlgItemTextA(dialog, IDC_DERIVATIVE_TOGGLE, RU(u8"Удалить график производной").c_str());
    expectAllFit(dialog, "other toggle captions");
}

}  // namespace
