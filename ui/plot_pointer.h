// The pointer over the plot frame: the tooltip with the coordinates under it, the drag that
// pans and the wheel that zooms.
#pragma once

#include "platform/win32.h"

// A point of the screen as a pixel of the plot frame; false when it lies outside the frame.
bool plotPixelAt(POINT screen, POINT& pixel);
// The "%f" texts of the x the tracer samples at the pixel's column and of its row's y.
constexpr int COORDINATE_TEXT_SIZE = 32;
void pixelCoordinates(POINT pixel, char (&x)[COORDINATE_TEXT_SIZE],
                      char (&y)[COORDINATE_TEXT_SIZE]);

void startPointer(HWND dialog);
void endPointer(HWND dialog);
// The mouse messages, with the pointer's place on the screen.
void pointerMoved(HWND dialog, POINT screen);
void pointerLeft(HWND dialog);
void buttonPressed(HWND dialog, POINT screen);
void buttonReleased(HWND dialog, POINT screen);
void captureLost(HWND dialog);
void wheelTurned(HWND dialog, POINT screen, int turn);
// The tooltip again for where the pointer is now (after the bounds changed under it).
void refreshPointerTip(HWND dialog);
void hidePointerTip();
