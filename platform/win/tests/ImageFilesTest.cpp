/*
 * Builds picture files byte by byte in a temporary folder and loads them through LoadImage and
 * GetEnhMetaFile. Bmp lays out a complete bitmap file with the two Put helpers, WriteFile stores
 * it and returns its path, and the tests inspect what the returned handle holds. A file of the
 * wrong kind, a truncated one or a missing one has to give handle 0.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "win/ImageFiles.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using namespace win;

// Appends the lowest byte first, the byte order of both file formats built here: 108 becomes 6C 00
// 00 00.
void Put32(std::vector<BYTE>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}
void Put16(std::vector<BYTE>& bytes, uint16_t value) {
  bytes.push_back(static_cast<BYTE>(value));
  bytes.push_back(static_cast<BYTE>(value >> 8));
}

// A bottom-up BMP whose pixel (x, y) is `color(x, y)`: a palette index for 8 bits, else RGB.
template <class Color>
std::vector<BYTE> Bmp(int32_t width, int32_t height, uint16_t bits,
                      const std::vector<RGBQUAD>& palette, Color color) {
  // Rows are padded to a multiple of four bytes: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 =
  // 2 words, so 8 bytes.
  const uint32_t stride = ((width * bits + 31) / 32) * 4;
  // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
  // each palette entry: with three entries, at 66.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
  std::vector<BYTE> bytes{'B', 'M'};
  Put32(bytes, offset + stride * height);
  Put32(bytes, 0);
  Put32(bytes, offset);
  // The info header starts here with its own size. The order of these writes is the file layout,
  // so none may be moved.
  Put32(bytes, 40);
  Put32(bytes, static_cast<uint32_t>(width));
  Put32(bytes, static_cast<uint32_t>(height));
  Put16(bytes, 1);
  Put16(bytes, bits);
  // The rest of the info header: no compression, the size of the pixel data, the resolution both
  // ways, the palette entries used, and 0 for the important ones.
  for (uint32_t value :
       {0u, stride * height, 2835u, 2835u, static_cast<uint32_t>(palette.size()), 0u})
    Put32(bytes, value);
  for (const RGBQUAD& entry : palette) {
    bytes.insert(bytes.end(), {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0});
  }
  // The bottom row is stored first, so `color` is asked for the last y first, while y = 0 stays
  // the top row for the caller.
  for (int32_t row = height - 1; row >= 0; --row) {
    std::vector<BYTE> line;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t value = color(x, row);
      if (bits == 8) {
        line.push_back(static_cast<BYTE>(value));
      } else {
        // Blue, green, red.
        line.insert(line.end(), {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                 static_cast<BYTE>(value >> 16)});
      }
    }
    // Fills the row up to the stride; without it each following row would be read shifted.
    line.resize(stride, 0);
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

std::string WriteFile(const win::testing::ScopedTempDir& dir, const std::string& name,
                      const std::vector<BYTE>& bytes) {
  const std::string path = dir.Path() + "/" + name;
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the path is used.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(ImageFilesTest, bmp_files_load_as_dib_sections_at_their_own_size) {
  win::testing::ScopedTempDir dir;
  // Red on the left half, blue on the right; 0xRRGGBB.
  const auto halves = [](int32_t x, int32_t) { return x < 300 ? 0xFF0000u : 0x0000FFu; };
  const HBITMAP truecolor = LoadImage(WriteFile(dir, "wide.bmp", Bmp(600, 400, 24, {}, halves)));
  ASSERT_NE(truecolor, 0u);
  const BitmapData* data = GetBitmapData(truecolor);
  EXPECT_TRUE(data->dibSection);
  EXPECT_EQ(data->width, 600);
  EXPECT_EQ(data->height, 400);
  EXPECT_EQ(data->bitsPerPixel, 24);
  EXPECT_TRUE(data->colorTable.empty());
  EXPECT_EQ(data->pixels[0], RGB(255, 0, 0));
  // Loaded pixels run from the top row down, at y * width + x; this is the last one, at the bottom
  // right.
  EXPECT_EQ(data->pixels[399 * 600 + 599], RGB(0, 0, 255));

  // RGBQUAD lists blue first: entry 1 is green and entry 2 is blue.
  const std::vector<RGBQUAD> palette{{0, 0, 0, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  const auto rows = [](int32_t, int32_t y) { return y == 0 ? 1u : 2u; };
  const HBITMAP indexed = LoadImage(WriteFile(dir, "palette.bmp", Bmp(5, 3, 8, palette, rows)));
  ASSERT_NE(indexed, 0u);
  data = GetBitmapData(indexed);
  EXPECT_EQ(data->bitsPerPixel, 8);
  EXPECT_EQ(data->colorTable, palette);
  EXPECT_EQ(data->pixels[0], RGB(0, 255, 0));  // the top row is index 1
  // With 5 pixels to a row, index 5 is the first pixel of the second row, which uses palette entry
  // 2.
  EXPECT_EQ(data->pixels[5], RGB(0, 0, 255));
  DeleteObject(truecolor);
  DeleteObject(indexed);
}

TEST(ImageFilesTest, enhanced_metafiles_load_and_everything_else_fails) {
  win::testing::ScopedTempDir dir;
  std::vector<BYTE> emf;
  Put32(emf, 1);                                                // EMR_HEADER
  Put32(emf, 108);                                              // record size
  for (uint32_t value : {0u, 0u, 99u, 49u}) Put32(emf, value);  // bounds
  // Type and size take 8 bytes and the bounds 16; zeroes for the 16-byte frame bring the signature
  // to offset 40, its place in the header.
  emf.resize(40, 0);
  Put32(emf, 0x464D4520);
  // Brings the header to the 108 bytes that its size field states.
  emf.resize(108, 0);
  const HENHMETAFILE metafile = GetEnhMetaFile(WriteFile(dir, "picture.emf", emf));
  ASSERT_NE(metafile, 0u);
  EXPECT_EQ(GetEnhMetaFileBounds(metafile)->right, 99);
  EXPECT_EQ(LoadImage(WriteFile(dir, "picture2.emf", emf)), 0u);

  // A placeable Windows metafile is neither.
  std::vector<BYTE> wmf;
  Put32(wmf, 0x9AC6CDD7);
  wmf.resize(120, 0);
  const std::string wmfPath = WriteFile(dir, "old.wmf", wmf);
  EXPECT_EQ(GetEnhMetaFile(wmfPath), 0u);
  EXPECT_EQ(LoadImage(wmfPath), 0u);

  // Truncated pixel data, and no file at all.
  std::vector<BYTE> shortBmp = Bmp(16, 16, 24, {}, [](int32_t, int32_t) { return 0u; });
  // The header still promises 16 rows of 48 bytes, 768 in all, but 758 are left.
  shortBmp.resize(shortBmp.size() - 10);
  EXPECT_EQ(LoadImage(WriteFile(dir, "short.bmp", shortBmp)), 0u);
  EXPECT_EQ(LoadImage(dir.Path() + "/missing.bmp"), 0u);
  DeleteObject(metafile);
}

// A FIFO named as a picture held the loading until someone wrote to it; a device was read
// without end.
TEST(ImageFilesTest, a_name_that_is_no_file_loads_nothing_at_once) {
  win::testing::ScopedTempDir dir;
  const std::string path = dir.File("picture.bmp");
  // Both loaders have to return as well as fail: one that waits on what is at the path would hang
  // the test here.
  win::testing::ForEachNoFileKind(path, [&](const std::string&) {
    EXPECT_EQ(LoadImage(path), 0u);
    EXPECT_EQ(GetEnhMetaFile(path), 0u);
  });
}

}  // namespace
