/*
 * Keeps in-memory windows in a single host that the GDI queries for client sizes and pixels.
 * Creating a window installs that host; window DCs then draw straight into the window's own pixel
 * vector, and the picture and update count are read back from the same object.
 */
#include "platform/headless_window.h"

#include <memory>
#include <vector>

namespace platform {
namespace {

struct HeadlessWindow {
    std::int32_t width = 0;
    std::int32_t height = 0;
    HWND parent = nullptr;
    std::int32_t updates = 0;
    std::vector<std::uint32_t> pixels;
};

class HeadlessHost final : public WindowHost {
  public:
    HWND create(std::int32_t width, std::int32_t height, HWND parent) {
        auto window = std::make_unique<HeadlessWindow>();
        // Negative sizes become 0 before the conversion to an unsigned size below, where -1 would
        // turn into a huge count.
        window->width = width < 0 ? 0 : width;
        window->height = height < 0 ? 0 : height;
        window->parent = parent;
        window->pixels.assign(static_cast<std::size_t>(window->width) * window->height, 0xFFFFFFu);
        windows_.push_back(std::move(window));
        // The handle is the window object's address. Each window has its own allocation, so the
        // address stays the same when the vector grows or other entries are erased.
        return reinterpret_cast<HWND>(windows_.back().get());
    }

    void destroy(HWND handle) {
        for (auto it = windows_.begin(); it != windows_.end(); ++it) {
            if (reinterpret_cast<HWND>(it->get()) == handle) {
                // Erasing frees the window and its pixels, and invalidates the iterator, so the
                // search must end here.
                windows_.erase(it);
                return;
            }
        }
    }

    // Handles are compared with the live windows before use, never trusted.
    HeadlessWindow* find(HWND handle) {
        for (auto& window : windows_) {
            if (reinterpret_cast<HWND>(window.get()) == handle) return window.get();
        }
        return nullptr;
    }

    bool clientSize(HWND handle, std::int32_t& width, std::int32_t& height) override {
        HeadlessWindow* window = find(handle);
        if (window == nullptr) return false;
        width = window->width;
        height = window->height;
        return true;
    }

    bool windowPixels(HWND handle, WindowPixels& out) override {
        HeadlessWindow* window = find(handle);
        if (window == nullptr) return false;
        // Hands out the live pixels, not a copy, with rows exactly one width apart.
        out = WindowPixels{window->pixels.data(), window->width, window->height, window->width};
        return true;
    }

    void windowPixelsChanged(HWND handle, const RECT&) override {
        if (HeadlessWindow* window = find(handle)) window->updates += 1;
    }

  private:
    std::vector<std::unique_ptr<HeadlessWindow>> windows_;
};

HeadlessHost& host() {
    static HeadlessHost instance;
    return instance;
}

}  // namespace

HWND createHeadlessWindow(std::int32_t width, std::int32_t height, HWND parent) {
    // Checked on every creation, so this host is put back if another was installed in between.
    if (windowHost() != &host()) setWindowHost(&host());
    return host().create(width, height, parent);
}

void destroyHeadlessWindow(HWND window) {
    host().destroy(window);
}

WindowPixels headlessWindowPixels(HWND window) {
    WindowPixels out;
    // An unknown handle leaves the default-constructed result untouched.
    host().windowPixels(window, out);
    return out;
}

std::int32_t headlessWindowUpdates(HWND window) {
    HeadlessWindow* found = host().find(window);
    return found == nullptr ? 0 : found->updates;
}

}  // namespace platform

// Headless windows know their parent; any other handle has none.
HWND WINAPI GetParent(HWND hWnd) {
    platform::HeadlessWindow* window = platform::host().find(hWnd);
    return window == nullptr ? nullptr : window->parent;
}
