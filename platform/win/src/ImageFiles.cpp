/*
 * Turns picture files into handles: LoadImage decodes an uncompressed BMP into a BitmapData and
 * passes it to CreateDIBSection, while GetEnhMetaFile checks a metafile's header and hands its
 * bytes on undecoded to RegisterEnhMetaFile. Both read the whole file first and return 0 for input
 * they don't accept. The byte readers check no bounds, so each caller must test the size before
 * using them.
 */
#include "win/ImageFiles.h"

#include <cstring>
#include <vector>

#include "win/FileToOpen.h"

namespace win {
namespace {

// The file's bytes; none when it cannot be read or is no file (a FIFO, a device).
std::vector<BYTE> ReadFile(const std::string& path) {
  std::string bytes;
  // An unreadable file and an empty one look alike to the callers, whose minimum-size tests turn
  // both down.
  if (!ReadFileToOpen(path, bytes).empty()) return {};
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

uint32_t U32(const std::vector<BYTE>& bytes, size_t at) {
  // Lowest byte first, whatever the host's byte order. The casts come before the shifts because a
  // high byte of 0x80 or more would not fit a signed int when shifted by 24.
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}
uint16_t U16(const std::vector<BYTE>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

// The pixels of a BMP file whose headers were checked; false when the data is short.
bool ReadPixels(const std::vector<BYTE>& bytes, size_t offset, bool topDown, BitmapData& data) {
  // Rows are padded to four bytes: 10 pixels of 24 bits take 30 bytes, and (240 + 31) / 32 * 4
  // gives 32.
  const size_t stride = ((static_cast<size_t>(data.width) * data.bitsPerPixel + 31) / 32) * 4;
  const size_t height = static_cast<size_t>(data.height);
  // Dividing avoids a product of stride and height that could overflow. The test precedes the
  // resize, so a short file with huge dimensions allocates nothing.
  if (offset > bytes.size() || (bytes.size() - offset) / stride < height) return false;
  data.pixels.resize(static_cast<size_t>(data.width) * height);
  for (size_t row = 0; row < height; ++row) {
    // Output rows run from the top. In a bottom-up file of height 3, row 0 is therefore taken from
    // stored row 2.
    const BYTE* line = bytes.data() + offset + (topDown ? row : height - 1 - row) * stride;
    for (size_t x = 0; x < static_cast<size_t>(data.width); ++x) {
      COLORREF color = 0;
      if (data.bitsPerPixel >= 24) {
        const BYTE* pixel = line + x * (data.bitsPerPixel / 8);
        color = RGB(pixel[2], pixel[1], pixel[0]);
      } else {
        const size_t bit = x * data.bitsPerPixel;
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 is shifted by 4 and
        // pixel 1 by 0.
        const unsigned shift = 8 - data.bitsPerPixel - (bit % 8);
        const size_t index = (line[bit / 8] >> shift) & ((1u << data.bitsPerPixel) - 1);
        if (index >= data.colorTable.size()) return false;
        const RGBQUAD& entry = data.colorTable[index];
        color = RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
      }
      data.pixels[row * static_cast<size_t>(data.width) + x] = color;
    }
  }
  return true;
}

}  // namespace

HBITMAP LoadImage(const std::string& path, UINT type, UINT flags) {
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE)) return 0;
  const std::vector<BYTE> bytes = ReadFile(path);
  if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M') return 0;
  const uint32_t offset = U32(bytes, 10);
  const uint32_t headerSize = U32(bytes, kFileHeader);
  const auto width = static_cast<int32_t>(U32(bytes, kFileHeader + 4));
  const auto height = static_cast<int32_t>(U32(bytes, kFileHeader + 8));
  const uint16_t bits = U16(bytes, kFileHeader + 14);
  const uint32_t compression = U32(bytes, kFileHeader + 16);
  uint32_t colors = U32(bytes, kFileHeader + 32);
  // INT32_MIN is refused because negating it below would overflow. Other negative heights mean the
  // rows are stored from the top.
  if (headerSize < kInfoHeader || width <= 0 || height == 0 || height == INT32_MIN ||
      compression != 0)
    return 0;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return 0;
  BitmapData data;
  data.width = width;
  data.height = height < 0 ? -height : height;
  data.bitsPerPixel = bits;
  if (bits <= 8) {
    // A count of 0, or one beyond what the bits can index, means a full table, such as 16 entries
    // for 4 bits. A smaller table is kept, and ReadPixels fails on an index outside it.
    if (colors == 0 || colors > (1u << bits)) colors = 1u << bits;
    const size_t table = kFileHeader + headerSize;
    if (table > bytes.size() || (bytes.size() - table) / 4 < colors) return 0;
    for (uint32_t i = 0; i < colors; ++i) {
      const BYTE* entry = bytes.data() + table + i * 4;
      data.colorTable.push_back({entry[0], entry[1], entry[2], 0});
    }
  }
  if (!ReadPixels(bytes, offset, height < 0, data)) return 0;
  return CreateDIBSection(data);
}

HENHMETAFILE GetEnhMetaFile(const std::string& path) {
  constexpr uint32_t kHeaderRecord = 1;
  constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
  const std::vector<BYTE> bytes = ReadFile(path);
  if (bytes.size() < 88 || U32(bytes, 0) != kHeaderRecord || U32(bytes, 40) != kSignature) return 0;
  const RECT bounds{static_cast<LONG>(U32(bytes, 8)), static_cast<LONG>(U32(bytes, 12)),
                    static_cast<LONG>(U32(bytes, 16)), static_cast<LONG>(U32(bytes, 20))};
  return RegisterEnhMetaFile(bounds, bytes);
}

}  // namespace win
