// Where the main dialog's controls are, in dialog units, as its template places them: for the
// tests that drive the real program at those places.
#pragma once

#include "tests/platform/x_program_fixture.h"

namespace e2e::main_dialog {

constexpr Units FORMULA{25, 11, 72, 12};
constexpr Units ADD{7, 31, 91, 20};
constexpr Units ADD_AND_PLOT{7, 66, 91, 20};
constexpr Units FUNCTION_LIST{119, 18, 141, 114};
constexpr Units PLOT_TOGGLE{192, 153, 70, 13};
constexpr Units PLOT{270, 7, 333, 224};
constexpr Units X_VALUE{140, 180, 40, 12};
constexpr Units F_VALUE{140, 195, 40, 12};
constexpr Units EQUALS{115, 212, 89, 12};

}  // namespace e2e::main_dialog
