/*
 * Records each message box and passes it to one process-wide sink, or to standard error when none
 * is set.
 */
#include "platform/headless_message_box.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

HeadlessMessageSink& sink() {
    static HeadlessMessageSink instance;
    return instance;
}

}  // namespace

void setHeadlessMessageSink(HeadlessMessageSink newSink) {
    sink() = std::move(newSink);
}

}  // namespace platform

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    platform::RecordedMessageBox box;
    box.owner = hWnd;
    box.text = lpText == nullptr ? "" : lpText;
    // Kept apart because a null caption and an empty one both become an empty string below.
    box.captionWasNull = lpCaption == nullptr;
    box.caption = lpCaption == nullptr ? "" : lpCaption;
    box.type = uType;
    if (platform::sink()) {
        platform::sink()(box);
    } else {
        std::fputs(box.text.c_str(), stderr);
        // Adds a line end only where the text lacks one.
        if (box.text.empty() || box.text.back() != '\n') std::fputc('\n', stderr);
    }
    return IDOK;
}
