// Message boxes for programs without a screen: MessageBoxA hands each box to a sink and answers
// IDOK at once, as a user pressing the box's one button would.
#pragma once

#include <functional>

#include "platform/test_seams.h"

namespace platform {

using HeadlessMessageSink = std::function<void(const RecordedMessageBox&)>;

// An empty sink (the default) writes the box's text to standard error as it is (code page 1251);
// a tool that talks UTF-8 sets a sink that converts.
void setHeadlessMessageSink(HeadlessMessageSink sink);

}  // namespace platform
