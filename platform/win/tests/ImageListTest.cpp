/*
 * Fills image lists from a bitmap resource and from bitmaps made in memory, then draws single
 * images into a small target bitmap. A list cuts a bitmap into cells of its image width. The
 * checks read the target's pixels to see which ones the mask colour kept out, and the recorded
 * calls to see which kind of copy was used.
 */
#include <gtest/gtest.h>

#include "win/ImageList.h"
#include "win/Resources.h"

namespace {

using namespace win;

constexpr UINT kStrip = 7000;
// Magenta reads the same with red and blue swapped, so it equals the RGB(255, 0, 255) passed as
// mask colour.
constexpr uint32_t kMagenta = 0xFF00FF;  // resource pixels are 0x00RRGGBB

// A 16-pixel-high strip of five 16-pixel images; image i is the colour 0x10 * (i + 1) in blue
// with a magenta top-left pixel. The strip is 88 pixels wide: the last 8 make no image.
HMODULE StripModule() {
  BitmapResource strip{kStrip, 88, 16, 24, {}};
  // Pixels go in row by row. Image 3 covers x 48 to 63, where x / 16 + 1 = 4 gives the blue 0x40
  // checked below.
  for (LONG y = 0; y < 16; ++y)
    for (LONG x = 0; x < 88; ++x)
      strip.pixels.push_back(x % 16 == 0 && y == 0 ? kMagenta
                                                   : static_cast<uint32_t>(0x10 * (x / 16 + 1)));
  ModuleResources resources;
  resources.bitmaps.push_back(strip);
  // The handle is looked up by the name registered here, so registering has to come first.
  RegisterResources("ImageListTestModule", 0, resources);
  return GetModuleHandle("ImageListTestModule");
}

TEST(ImageListTest, strip_gives_one_image_per_cell_and_draws_them_transparent) {
  const HIMAGELIST list = ImageList_LoadBitmap(StripModule(), kStrip, 16, 4, RGB(255, 0, 255));
  ASSERT_NE(list, 0u);
  // 88 / 16 gives 5 whole images; the remainder is dropped without an error.
  EXPECT_EQ(ImageList_GetImageCount(list), 5);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);

  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP target = CreateBitmap(40, 40);
  const HGDIOBJ old = SelectObject(dc, target);
  ASSERT_TRUE(ImageList_Draw(list, 3, dc, 10, 20, ILD_TRANSPARENT));
  const std::vector<DrawCall>& calls = RecordedCalls(dc);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "TransparentBlt");
  EXPECT_EQ(calls[0].rect.left, 10);
  EXPECT_EQ(calls[0].rect.top, 20);
  EXPECT_EQ(calls[0].rect.right, 26);
  EXPECT_EQ(calls[0].rect.bottom, 36);
  // Image 3's blue everywhere but its magenta corner, which keeps the white under it.
  EXPECT_EQ(GetPixel(dc, 11, 20), RGB(0, 0, 0x40));
  // The last pixel inside the image: 10 + 15 and 20 + 15. The one at x = 26 is already outside.
  EXPECT_EQ(GetPixel(dc, 25, 35), RGB(0, 0, 0x40));
  EXPECT_EQ(GetPixel(dc, 10, 20), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 26, 20), RGB(255, 255, 255));

  // Valid indexes are 0 to 4; the count itself and negative ones are refused.
  EXPECT_FALSE(ImageList_Draw(list, 5, dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(list, -1, dc, 0, 0, ILD_TRANSPARENT));
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  EXPECT_TRUE(ImageList_Destroy(list));
  // A destroyed list reports -1, which sets it apart from an empty one with 0.
  EXPECT_EQ(ImageList_GetImageCount(list), -1);
  EXPECT_EQ(ImageList_LoadBitmap(StripModule(), 9999, 16, 4, RGB(255, 0, 255)), 0u);
}

TEST(ImageListTest, masked_bitmaps_added_to_an_empty_list_keep_the_callers_bitmap) {
  const HIMAGELIST list = ImageList_Create(4, 2, ILC_COLORDDB | ILC_MASK, 20, 10);
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  BitmapData thumbnail;
  thumbnail.width = 8;
  thumbnail.height = 2;
  thumbnail.pixels.assign(16, RGB(1, 2, 3));
  // Index 5 lies in the top row at x = 5. Images are 4 wide, so this is pixel 1 of image 1.
  thumbnail.pixels[5] = GetSysColor(COLOR_WINDOW);
  const HBITMAP bitmap = CreateDIBSection(thumbnail);
  EXPECT_EQ(ImageList_AddMasked(list, bitmap, GetSysColor(COLOR_WINDOW)), 0);
  // The result is the index of the first image added. Each 8-wide bitmap makes two images, so the
  // second call starts at 2.
  EXPECT_EQ(ImageList_AddMasked(list, bitmap, GetSysColor(COLOR_WINDOW)), 2);
  EXPECT_EQ(ImageList_GetImageCount(list), 4);
  // Adding does not take the bitmap over: the caller can add it again and has to delete it.
  EXPECT_NE(GetBitmapData(bitmap), nullptr);
  // Each image's pixels, for a display that shows them itself.
  IMAGEINFO info;
  ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
  const BitmapData* second = GetBitmapData(info.hbmImage);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, 4);
  // The masked pixel still has its colour in the image data; the mask takes effect on drawing.
  EXPECT_EQ(second->pixels[1], GetSysColor(COLOR_WINDOW));
  // The rectangle lies within the image's own bitmap, so image 1 ends at 4 and not at 8.
  EXPECT_EQ(info.rcImage.right, 4);
  EXPECT_EQ(info.rcImage.bottom, 2);
  EXPECT_FALSE(ImageList_GetImageInfo(list, 4, &info));

  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP target = CreateBitmap(4, 2);
  const HGDIOBJ old = SelectObject(dc, target);
  const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  // The black ground shows which pixels the draw left alone.
  FillRect(dc, {0, 0, 4, 2}, black);
  ASSERT_TRUE(ImageList_Draw(list, 1, dc, 0, 0, ILD_NORMAL));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));  // pixel 5 of the bitmap: the window colour
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));

  // Without ILC_MASK every pixel is drawn.
  const HIMAGELIST opaque = ImageList_Create(4, 2, ILC_COLOR24, 1, 1);
  EXPECT_EQ(ImageList_AddMasked(opaque, bitmap, GetSysColor(COLOR_WINDOW)), 0);
  FillRect(dc, {0, 0, 4, 2}, black);
  // The flag asks for transparency, but a list made without a mask has none to apply and copies
  // the image whole.
  ASSERT_TRUE(ImageList_Draw(opaque, 1, dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 1, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(RecordedCalls(dc).back().name, "BitBlt");

  // A bitmap narrower than an image adds nothing.
  const HBITMAP narrow = CreateBitmap(3, 2);
  EXPECT_EQ(ImageList_AddMasked(list, narrow, CLR_NONE), -1);
  EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), 0u);

  SelectObject(dc, old);
  for (HGDIOBJ object : {target, bitmap, narrow, black}) DeleteObject(object);
  DeleteDC(dc);
  ImageList_Destroy(list);
  ImageList_Destroy(opaque);
}

}  // namespace
