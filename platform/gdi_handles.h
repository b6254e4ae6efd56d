// The table behind every GDI handle. A handle is a slot number with the slot's generation; the
// generation changes whenever a slot is freed, so a stale handle no longer matches, and a handle
// value is only ever compared, never dereferenced. Bitmaps, pens and DCs share one table, so a
// handle of one kind passed where another is expected is simply not found.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"
#include "platform/window_host.h"

namespace platform::gdi {

// Bitmaps and window pictures share one layout, so drawing and copying serve both.
using PixelBuffer = WindowPixels;

enum class Kind : std::uint8_t { Free, Bitmap, Pen, MemoryDc, WindowDc };

struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    HDC selectedInto = nullptr;  // a bitmap lives in at most one DC (the stock one excepted)
};

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    std::int32_t selections = 0;  // how many DCs hold it
};

struct Dc {
    HWND window = nullptr;     // window DCs only
    HBITMAP bitmap = nullptr;  // memory DCs only
    HPEN pen = nullptr;
    COLORREF brush = 0xFFFFFF;  // no call selects another brush, so it is only a colour
    POINT position = {0, 0};
};

struct Slot {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    Kind kind = Kind::Free;
    bool stock = false;
    Bitmap bitmap;
    Pen pen;
    Dc dc;
};

// A fresh slot of `kind`, or null when the table is full. Its handle comes from handleOf.
Slot* allocateSlot(Kind kind);
void freeSlot(Slot& slot);
std::uintptr_t handleOf(const Slot& slot);

// The live slot a handle names, if it is of `kind`; null for null, stale and foreign values.
Slot* findSlot(std::uintptr_t handle, Kind kind);

inline std::uintptr_t handleValue(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}
template <typename Handle>
Handle asHandle(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

// Lookups by kind; null when the handle does not name a live object of that kind.
Bitmap* findBitmap(HGDIOBJ handle);
Pen* findPen(HGDIOBJ handle);
Dc* findMemoryDc(HDC handle);
Dc* findWindowDc(HDC handle);
Dc* findAnyDc(HDC handle);

// The objects every memory DC starts with; they are never deleted.
HBITMAP stockBitmap();
HPEN stockPen();

// Live objects of one kind, stock objects not counted.
std::int32_t liveCount(Kind kind);

}  // namespace platform::gdi
