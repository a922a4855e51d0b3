/*
 * Checks bitmap copying, colour collection and the off-screen drawing context on bitmaps built in
 * memory, reading pixels back instead of comparing images. Two tests build their source with
 * BitmapOfColors, which sets exactly how many colours appear, and two pass through
 * QwBitmap::Create. The tests delete the bitmaps they make or take over, and the last one confirms
 * that by counting live GDI objects.
 */
#include <gtest/gtest.h>

#include "glimra/Bitmaps.h"

namespace glimra {
namespace {

// A width x 1 bitmap of `colors` distinct colours (each pixel another colour, then repeating).
win::HBITMAP BitmapOfColors(int colors, int width, win::WORD bitsPerPixel) {
  win::BitmapData data;
  data.width = width;
  data.height = 1;
  data.bitsPerPixel = bitsPerPixel;
  data.dibSection = true;
  for (int i = 0; i < width; ++i) {
    const int c = i % colors;
    // The counter spreads over red and green, so colours stay distinct beyond one byte: 255 gives
    // (255, 0, 200) and 256 gives (0, 1, 200).
    data.pixels.push_back(win::RGB(static_cast<win::BYTE>(c), static_cast<win::BYTE>(c >> 8),
                                   static_cast<win::BYTE>(200)));
  }
  return win::CreateDIBSection(data);
}

TEST(BitmapsTest, thirty_two_bit_copy_keeps_size_and_pixels) {
  const win::HBITMAP source = BitmapOfColors(16, 40, 8);
  QwBitmap copy;
  ASSERT_TRUE(copy.Create(source, 32));
  const win::BitmapData* made = win::GetBitmapData(copy.Handle());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->bitsPerPixel, 32);
  EXPECT_EQ(made->width, 40);
  EXPECT_EQ(made->pixels, win::GetBitmapData(source)->pixels);
  // A null source and a depth of 12 bits are both refused with false.
  EXPECT_FALSE(copy.Create(0, 32));
  EXPECT_FALSE(copy.Create(source, 12));
  win::DeleteObject(source);
}

TEST(BitmapsTest, colours_of_a_bitmap_up_to_256_else_none) {
  struct Case {
    int colors;
    int expected;
  };
  for (const Case& c : {Case{16, 16}, Case{256, 256}, Case{257, 0}, Case{300, 0}}) {
    // A width of 600 lets even 300 colours all appear, each twice.
    const win::HBITMAP source = BitmapOfColors(c.colors, 600, 24);
    QwBitmap copy;
    ASSERT_TRUE(copy.Create(source, 32));
    // Three stale entries show that the table is replaced, and that it ends up empty when 257
    // colours are too many.
    std::vector<win::RGBQUAD> table(3);
    EXPECT_EQ(CollectBitmapColors(copy.Handle(), table), c.expected) << c.colors;
    EXPECT_EQ(static_cast<int>(table.size()), c.expected);
    win::DeleteObject(source);
  }
}

TEST(BitmapsTest, colour_table_entries_are_blue_green_red_in_first_seen_order) {
  win::BitmapData data;
  data.width = 3;
  data.height = 1;
  data.pixels = {win::RGB(10, 20, 30), win::RGB(10, 20, 30), win::RGB(255, 0, 1)};
  const win::HBITMAP bitmap = win::CreateDIBSection(data);
  std::vector<win::RGBQUAD> table;
  ASSERT_EQ(CollectBitmapColors(bitmap, table), 2);
  EXPECT_EQ(table[0], (win::RGBQUAD{30, 20, 10, 0}));
  EXPECT_EQ(table[1], (win::RGBQUAD{1, 0, 255, 0}));
  EXPECT_EQ(CollectBitmapColors(0, table), 0);
  win::DeleteObject(bitmap);
}

TEST(BitmapsTest, bitmap_dc_starts_in_its_background_and_hands_the_bitmap_over) {
  // Memory contexts share one stock bitmap, made with the first.
  win::DeleteDC(win::CreateCompatibleDC(0));
  const size_t objectsBefore = win::LiveGdiObjectCount();
  win::HBITMAP taken = 0;
  {
    BitmapDC offscreen(64, 47, win::RGB(255, 255, 255));
    EXPECT_EQ(win::GetPixel(offscreen.DC(), 63, 46), win::RGB(255, 255, 255));
    const win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
    win::FillRect(offscreen.DC(), {0, 0, 10, 10}, red);
    win::DeleteObject(red);
    // Detach passes ownership to the caller, so the bitmap must outlive the end of this scope.
    taken = offscreen.Detach();
  }
  const win::BitmapData* data = win::GetBitmapData(taken);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->pixels[0], win::RGB(255, 0, 0));
  EXPECT_EQ(data->pixels[63], win::RGB(255, 255, 255));
  win::DeleteObject(taken);
  // Equal counts show that the context released its own objects and that nothing but the detached
  // bitmap was left to delete.
  EXPECT_EQ(win::LiveGdiObjectCount(), objectsBefore);
}

}  // namespace
}  // namespace glimra
