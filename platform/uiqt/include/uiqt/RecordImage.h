// RecordImage: a drawing record replayed as the Qt display paints it, into pixels rather than
// onto a window (offscreen), for tests and for pictures of what the display shows. A Qt
// application must exist (text needs its fonts).
#pragma once

#include <string>
#include <vector>

#include "win/Gdi.h"

namespace uiqt {

// The record replayed onto a white image of `width` by `height`.
win::BitmapData ReplayToPixels(const std::vector<win::DrawCall>& calls, int width, int height);
// Writes the pixels as a PNG file; false where it cannot.
bool SavePng(const win::BitmapData& pixels, const std::string& path);

}  // namespace uiqt
