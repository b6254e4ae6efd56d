// Reading back what a dialog's controls hold and what its windows show.
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include "platform/qt_control_text.h"
#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_list_box.h"
#include "platform/qt_text.h"
#include "platform/qt_text_area.h"
#include "platform/test_seams.h"

namespace platform {

// Reads a dialog's state back by control id, with texts converted to code page 1251. Plain values
// come straight from the widgets, while shownEditText and shownPixels first render the window
// through renderForRead, because what is visible is settled only by painting. A lookup that fails
// gives an empty result or -1 instead of an error.
std::string controlText(HWND dialog, int controlId) {
    qt::Control* c = qt::findControl(dialog, controlId);
    return c != nullptr ? qt::toCp1251(qt::controlText(*c)) : std::string();
}

std::vector<std::string> listEntries(HWND dialog, int controlId) {
    std::vector<std::string> out;
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* list = c != nullptr ? dynamic_cast<qt::ListBox*>(c->widget) : nullptr;
    if (list == nullptr) return out;
    for (int i = 0; i < list->count(); ++i) out.push_back(qt::toCp1251(list->item(i)->text()));
    return out;
}

namespace {

QLineEdit* editOf(HWND dialog, int controlId) {
    qt::Control* c = qt::findControl(dialog, controlId);
    return c != nullptr ? qobject_cast<QLineEdit*>(c->widget) : nullptr;
}

// Renders a window as its next paint would show it, without asking for a paint message.
QImage renderForRead(const qt::WindowEntry& e) {
    // The flag must be up only while grab() paints, so it is cleared right after; an entry without
    // a dialog has no flag to set.
    if (e.dialog != nullptr) e.dialog->setRenderingForRead(true);
    QImage image = e.widget->grab().toImage();
    if (e.dialog != nullptr) e.dialog->setRenderingForRead(false);
    return image;
}

}  // namespace

std::string shownEditText(HWND dialog, int controlId) {
    QLineEdit* edit = editOf(dialog, controlId);
    const qt::WindowEntry* e = qt::findWindow(GetDlgItem(dialog, controlId));
    if (edit == nullptr || e == nullptr) return std::string();
    // A line edit places its text (scrolls it) while it paints.
    renderForRead(*e);
    const QRect area = qt::editTextArea(*edit);
    // The cursor positions nearest the two ends of the visible area bound the shown text. If they
    // are 5 and 15, mid(5, 10) gives characters 5 to 14.
    const int first = edit->cursorPositionAt(QPoint(area.left(), area.center().y()));
    const int last = edit->cursorPositionAt(QPoint(area.right(), area.center().y()));
    return qt::toCp1251(edit->text().mid(first, last - first));
}

int editCaret(HWND dialog, int controlId) {
    QLineEdit* edit = editOf(dialog, controlId);
    // Caret positions start at 0, so -1 cannot be mistaken for one.
    return edit != nullptr ? edit->cursorPosition() : -1;
}

int listSelection(HWND dialog, int controlId) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* list = c != nullptr ? dynamic_cast<qt::ListBox*>(c->widget) : nullptr;
    return list != nullptr ? list->currentSelection() : -1;
}

// Rendered by the window's own painting, so it is what the screen shows after the last paint.
ShownPixels shownPixels(HWND window) {
    ShownPixels out;
    const qt::WindowEntry* e = qt::findWindow(window);
    if (e == nullptr || e->widget == nullptr) return out;
    // The cast to QRgb below needs exactly 32 bits per pixel, which this format guarantees.
    const QImage image = renderForRead(*e).convertToFormat(QImage::Format_RGB32);
    out.width = image.width();
    out.height = image.height();
    out.pixels.reserve(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // QRgb keeps red in the higher bytes and COLORREF in the lowest, so the channels are
            // repacked: 0xFFFF8000 becomes 0x000080FF. Rows follow from the top, which puts pixel
            // (x, y) at y * width + x.
            out.pixels.push_back(RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
        }
    }
    return out;
}

}  // namespace platform
