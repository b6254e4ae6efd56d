// Bitmaps, pens and memory DCs, with the platform's rules for who may delete what.
#include "platform/gdi_objects.h"

namespace platform::gdi {

namespace {

// Left to us: requests beyond these limits fail with a null handle, so a size computed from bad
// input never allocates gigabytes. 16384 pixels per side and 2^24 pixels in all (64 MiB) hold
// any screen-sized picture.
constexpr std::int64_t kMaxBitmapSide = 16384;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 24;
// Every line costs width pixels per step; wider pens than this are refused.
constexpr int kMaxPenWidth = 255;

HGDIOBJ selectBitmap(HDC dcHandle, Dc& dc, HGDIOBJ handle, Bitmap& bitmap, bool stock) {
    if (bitmap.selectedInto == dcHandle) return handle;
    if (bitmap.selectedInto != nullptr) return nullptr;  // it lives in another DC
    HBITMAP previous = dc.bitmap;
    if (Bitmap* old = findBitmap(previous)) old->selectedInto = nullptr;
    // The stock bitmap is shared by every memory DC, so it is never marked as taken.
    if (!stock) bitmap.selectedInto = dcHandle;
    dc.bitmap = handle;
    return previous;
}

HGDIOBJ selectPen(Dc& dc, HGDIOBJ handle, Pen& pen) {
    HPEN previous = dc.pen;
    if (Pen* old = findPen(previous)) --old->selections;
    ++pen.selections;
    dc.pen = handle;
    return previous;
}

}  // namespace

HDC createDc(Kind kind, HWND window) {
    HBITMAP bitmap = kind == Kind::MemoryDc ? stockBitmap() : nullptr;
    HPEN pen = stockPen();
    Slot* slot = allocateSlot(kind);
    if (slot == nullptr) return nullptr;
    slot->dc.window = window;
    slot->dc.bitmap = bitmap;
    slot->dc.pen = pen;
    if (Pen* stock = findPen(pen)) ++stock->selections;
    return asHandle<HDC>(handleOf(*slot));
}

bool destroyDc(HDC handle, Kind kind) {
    Slot* slot = findSlot(handleValue(handle), kind);
    if (slot == nullptr) return false;
    if (Bitmap* bitmap = findBitmap(slot->dc.bitmap)) bitmap->selectedInto = nullptr;
    if (Pen* pen = findPen(slot->dc.pen)) --pen->selections;
    freeSlot(*slot);
    return true;
}

bool memoryDcPixels(HDC handle, PixelBuffer& out) {
    Dc* dc = findMemoryDc(handle);
    Bitmap* bitmap = dc ? findBitmap(dc->bitmap) : nullptr;
    if (bitmap == nullptr) return false;
    out = PixelBuffer{bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width};
    return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    if (findAnyDc(hdc) == nullptr) return nullptr;
    // Left to us: a zero size gives an empty bitmap (drawing on it clips to nothing);
    // a negative one, or one beyond the limits, fails.
    if (cx < 0 || cy < 0 || cx > kMaxBitmapSide || cy > kMaxBitmapSide) return nullptr;
    if (std::int64_t{cx} * cy > kMaxBitmapPixels) return nullptr;
    Slot* slot = allocateSlot(Kind::Bitmap);
    if (slot == nullptr) return nullptr;
    slot->bitmap.width = cx;
    slot->bitmap.height = cy;
    slot->bitmap.pixels.assign(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), 0);
    return asHandle<HBITMAP>(handleOf(*slot));
}

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (hdc != nullptr && findAnyDc(hdc) == nullptr) return nullptr;
    return createDc(Kind::MemoryDc, nullptr);
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    if (iStyle != PS_SOLID && iStyle != PS_DASH) return nullptr;
    if (cWidth > kMaxPenWidth) return nullptr;
    Slot* slot = allocateSlot(Kind::Pen);
    if (slot == nullptr) return nullptr;
    slot->pen.style = iStyle;
    slot->pen.width = cWidth < 1 ? 1 : cWidth;  // width 0 (and below) is the one-pixel pen
    slot->pen.color = color & 0x00FFFFFF;
    return asHandle<HPEN>(handleOf(*slot));
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    Dc* dc = findAnyDc(hdc);
    if (dc == nullptr) return nullptr;
    if (Slot* slot = findSlot(handleValue(h), Kind::Bitmap)) {
        if (findMemoryDc(hdc) == nullptr) return nullptr;  // only memory DCs hold bitmaps
        return selectBitmap(hdc, *dc, h, slot->bitmap, slot->stock);
    }
    if (Pen* pen = findPen(h)) return selectPen(*dc, h, *pen);
    return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    if (Slot* slot = findSlot(handleValue(ho), Kind::Bitmap)) {
        if (slot->stock || slot->bitmap.selectedInto != nullptr) return FALSE;
        freeSlot(*slot);
        return TRUE;
    }
    if (Slot* slot = findSlot(handleValue(ho), Kind::Pen)) {
        if (slot->stock || slot->pen.selections > 0) return FALSE;
        freeSlot(*slot);
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI DeleteDC(HDC hdc) {
    return destroyDc(hdc, Kind::MemoryDc) ? TRUE : FALSE;
}
