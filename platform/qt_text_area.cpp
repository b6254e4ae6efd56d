#include "platform/qt_text_area.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace platform::qt {

// The options the line edit paints its frame with, built from its public state.
QRect editTextArea(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins());
}

// Half the style's button margin and a pixel inside each side, the full height: the bevel is
// thin, and two lines need all of it.
QRect wrappedCaptionArea(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int margin =
        button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) / 2 + 1;
    return button.rect().adjusted(margin, 0, -margin, 0);
}

QRect groupCaptionSpace(const QGroupBox& box) {
    const QFontMetrics metrics(box.font());
    const int left = metrics.averageCharWidth() + 2;
    return QRect(left, 0, box.width() - left - 2, metrics.height());
}

}  // namespace platform::qt
