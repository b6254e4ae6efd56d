#include "platform/qt_list_box.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "platform/qt_screen_pixels.h"

namespace platform::qt {

// The entries of a list that scrolls sideways, all as wide as its horizontal extent. The list
// lays out its entries at one size, so the width is this one number, and the list's contents
// (and its scroll bar's range) are as wide as it; an entry wider is cut at that width.
class SidewaysEntries : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int width = 0;  // in Qt's units

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(width, QStyledItemDelegate::sizeHint(option, index).height());
    }
};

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
    // Stored before the callback runs, since the callback may itself move the selection through
    // setCurrentSelection; storing afterwards would overwrite the newer position.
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
    // Read back from the widget rather than taken from result: position 7 in a list of 3 returns
    // -1 but leaves the old selection standing.
    reportedSelection_ = currentSelection();
    return result;
}

void ListBox::resetContent() {
    programmatic_ = true;
    clear();
    programmatic_ = false;
    // With an old 0 left here, the user's choice of the first entry in the refilled list would
    // pass for a repeat and go unreported.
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

void ListBox::scrollSideways() {
    if (sidewaysEntries_ != nullptr) return;
    sidewaysEntries_ = new SidewaysEntries(this);
    setItemDelegate(sidewaysEntries_);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void ListBox::setHorizontalExtent(int pixels) {
    if (sidewaysEntries_ == nullptr) return;
    // Far beyond any entry's width; wider would only strain the arithmetic of painting.
    constexpr int WIDEST = 1 << 20;
    const int units =
        static_cast<int>(std::lround(std::clamp(pixels, 0, WIDEST) / pixelRatio(this)));
    if (units == sidewaysEntries_->width) return;
    sidewaysEntries_->width = units;
    // An arrow of the bar moves by a character of the list's face, not by the entries' width
    // that the list would take.
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
    scheduleDelayedItemsLayout();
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
