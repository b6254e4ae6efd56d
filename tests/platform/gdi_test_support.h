// Shared by the GDI tests: a window host that keeps pictures in memory and records every change
// notice, a fixture that installs it and checks that each test leaves no GDI object behind, and
// pictures written as text (one character per pixel) for exact comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi_readback.h"
#include "platform/win32.h"
#include "platform/window_host.h"

namespace gdi_test {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

class FakeWindowHost : public platform::WindowHost {
  public:
    struct Window {
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool hasPicture = true;
        std::vector<std::uint32_t> pixels;
        std::vector<RECT> changes;
    };

    HWND addWindow(std::int32_t width, std::int32_t height, bool hasPicture = true) {
        Window w;
        w.width = width;
        w.height = height;
        w.hasPicture = hasPicture;
        w.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite);
        windows_.push_back(w);
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7000 + windows_.size()));
    }
    Window& window(HWND handle) { return windows_.at(indexOf(handle)); }
    void removeWindow(HWND handle) { window(handle).width = -1; }

    bool clientSize(HWND handle, std::int32_t& width, std::int32_t& height) override {
        std::size_t i = indexOf(handle);
        if (i >= windows_.size() || windows_[i].width < 0) return false;
        width = windows_[i].width;
        height = windows_[i].height;
        return true;
    }
    bool windowPixels(HWND handle, platform::WindowPixels& out) override {
        std::size_t i = indexOf(handle);
        if (i >= windows_.size() || windows_[i].width < 0 || !windows_[i].hasPicture) return false;
        Window& w = windows_[i];
        out = platform::WindowPixels{w.pixels.data(), w.width, w.height, w.width};
        return true;
    }
    void windowPixelsChanged(HWND handle, const RECT& changed) override {
        window(handle).changes.push_back(changed);
    }

  private:
    static std::size_t indexOf(HWND handle) {
        return reinterpret_cast<std::uintptr_t>(handle) - 0x7001;
    }
    std::vector<Window> windows_;
};

// Every GDI test runs with a fresh host and must delete what it creates.
class GdiTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::setWindowHost(&host); }
    void TearDown() override {
        platform::setWindowHost(nullptr);
        platform::GdiObjectCounts left = platform::gdiObjectCounts();
        EXPECT_EQ(left.bitmaps, 0);
        EXPECT_EQ(left.pens, 0);
        EXPECT_EQ(left.memoryDCs, 0);
        EXPECT_EQ(left.windowDCs, 0);
    }
    FakeWindowHost host;
};

// A memory DC holding an all-white bitmap of its own, released at the end of the scope.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ stockBitmap = nullptr;

    Canvas(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        stockBitmap = SelectObject(dc, bitmap);
        Rectangle(dc, -1, -1, width + 1, height + 1);  // the frame falls outside
    }
    ~Canvas() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// One character per pixel: '.' white, '#' black, 'r', 'g', 'b' for the pure colours,
// '?' for anything else.
// Paints one pixel; a width-1 solid line of length 1 is exactly that.
inline void dot(HDC dc, int x, int y, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + 1, y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

inline char pixelChar(std::uint32_t pixel) {
    static const std::map<std::uint32_t, char> palette = {
        {kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}};
    auto found = palette.find(pixel);
    return found == palette.end() ? '?' : found->second;
}

inline std::vector<std::string> art(const platform::ShownPixels& picture) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < picture.width; ++x) row += pixelChar(picture.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> art(HDC memoryDC) {
    return art(platform::memoryDcPixels(memoryDC));
}

inline std::vector<std::string> art(const FakeWindowHost::Window& window) {
    platform::ShownPixels picture;
    picture.width = window.width;
    picture.height = window.height;
    picture.pixels = window.pixels;
    return art(picture);
}

}  // namespace gdi_test
