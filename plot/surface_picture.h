// The plot's picture as other programs take it: a surface's pixels as a device-independent
// bitmap (what the clipboard holds) and as a PNG or PPM file, written as vertlan-plot writes
// its pictures, whole or not at all.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "plot/draw_surface.h"

// A 24-bit BI_RGB device-independent bitmap of the whole surface: the BITMAPINFOHEADER, then
// the rows from the bottom up, each padded to four bytes. Empty when it cannot be read.
std::vector<unsigned char> surfaceDib(const DrawSurface& surface);

enum PictureFormat { PICTURE_PNG, PICTURE_PPM };

// False, with the reason in `problem`, when the file cannot be written; nothing half-written is
// left then.
bool writeSurfacePicture(const DrawSurface& surface, const WCHAR* path, PictureFormat format,
                         std::string& problem);
