/*
 * Builds small picture files in memory, byte by byte, and writes them to disk for tests. Bitmaps
 * go through one general builder, which takes the colour of each pixel from a callback; the two
 * named bitmap makers differ only in depth, palette and callback. The metafiles are headers padded
 * with zeros, with no drawing records. The numbers in the headers are put low byte first by two
 * small helpers.
 */
#include "PictureFiles.h"

#include <filesystem>
#include <fstream>

namespace symbology::testing {
namespace {

// Low byte first: 0x01020304 becomes 04 03 02 01.
void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Put16(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

std::vector<uint8_t> BmpFile(int32_t width, int32_t height, uint16_t bits,
                             const std::vector<win::RGBQUAD>& palette,
                             const std::function<uint32_t(int32_t x, int32_t y)>& pixel) {
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, so 12 bytes.
  const uint32_t stride = ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
  // entry; two entries give 62.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> bytes{'B', 'M'};
  Put32(bytes, offset + imageSize);
  Put32(bytes, 0);
  Put32(bytes, offset);
  Put32(bytes, 40);
  Put32(bytes, static_cast<uint32_t>(width));
  Put32(bytes, static_cast<uint32_t>(height));
  Put16(bytes, 1);
  Put16(bytes, bits);
  for (uint32_t value : {0u, imageSize, 2835u, 2835u, static_cast<uint32_t>(palette.size()), 0u})
    Put32(bytes, value);
  for (const win::RGBQUAD& entry : palette)
    bytes.insert(bytes.end(), {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0});
  // A positive height means the bottom row is stored first, so the callback still sees y = 0 as
  // the top.
  for (int32_t row = height - 1; row >= 0; --row) {
    std::vector<uint8_t> line(stride, 0);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t value = pixel(x, row);
      if (bits == 1) {
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
        if (value) line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else if (bits == 8) {
        line[static_cast<size_t>(x)] = static_cast<uint8_t>(value);
      } else {
        const size_t at = static_cast<size_t>(x) * 3;
        line[at] = static_cast<uint8_t>(value);
        line[at + 1] = static_cast<uint8_t>(value >> 8);
        line[at + 2] = static_cast<uint8_t>(value >> 16);
      }
    }
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

// The pixel's running number is its colour, so no two are alike while width * height stays within
// 24 bits.
std::vector<uint8_t> ManyColoredBmpFile(int32_t width, int32_t height) {
  return BmpFile(width, height, 24, {},
                 [width](int32_t x, int32_t y) { return static_cast<uint32_t>(y * width + x); });
}

// The columns repeat the indices 0 to used - 1, so used must not be 0 and should not exceed the
// palette's size.
std::vector<uint8_t> PalettedBmpFile(int32_t width, int32_t height,
                                     const std::vector<win::RGBQUAD>& palette, int used) {
  return BmpFile(width, height, 8, palette,
                 [used](int32_t x, int32_t) { return static_cast<uint32_t>(x % used); });
}

std::vector<uint8_t> EnhancedMetafile() {
  std::vector<uint8_t> bytes;
  Put32(bytes, 1);    // the header record
  Put32(bytes, 108);  // its size
  for (uint32_t value : {0u, 0u, 99u, 49u}) Put32(bytes, value);
  // Pads up to byte 40, where the signature has its fixed place in the header.
  bytes.resize(40, 0);
  Put32(bytes, 0x464D4520);  // " EMF"
  bytes.resize(108, 0);
  return bytes;
}

std::vector<uint8_t> WindowsMetafile() {
  std::vector<uint8_t> bytes;
  Put32(bytes, 0x9AC6CDD7);  // a placeable metafile's key
  bytes.resize(120, 0);
  return bytes;
}

std::string WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Binary mode keeps line-feed bytes from being translated. The stream is a temporary, so the
  // file is closed before the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace symbology::testing
