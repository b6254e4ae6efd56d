// The demo dialog driven as a user drives it, under the offscreen Qt platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "engine/cp1251_literal.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/demo/demo_resource.h"

namespace {

using platform::RecordedMessageBox;

class DialogServices : public testing::Test {
  protected:
    HWND dialog = nullptr;
    std::vector<RecordedMessageBox> boxes;

    void SetUp() override {
        demoRecord() = DemoRecord{};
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
};

TEST_F(DialogServices, InitDialogComesOnceBeforeTheDialogIsShown) {
    EXPECT_EQ(demoRecord().initDialogs, 1);
    EXPECT_EQ(platform::controlText(dialog, IDC_DEMO_STATUS), cp1251(u8"Готово").c_str());
}

TEST(DialogBox, UnknownTemplateGivesMinusOne) {
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(999), nullptr, DemoDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(nullptr, "no such name", nullptr, DemoDialogProc, 0), -1);
    EXPECT_EQ(platform::openDialogForTest(999, DemoDialogProc), nullptr);
}

}  // namespace
