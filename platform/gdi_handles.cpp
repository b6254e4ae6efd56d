#include "platform/gdi_handles.h"

#include <deque>

namespace platform::gdi {

namespace {

// Slot numbers take the low bits of a handle, the generation the rest. A million live objects
// is far beyond what the program makes; past it creation fails with a null handle.
constexpr int kIndexBits = 20;
constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;
constexpr std::uintptr_t kMaxSlots = kIndexMask - 1;
constexpr std::uintptr_t kGenerationLimit = ~std::uintptr_t{0} >> kIndexBits;

struct Table {
    std::deque<Slot> slots;  // a deque keeps references to slots valid as it grows
    std::vector<std::uint32_t> freeSlots;
};

Table& table() {
    static Table t;
    return t;
}

std::uint32_t nextGeneration(std::uint32_t generation) {
    // Generation 0 never names a live slot, so small integers passed as handles miss.
    const std::uintptr_t next = std::uintptr_t{generation} + 1;
    return (next > UINT32_MAX || next >= kGenerationLimit) ? 1 : static_cast<std::uint32_t>(next);
}

}  // namespace

Slot* allocateSlot(Kind kind) {
    Table& t = table();
    Slot* slot = nullptr;
    if (!t.freeSlots.empty()) {
        slot = &t.slots[t.freeSlots.back()];
        t.freeSlots.pop_back();
    } else {
        if (t.slots.size() >= kMaxSlots) return nullptr;
        slot = &t.slots.emplace_back();
        slot->index = static_cast<std::uint32_t>(t.slots.size() - 1);
    }
    slot->kind = kind;
    return slot;
}

void freeSlot(Slot& slot) {
    std::uint32_t index = slot.index;
    std::uint32_t generation = nextGeneration(slot.generation);
    slot = Slot{};
    slot.index = index;
    slot.generation = generation;
    table().freeSlots.push_back(index);
}

std::uintptr_t handleOf(const Slot& slot) {
    return (std::uintptr_t{slot.generation} << kIndexBits) | (std::uintptr_t{slot.index} + 1);
}

Slot* findSlot(std::uintptr_t handle, Kind kind) {
    Table& t = table();
    std::uintptr_t number = handle & kIndexMask;
    if (number == 0 || number > t.slots.size()) return nullptr;
    Slot& slot = t.slots[number - 1];
    if (slot.kind != kind || kind == Kind::Free) return nullptr;
    if ((handle >> kIndexBits) != slot.generation) return nullptr;
    return &slot;
}

Bitmap* findBitmap(HGDIOBJ handle) {
    Slot* slot = findSlot(handleValue(handle), Kind::Bitmap);
    return slot ? &slot->bitmap : nullptr;
}

Pen* findPen(HGDIOBJ handle) {
    Slot* slot = findSlot(handleValue(handle), Kind::Pen);
    return slot ? &slot->pen : nullptr;
}

Dc* findMemoryDc(HDC handle) {
    Slot* slot = findSlot(handleValue(handle), Kind::MemoryDc);
    return slot ? &slot->dc : nullptr;
}

Dc* findWindowDc(HDC handle) {
    Slot* slot = findSlot(handleValue(handle), Kind::WindowDc);
    return slot ? &slot->dc : nullptr;
}

Dc* findAnyDc(HDC handle) {
    Dc* dc = findMemoryDc(handle);
    return dc ? dc : findWindowDc(handle);
}

namespace {

// Stock objects are made on first use, before any object of the program, and live forever.
std::uintptr_t makeStock(Kind kind) {
    Slot* slot = allocateSlot(kind);
    slot->stock = true;
    if (kind == Kind::Bitmap) {
        slot->bitmap.width = 1;
        slot->bitmap.height = 1;
        slot->bitmap.pixels.assign(1, 0);
    }
    return handleOf(*slot);
}

}  // namespace

HBITMAP stockBitmap() {
    static const HBITMAP handle = asHandle<HBITMAP>(makeStock(Kind::Bitmap));
    return handle;
}

HPEN stockPen() {
    static const HPEN handle = asHandle<HPEN>(makeStock(Kind::Pen));
    return handle;
}

std::int32_t liveCount(Kind kind) {
    std::int32_t count = 0;
    for (const Slot& slot : table().slots) {
        if (slot.kind == kind && !slot.stock) ++count;
    }
    return count;
}

}  // namespace platform::gdi
