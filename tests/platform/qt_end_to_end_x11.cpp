/*
 * Wraps the few Xlib calls needed to find a window, measure it, cover it, read the screen and ask
 * a window to close. A connection from connectX is passed to every other call and ends with
 * disconnectX. The id that findViewableWindow returns goes to the calls for position, size and
 * closing. Covering and pixel reading use root window coordinates instead, so a point inside a
 * window must first be moved by its windowOrigin.
 */
#include "tests/platform/qt_end_to_end_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace e2e {

// Owns the display connection; disconnectX closes it and frees this object.
struct XConnection {
    Display* display;
};

XConnection* connectX(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    return d != nullptr ? new XConnection{d} : nullptr;
}

void disconnectX(XConnection* connection) {
    if (connection == nullptr) return;
    XCloseDisplay(connection->display);
    delete connection;
}

namespace {

// Compares the whole title exactly. Xlib puts a zero byte after the property data, which is why it
// can be read as a C string. The length 1024 counts 32-bit units, so up to 4096 bytes are fetched.
bool titled(Display* d, Window w, const std::string& utf8Title) {
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool same = false;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        same = utf8Title == reinterpret_cast<const char*>(data);
        XFree(data);
    }
    return same;
}

}  // namespace

unsigned long findViewableWindow(XConnection* connection, const std::string& utf8Title,
                                 int timeoutMs) {
    Display* d = connection->display;
    // The first look comes before any wait, so a timeout of 0 still makes one pass, and 250 makes
    // three, at 0, 100 and 200. Only the sleeps are counted, not the time the queries take.
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // Lists direct children of the root only, so a window placed inside another one is not
        // found.
        XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
        Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes a;
            if (titled(d, children[i], utf8Title) && XGetWindowAttributes(d, children[i], &a) &&
                a.map_state == IsViewable)
                found = children[i];
        }
        if (children != nullptr) XFree(children);
        if (found != 0) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

void windowOrigin(XConnection* connection, unsigned long window, int& x, int& y) {
    Window child = 0;
    XTranslateCoordinates(connection->display, window, DefaultRootWindow(connection->display), 0, 0,
                          &x, &y, &child);
}

void windowSize(XConnection* connection, unsigned long window, int& width, int& height) {
    XWindowAttributes a{};
    XGetWindowAttributes(connection->display, window, &a);
    width = a.width;
    height = a.height;
}

void screenSize(XConnection* connection, int& width, int& height) {
    Display* d = connection->display;
    width = DisplayWidth(d, DefaultScreen(d));
    height = DisplayHeight(d, DefaultScreen(d));
}

void coverAndUncover(XConnection* connection, int x, int y, int width, int height, int coveredMs) {
    Display* d = connection->display;
    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving or decorating the cover, so it lies exactly on the
    // rectangle.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
    Window cover = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, cover);
    // Waits until the server has handled the mapping, so the covered time starts with the cover in
    // place.
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(coveredMs));
    XDestroyWindow(d, cover);
    XSync(d, False);
}

unsigned long readPixel(XConnection* connection, int x, int y) {
    Display* d = connection->display;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    // Real results are masked to 24 bits, so this value cannot be mistaken for a colour.
    if (image == nullptr) return 0xFFFFFFFFul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

std::vector<unsigned long> readPixels(XConnection* connection, int x, int y, int width,
                                      int height) {
    std::vector<unsigned long> out;
    Display* d = connection->display;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The pixel at column c of row r lands at index r * width + c; with a width of 500, column 3
    // of row 2 is at 1003.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            out.push_back(XGetPixel(image, column, row) & 0xFFFFFFul);
    }
    XDestroyImage(image);
    return out;
}

void sendDeleteWindow(XConnection* connection, unsigned long window) {
    Display* d = connection->display;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(d, window, False, NoEventMask, &e);
    // XSendEvent only queues the request, and the caller may next wait for the program to exit, so
    // it must go out now.
    XFlush(d);
}

}  // namespace e2e
