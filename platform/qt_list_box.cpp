#include "platform/qt_list_box.h"

#include <QMouseEvent>

#include "platform/qt_screen_pixels.h"

namespace platform::qt {

ListBox::ListBox(QWidget* parent, std::function<void()> onUserSelectionChange)
    : QListWidget(parent), onUserSelectionChange_(std::move(onUserSelectionChange)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { selectionChangedByAnyone(); });
}

void ListBox::selectionChangedByAnyone() {
    const int now = currentSelection();
    if (programmatic_ || now == reportedSelection_) {
        reportedSelection_ = now;
        return;
    }
    reportedSelection_ = now;
    if (onUserSelectionChange_) onUserSelectionChange_();
}

int ListBox::addString(const QString& text) {
    programmatic_ = true;
    addItem(text);
    programmatic_ = false;
    return count() - 1;
}

int ListBox::setCurrentSelection(int position) {
    programmatic_ = true;
    int result = -1;
    if (position == -1) {
        clearSelection();
    } else if (position >= 0 && position < count()) {
        setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(position));
        result = position;
    }
    programmatic_ = false;
    reportedSelection_ = currentSelection();
    return result;
}

void ListBox::resetContent() {
    programmatic_ = true;
    clear();
    programmatic_ = false;
    reportedSelection_ = -1;
}

long ListBox::itemFromPoint(QPoint pixels) const {
    const QPoint at = viewport()->mapFrom(this, fromScreenPixels(this, pixels));
    if (QListWidgetItem* entry = itemAt(at)) return row(entry);
    if (count() == 0) return 0x10000;
    // Above the entries the first is nearest, anywhere else the last.
    const int nearest = at.y() < visualItemRect(item(0)).top() ? 0 : count() - 1;
    return 0x10000 | nearest;
}

int ListBox::currentSelection() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    // Where no entry is (the empty area below the last one) nothing is selected or cleared.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    if (event != nullptr &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove) &&
        (static_cast<const QMouseEvent*>(event)->buttons() & Qt::RightButton ||
         static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton)) {
        return QItemSelectionModel::NoUpdate;
    }
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags.testFlag(QItemSelectionModel::Deselect)) {
        return QItemSelectionModel::ClearAndSelect;
    }
    return flags;
}

}  // namespace platform::qt
