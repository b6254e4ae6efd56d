// The unsorted single-selection list box: the user's selection changes are reported, those
// the program makes through its messages are not, as on the platform.
#pragma once

#include <QListWidget>
#include <functional>

namespace platform::qt {

class ListBox : public QListWidget {
  public:
    ListBox(QWidget* parent, std::function<void()> onUserSelectionChange);

    int addString(const QString& text);     // the new entry's position
    int setCurrentSelection(int position);  // the position, or -1 when it is none
    void resetContent();
    int currentSelection() const;  // -1 when none

  protected:
    // A click never takes the selection away, neither on the selected entry, as ctrl-click
    // would in Qt, nor in the empty area below the entries.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    std::function<void()> onUserSelectionChange_;
    int reportedSelection_ = -1;
    bool programmatic_ = false;

    void selectionChangedByAnyone();
};

}  // namespace platform::qt
