// Popup menus: lists of items the program appends, shown by TrackPopupMenu as a QMenu at a
// place on the screen, or answered by a test's hook. Handles are numbers never given out twice,
// so a destroyed or foreign menu finds nothing.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_input.h"
#include "platform/qt_screen_pixels.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"
#include "platform/win32.h"

namespace platform {

namespace {

struct MenuItem {
    UINT flags = 0;  // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED as appended or set
    UINT_PTR id = 0;
    std::string text;  // code page 1251
};

struct Menus {
    std::unordered_map<std::uintptr_t, std::vector<MenuItem>> items;
    std::uintptr_t next = 0x20000;  // steps by 16, like window handles
};

Menus& menus() {
    static Menus m;
    return m;
}

PopupMenuHook& hook() {
    static PopupMenuHook h;
    return h;
}

std::vector<MenuItem>* findMenu(HMENU menu) {
    auto it = menus().items.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == menus().items.end() ? nullptr : &it->second;
}

// The item that MF_BYPOSITION or MF_BYCOMMAND names; null when there is none.
MenuItem* findItem(HMENU menu, UINT which, UINT flags) {
    std::vector<MenuItem>* items = findMenu(menu);
    if (items == nullptr) return nullptr;
    if (flags & MF_BYPOSITION) return which < items->size() ? &(*items)[which] : nullptr;
    for (MenuItem& item : *items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == which) return &item;
    }
    return nullptr;
}

bool choosable(const MenuItem& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// Shows the menu at (x, y) in screen pixels, aligned as `flags` ask, until the user chooses an
// item or dismisses it; the chosen item's id, 0 for none.
UINT_PTR showMenu(const std::vector<MenuItem>& items, UINT flags, int x, int y, QWidget* owner) {
    QMenu menu(owner);
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        // The platform's conventions are Qt's: & marks the access key, a tab puts what follows
        // it at the right as the shortcut.
        QAction* action = menu.addAction(qt::fromCp1251(item.text));
        action->setData(QVariant::fromValue<qulonglong>(item.id));
        action->setEnabled(choosable(item));
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QPoint at = qt::fromScreenPixels(owner, QPoint(x, y));
    const QSize size = menu.sizeHint();
    if (flags & TPM_RIGHTALIGN) {
        at.rx() -= size.width();
    } else if (flags & TPM_CENTERALIGN) {
        at.rx() -= size.width() / 2;
    }
    if (flags & TPM_BOTTOMALIGN) {
        at.ry() -= size.height();
    } else if (flags & TPM_VCENTERALIGN) {
        at.ry() -= size.height() / 2;
    }
    qt::releaseCaptureForModal();
    QAction* chosen = menu.exec(at);
    return chosen != nullptr ? static_cast<UINT_PTR>(chosen->data().toULongLong()) : 0;
}

}  // namespace

void setPopupMenuHook(PopupMenuHook h) {
    hook() = std::move(h);
}

}  // namespace platform

using namespace platform;

HMENU WINAPI CreatePopupMenu(void) {
    Menus& m = menus();
    const std::uintptr_t key = m.next;
    m.next += 16;
    m.items[key];
    return reinterpret_cast<HMENU>(key);
}

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    std::vector<MenuItem>* items = findMenu(hMenu);
    if (items == nullptr) return FALSE;
    MenuItem item;
    item.flags = uFlags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // Only texts and separators: submenus, bitmaps and owner-drawn items are not offered.
    if (uFlags & ~(MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED)) return FALSE;
    if (!(uFlags & MF_SEPARATOR)) {
        if (lpNewItem == nullptr) return FALSE;
        item.id = uIDNewItem;
        item.text = lpNewItem;
    }
    items->push_back(std::move(item));
    return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    MenuItem* item = findItem(hMenu, uIDEnableItem, uEnable);
    if (item == nullptr) return -1;
    const UINT before = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags =
        (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(before);
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    MenuItem* item = findItem(hMenu, uIDCheckItem, uCheck);
    if (item == nullptr) return static_cast<DWORD>(-1);
    const DWORD before = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return before;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    std::vector<MenuItem>* found = findMenu(hMenu);
    const qt::WindowEntry* owner = qt::findWindow(hWnd);
    if (found == nullptr || owner == nullptr) return FALSE;
    // The menu may be changed or destroyed by what runs while it is open; it is shown as it was.
    const std::vector<MenuItem> items = *found;
    UINT_PTR chosen = 0;
    if (hook()) {
        RecordedPopupMenu recorded;
        recorded.owner = hWnd;
        recorded.x = x;
        recorded.y = y;
        recorded.flags = uFlags;
        for (const MenuItem& item : items) {
            recorded.items.push_back({item.id, item.text, (item.flags & MF_SEPARATOR) != 0,
                                      choosable(item), (item.flags & MF_CHECKED) != 0});
        }
        chosen = hook()(recorded);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        chosen = showMenu(items, uFlags, x, y, owner->widget);
    }
    // Only an item the user could choose counts.
    bool valid = false;
    for (const MenuItem& item : items) valid = valid || (choosable(item) && item.id == chosen);
    if (!valid) chosen = 0;
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    qt::DialogWindow* dialog = owner->isDialog ? owner->dialog : nullptr;
    if (chosen != 0 && dialog != nullptr) {
        const HWND handle = dialog->handle();
        QMetaObject::invokeMethod(
            dialog,
            [handle, chosen] {
                qt::DialogWindow* d = qt::findDialog(handle);
                if (d != nullptr && !d->ended()) d->send(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
            },
            Qt::QueuedConnection);
    }
    return TRUE;
}

BOOL WINAPI DestroyMenu(HMENU hMenu) {
    return menus().items.erase(reinterpret_cast<std::uintptr_t>(hMenu)) != 0 ? TRUE : FALSE;
}
