// The unsorted single-selection list box: the user's selection changes are reported, those
// the program makes through its messages are not, as on the platform.
#pragma once

#include <QListWidget>
#include <functional>

namespace platform::qt {

class SidewaysEntries;

class ListBox : public QListWidget {
  public:
    ListBox(QWidget* parent, std::function<void()> onUserSelectionChange);

    int addString(const QString& text);     // the new entry's position
    int setCurrentSelection(int position);  // the position, or -1 when it is none
    void resetContent();
    int currentSelection() const;  // -1 when none
    // LB_ITEMFROMPOINT: the entry at `pixels` of the list's client area in the low word, and 0
    // in the high word; where no entry is, the nearest one (0 when there is none) and 1.
    long itemFromPoint(QPoint pixels) const;
    // WS_HSCROLL: the entries are never cut short with an ellipsis, and the list scrolls
    // sideways as far as its horizontal extent, which is none until the program sets one, as
    // on the platform.
    void scrollSideways();
    // LB_SETHORIZONTALEXTENT: the width in screen pixels that the list can scroll to; a bar
    // shows when it is wider than the list. Nothing for a list without WS_HSCROLL.
    void setHorizontalExtent(int pixels);

  protected:
    // A click never takes the selection away, neither on the selected entry, as ctrl-click
    // would in Qt, nor in the empty area below the entries. A right click selects nothing, as
    // on the platform: a menu it asks for acts on what the program chooses.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    std::function<void()> onUserSelectionChange_;
    int reportedSelection_ = -1;
    bool programmatic_ = false;
    SidewaysEntries* sidewaysEntries_ = nullptr;  // null without WS_HSCROLL

    void selectionChangedByAnyone();
};

}  // namespace platform::qt
