// The room the texts of a dialog's controls need and have, by the rules each control draws with.
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_text.h"
#include "platform/qt_text_area.h"
#include "platform/rc/window_styles.h"
#include "platform/test_seams.h"

namespace platform {

namespace {

// Reports, for the controls of a dialog that show a text, the width and height the text needs
// beside those the control gives it. textRooms walks the controls, picks a measuring function by
// widget type and lets it fill one TextRoom, so needed and available sizes come from the same font
// and widget. Fractional sizes are rounded up here, so a text that overruns by part of a pixel
// counts the whole one.
int whole(qreal pixels) {
    return static_cast<int>(std::ceil(pixels));
}

// One line of an edit: the text's advance and a pixel for the caret after it, or as far as its
// glyphs' pixels reach if that is further, inside the text area's insets.
void measureEdit(const QLineEdit& edit, TextRoom& room) {
    const QFontMetricsF metrics(edit.font());
    const QRect area = qt::editTextArea(edit);
    const QRectF ink = metrics.boundingRect(edit.text());
    const int caretEnd = static_cast<int>(std::lround(metrics.horizontalAdvance(edit.text()))) + 1;
    // Ink left of the origin adds to the width. With an advance of 40.4 and ink from -1.5 to 42.2,
    // caretEnd is 41, the right side 43 and the left 2, so 45 are needed.
    room.neededWidth =
        std::max(caretEnd, whole(ink.right())) + whole(std::max<qreal>(0, -ink.left()));
    room.neededHeight = whole(metrics.height());
    room.width = area.width() - 2 * qt::EDIT_TEXT_INSET;
    room.height = area.height();
}

QRect buttonContents(const QPushButton& button) {
    QStyleOptionButton option;
    // initFrom copies the widget's general state, such as its rectangle and font metrics, but not
    // the caption, which is set separately.
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

void measureButton(const QPushButton& button, bool wraps, TextRoom& room) {
    const QFontMetrics metrics(button.font());
    const QRect contents = buttonContents(button);
    if (wraps) {
        const QRect area = qt::wrappedCaptionArea(button);
        // Wrapping trades width for height: a long caption shows as a larger used height, while a
        // single word wider than the area still shows as a larger used width.
        const QRect used = metrics.boundingRect(
            area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, button.text());
        room.neededWidth = used.width();
        room.neededHeight = used.height();
        room.width = area.width();
    } else {
        room.neededWidth = metrics.horizontalAdvance(button.text());
        room.neededHeight = metrics.height();
        room.width = contents.width();
    }
    room.height = contents.height();
}

void measureGroup(const QGroupBox& box, TextRoom& room) {
    const QFontMetrics metrics(box.font());
    const QRect space = qt::groupCaptionSpace(box);
    // The inset is counted once on each side of the title.
    room.neededWidth = metrics.horizontalAdvance(box.title()) + 2 * qt::GROUP_CAPTION_INSET;
    room.neededHeight = metrics.height();
    room.width = space.width();
    room.height = space.height();
}

void measureLabel(const QLabel& label, TextRoom& room) {
    const QFontMetrics metrics(label.font());
    const QRect area = label.contentsRect();
    // The label's own wrap setting decides whether its text may grow downwards or only sideways.
    const int wrap = label.wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect used = metrics.boundingRect(area, int(label.alignment()) | wrap, label.text());
    room.neededWidth = used.width();
    room.neededHeight = used.height();
    room.width = area.width();
    room.height = area.height();
}

}  // namespace

std::vector<TextRoom> textRooms(HWND dialog) {
    std::vector<TextRoom> rooms;
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr) return rooms;
    for (const qt::Control& c : d->controls()) {
        // A fresh room for each control: a widget of none of the types below keeps its text empty
        // and is dropped at the end of the pass.
        TextRoom room;
        room.controlId = c.id;
        if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
            room.text = qt::toCp1251(edit->text());
            measureEdit(*edit, room);
        } else if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            room.text = qt::toCp1251(button->text());
            measureButton(*button, (c.style & styles::BS_MULTILINE) != 0, room);
        } else if (auto* box = qobject_cast<QGroupBox*>(c.widget)) {
            room.text = qt::toCp1251(box->title());
            measureGroup(*box, room);
        } else if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            room.text = qt::toCp1251(label->text());
            measureLabel(*label, room);
        }
        // The result can be shorter than the list of controls, so match its entries by controlId,
        // not by index.
        if (!room.text.empty()) rooms.push_back(room);
    }
    return rooms;
}

}  // namespace platform
