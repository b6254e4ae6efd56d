#include "platform/qt_controls.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstring>

#include "platform/qt_dialog_units.h"
#include "platform/qt_list_box.h"
#include "platform/qt_plot_frame.h"
#include "platform/qt_text.h"
#include "platform/qt_text_area.h"
#include "platform/rc/window_styles.h"

namespace platform::qt {

namespace {

using namespace platform::styles;

// A push button whose caption wraps onto further lines, as BS_MULTILINE asks.
class WrappingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        QRect area = wrappedCaptionArea(*this);
        if (isDown())
            area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    }
};

// A group box as the platform draws one: an etched line whose top runs through the middle of
// the caption, nothing filled, so the controls it frames show as they are.
class GroupFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineY = metrics.height() / 2;
        const QRect box(0, lineY, width() - 2, height() - lineY - 2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(box.translated(1, 1));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box);
        const QString caption = title();
        if (caption.isEmpty()) return;
        QRect textArea = groupCaptionSpace(*this);
        textArea.setWidth(std::min(metrics.horizontalAdvance(caption) + 2 * GROUP_CAPTION_INSET,
                                   textArea.width()));
        painter.fillRect(textArea, palette().color(QPalette::Window));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(textArea.adjusted(GROUP_CAPTION_INSET, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    }
};

QRect templateRect(const rc::ControlResource& r) {
    return QRect(dialogUnitsToPixelsX(r.x), dialogUnitsToPixelsY(r.y), dialogUnitsToPixelsX(r.cx),
                 dialogUnitsToPixelsY(r.cy));
}

Qt::Alignment horizontalAlignment(std::uint32_t kind) {
    if (kind == 1) return Qt::AlignHCenter;  // SS_CENTER, ES_CENTER
    if (kind == 2) return Qt::AlignRight;    // SS_RIGHT, ES_RIGHT
    return Qt::AlignLeft;
}

QWidget* createButton(DialogWindow& dialog, const rc::ControlResource& r, Control& c) {
    const QString text = fromCp1251(r.text);
    if ((r.style & BS_TYPEMASK) == BS_GROUPBOX) {
        auto* box = new GroupFrame(text, &dialog);
        // A group box only frames its neighbours: clicks go through to the controls it
        // surrounds, which the template may list before it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    // Every other button kind is shown as a push button: the program's templates use no other.
    QPushButton* button = (r.style & BS_MULTILINE) ? new WrappingButton(text, &dialog)
                                                   : new QPushButton(text, &dialog);
    // Enter never clicks a button; the dialog turns it into IDOK.
    button->setAutoDefault(false);
    button->setDefault(false);
    const HWND handle = c.handle;
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, handle] {
        if (Control* self = dialog.control(handle)) dialog.notify(*self, BN_CLICKED);
    });
    return button;
}

// The platform shows a read-only edit on the dialog's face colour, not as a field to type in.
void showAsReadOnly(QWidget* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

QWidget* createEdit(DialogWindow& dialog, const rc::ControlResource& r, Control& c) {
    auto* edit = new QLineEdit(fromCp1251(r.text), &dialog);
    edit->setFrame((r.style & WS_BORDER) != 0);
    if (r.style & ES_READONLY) {
        edit->setReadOnly(true);
        showAsReadOnly(edit);
    }
    edit->setAlignment(horizontalAlignment(r.style & 3) | Qt::AlignVCenter);
    // A line edit always scrolls sideways, which is what ES_AUTOHSCROLL asks for; the
    // templates give every edit that style.
    const HWND handle = c.handle;
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [&dialog, handle] {
        if (Control* self = dialog.control(handle)) dialog.notify(*self, EN_CHANGE);
    });
    return edit;
}

QWidget* createStatic(DialogWindow& dialog, const rc::ControlResource& r, Control& c) {
    const std::uint32_t kind = r.style & SS_TYPEMASK;
    if (kind == SS_BLACKFRAME) {
        c.windowText = fromCp1251(r.text);
        auto* frame = new PlotFrame(&dialog, templateRect(r));
        // Like every static without SS_NOTIFY, the frame lets the pointer through: the dialog
        // beneath it gets its mouse messages and its menu requests.
        if (!(r.style & SS_NOTIFY)) frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        c.plotFrame = frame;
        return frame;
    }
    auto* label = new QLabel(fromCp1251(r.text), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(horizontalAlignment(kind <= SS_RIGHT ? kind : SS_LEFT) | Qt::AlignTop);
    label->setWordWrap(kind <= SS_RIGHT);
    return label;
}

QWidget* createListBox(DialogWindow& dialog, const rc::ControlResource& r, Control& c) {
    const HWND handle = c.handle;
    const bool notifies = (r.style & LBS_NOTIFY) != 0;
    auto* list = new ListBox(&dialog, [&dialog, handle, notifies] {
        Control* self = dialog.control(handle);
        if (self != nullptr && notifies) dialog.notify(*self, LBN_SELCHANGE);
    });
    // Entries stay in the order they are added: the program's list box is unsorted, and
    // LBS_SORT is not offered.
    list->setFrameShape((r.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy((r.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((r.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    if (r.style & WS_HSCROLL) list->scrollSideways();
    // A list to read, not to choose from: the keyboard scrolls it, nothing is selected.
    if (r.style & LBS_NOSEL) list->setSelectionMode(QAbstractItemView::NoSelection);
    c.windowText = fromCp1251(r.text);
    return list;
}

}  // namespace

bool isFixedPitchFace(const char* face) {
    if (face == nullptr) return false;
    for (const char* fixed : {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys"}) {
        if (std::strcmp(face, fixed) == 0) return true;
    }
    return false;
}

QFont dialogFont(int pointSize, int weight, bool italic, bool fixedPitch) {
    // Liberation Sans has the widths of the common Windows interface sans: digits and signs as
    // narrow as the template's font, so a value of ten characters fits a field 40 units wide,
    // which DejaVu Sans's wider digits do not. DejaVu Sans stays as the fallback. Liberation
    // Mono has the widths of Courier New.
    QFont font;
    if (fixedPitch) {
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else {
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font.setStyleHint(QFont::SansSerif);
    }
    // The template's weights run from 100 to 900 as Qt's do; 0 means the normal weight.
    if (weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    // The template's points at the platform's 96 pixels per inch, made smaller until the
    // average letter is no wider than the base unit. The platform rounds that average to the
    // base unit, so the template's font may be up to half a pixel a letter wider than it and
    // still give 6; a face that wide lays out the template's tightest texts (F(x)= in 16
    // units) wider than their room.
    int pixels = mulDiv(pointSize > 0 ? pointSize : 8, 96, 72);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(letters) / letters.size() <= BASE_UNIT_X) break;
    }
    font.setPixelSize(pixels);
    return font;
}

void createControlWidget(DialogWindow& dialog, const rc::ControlResource& r, Control& c) {
    QWidget* w = nullptr;
    switch (r.controlClass) {
        case rc::ControlClass::Button:
            w = createButton(dialog, r, c);
            break;
        case rc::ControlClass::Edit:
            w = createEdit(dialog, r, c);
            break;
        case rc::ControlClass::Static:
            w = createStatic(dialog, r, c);
            break;
        case rc::ControlClass::ListBox:
            w = createListBox(dialog, r, c);
            break;
    }
    w->setGeometry(templateRect(r));
    if (w->focusPolicy() != Qt::NoFocus) {
        w->setFocusPolicy((r.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    w->setEnabled((r.style & WS_DISABLED) == 0);
    w->setVisible((r.style & WS_VISIBLE) != 0);
    w->installEventFilter(&dialog);
    // A list's clicks and menu requests arrive at its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        area->viewport()->installEventFilter(&dialog);
    c.widget = w;
}

}  // namespace platform::qt
