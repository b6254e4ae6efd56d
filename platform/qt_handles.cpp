#include "platform/qt_handles.h"

#include <cstdint>
#include <unordered_map>

namespace platform::qt {

namespace {

struct Table {
    std::unordered_map<std::uintptr_t, WindowEntry> entries;
    // Starts well above small integers and steps by 16, so neither 0 nor a cast of a small
    // number nor a misaligned pointer is ever a live handle.
    std::uintptr_t next = 0x10000;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

HWND registerWindow(const WindowEntry& entry) {
    Table& t = table();
    std::uintptr_t key = t.next;
    t.next += 16;
    t.entries[key] = entry;
    return reinterpret_cast<HWND>(key);
}

void setWindowWidget(HWND handle, QWidget* widget) {
    auto it = table().entries.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it != table().entries.end()) it->second.widget = widget;
}

void unregisterWindow(HWND handle) {
    table().entries.erase(reinterpret_cast<std::uintptr_t>(handle));
}

const WindowEntry* findWindow(HWND handle) {
    if (handle == nullptr) return nullptr;
    Table& t = table();
    auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.entries.end() ? nullptr : &it->second;
}

DialogWindow* findDialog(HWND handle) {
    const WindowEntry* e = findWindow(handle);
    return e != nullptr && e->isDialog ? e->dialog : nullptr;
}

}  // namespace platform::qt
