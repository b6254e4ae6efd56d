// The little the end-to-end test asks of the X server directly; kept apart because Xlib's
// macros clash with Qt's and GoogleTest's names.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct XConnection;

XConnection* connectX(const std::string& display);
void disconnectX(XConnection* connection);
// The mapped top-level window titled `utf8Title`, waiting up to `timeoutMs`; 0 when none.
unsigned long findViewableWindow(XConnection* connection, const std::string& utf8Title,
                                 int timeoutMs);
void windowOrigin(XConnection* connection, unsigned long window, int& x, int& y);
void windowSize(XConnection* connection, unsigned long window, int& width, int& height);
void screenSize(XConnection* connection, int& width, int& height);
// Maps a black window over the rectangle for `coveredMs`, then destroys it.
void coverAndUncover(XConnection* connection, int x, int y, int width, int height, int coveredMs);
// The screen's pixel at (x, y) as 0x00RRGGBB, read through this connection.
unsigned long readPixel(XConnection* connection, int x, int y);
// The screen's pixels of a rectangle, row by row, each as 0x00RRGGBB; empty when unreadable.
std::vector<unsigned long> readPixels(XConnection* connection, int x, int y, int width, int height);
// What a window manager's close button does: asks the window to delete itself.
void sendDeleteWindow(XConnection* connection, unsigned long window);

}  // namespace e2e
