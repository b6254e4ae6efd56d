// The clipboard over Qt's: the program opens it, empties it and hands it memory blocks, which
// are put on Qt's clipboard when it closes it: CF_TEXT as text, CF_DIB as an image.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/qt_handles.h"
#include "platform/qt_text.h"
#include "platform/win32.h"

namespace {

// A global memory block: its bytes and how often it is locked. Freed by GlobalFree, or by the
// clipboard once it has been given to it.
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

std::unordered_map<HGLOBAL, std::unique_ptr<Block>>& blocks() {
    static std::unordered_map<HGLOBAL, std::unique_ptr<Block>> b;
    return b;
}

Block* findBlock(HGLOBAL h) {
    auto it = blocks().find(h);
    return it == blocks().end() ? nullptr : it->second.get();
}

struct Clipboard {
    bool open = false;
    bool emptied = false;
    std::unique_ptr<QMimeData> data;
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

// A BI_RGB device-independent bitmap of 24 or 32 bits a pixel as an image; null when the block
// is not one.
QImage imageOfDib(const std::vector<unsigned char>& bytes) {
    BITMAPINFOHEADER header;
    if (bytes.size() < sizeof header) return {};
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::int64_t width = header.biWidth;
    const std::int64_t height =
        header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight;
    const int bits = header.biBitCount;
    if (header.biSize < sizeof header || header.biCompression != BI_RGB ||
        (bits != 24 && bits != 32) || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return {};
    const std::size_t stride = std::size_t((width * bits + 31) / 32) * 4;
    const std::size_t offset = header.biSize;
    if (bytes.size() < offset + stride * std::size_t(height)) return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (std::int64_t row = 0; row < height; ++row) {
        // Bottom-up unless the height is negative.
        const std::int64_t source = header.biHeight > 0 ? height - 1 - row : row;
        const unsigned char* p = bytes.data() + offset + std::size_t(source) * stride;
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(int(row)));
        for (std::int64_t x = 0; x < width; ++x, p += bits / 8) line[x] = qRgb(p[2], p[1], p[0]);
    }
    return image;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT, SIZE_T dwBytes) {
    auto block = std::make_unique<Block>();
    block->bytes.assign(dwBytes, 0);
    // The block's own address is its handle: unique while it lives.
    const HGLOBAL handle = block.get();
    blocks()[handle] = std::move(block);
    return handle;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
    Block* b = findBlock(hMem);
    if (b == nullptr) return nullptr;
    ++b->locks;
    return b->bytes.empty() ? static_cast<LPVOID>(b) : b->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
    Block* b = findBlock(hMem);
    if (b == nullptr || b->locks == 0) return FALSE;
    return --b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
    return blocks().erase(hMem) != 0 ? nullptr : hMem;
}

BOOL WINAPI OpenClipboard(HWND) {
    Clipboard& c = clipboard();
    if (c.open) return FALSE;
    c = Clipboard{};
    c.open = true;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    c.emptied = true;
    c.data = std::make_unique<QMimeData>();
    return TRUE;
}

// The clipboard owns a block it takes; one it refuses stays the caller's, as on the platform.
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
    Clipboard& c = clipboard();
    Block* b = findBlock(hMem);
    if (!c.open || !c.emptied || b == nullptr) return nullptr;
    if (uFormat == CF_TEXT) {
        const auto* text = reinterpret_cast<const char*>(b->bytes.data());
        c.data->setText(
            platform::qt::fromCp1251(std::string_view(text, strnlen(text, b->bytes.size()))));
    } else if (uFormat == CF_DIB) {
        const QImage image = imageOfDib(b->bytes);
        if (image.isNull()) return nullptr;
        c.data->setImageData(image);
    }
    GlobalFree(hMem);
    return hMem;
}

BOOL WINAPI CloseClipboard(void) {
    Clipboard& c = clipboard();
    if (!c.open) return FALSE;
    if (c.emptied && qGuiApp != nullptr)
        QGuiApplication::clipboard()->setMimeData(c.data.release());
    c = Clipboard{};
    return TRUE;
}
