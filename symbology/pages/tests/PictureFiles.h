// Picture files for the picture pages' tests: BMP files of 1, 8 or 24 bits per pixel, an
// enhanced metafile and a Windows metafile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/Gdi.h"

namespace symbology::testing {

// A bottom-up BMP whose pixel (x, y) is `pixel(x, y)`: a palette index for 1 and 8 bits, else
// 0xRRGGBB.
std::vector<uint8_t> BmpFile(int32_t width, int32_t height, uint16_t bits,
                             const std::vector<win::RGBQUAD>& palette,
                             const std::function<uint32_t(int32_t x, int32_t y)>& pixel);
// A 24-bit picture whose every pixel has a colour of its own (width × height colours).
std::vector<uint8_t> ManyColoredBmpFile(int32_t width, int32_t height);
// An 8-bit picture of the palette's first `used` entries, used in turn along each row.
std::vector<uint8_t> PalettedBmpFile(int32_t width, int32_t height,
                                     const std::vector<win::RGBQUAD>& palette, int used);
std::vector<uint8_t> EnhancedMetafile();
std::vector<uint8_t> WindowsMetafile();

// Writes the bytes to `path` (its folder made first); the path.
std::string WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace symbology::testing
