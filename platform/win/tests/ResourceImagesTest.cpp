/*
 * Tests how bitmaps and icons from a module's resources are loaded and drawn. ImagesModule
 * registers one small bitmap and one icon under a module name, and the tests load them by number
 * through the returned handle. Results are read back from the bitmap's pixel data and from the
 * calls that a device context has recorded, so no screen is compared.
 */
#include <gtest/gtest.h>

#include "win/ResourceImages.h"
#include "win/Resources.h"

namespace {

using namespace win;

constexpr UINT kButtonBitmap = 2016;
constexpr UINT kLockedIcon = 2077;

// Registers the same resources again on each call, so a test can call it wherever it needs the
// module and does not depend on another test having run.
HMODULE ImagesModule() {
  ModuleResources resources;
  // One pixel of each mapped colour and one other (resource pixels are 0x00RRGGBB).
  resources.bitmaps.push_back(
      {kButtonBitmap, 5, 1, 24, {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xFF0000}});
  resources.icons.push_back({kLockedIcon, 32, 32});
  RegisterResources("ResourceImagesTestModule", 0, resources);
  return GetModuleHandle("ResourceImagesTestModule");
}

TEST(ResourceImagesTest, mapped_bitmap_takes_the_button_colours_of_the_system) {
  const HBITMAP bitmap = LoadMappedBitmap(ImagesModule(), kButtonBitmap);
  const BitmapData* data = GetBitmapData(bitmap);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->pixels.size(), 5u);
  EXPECT_EQ(data->pixels[0], GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(data->pixels[1], GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(data->pixels[2], GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(data->pixels[3], GetSysColor(COLOR_BTNHIGHLIGHT));
  // A colour outside the mapping stays red. Its value does change form: 0xFF0000 in the resource
  // is RGB(255, 0, 0), which Windows stores as 0x0000FF.
  EXPECT_EQ(data->pixels[4], RGB(255, 0, 0));
  // If the system's face colour were this same grey, the check of pixel 2 would pass without any
  // mapping.
  EXPECT_NE(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  DeleteObject(bitmap);

  // Loaded as it is, the bitmap keeps its colours.
  const HGDIOBJ plain = LoadImage(ImagesModule(), kButtonBitmap, IMAGE_BITMAP, 0, 0, 0);
  ASSERT_NE(GetBitmapData(plain), nullptr);
  EXPECT_EQ(GetBitmapData(plain)->pixels[2], RGB(192, 192, 192));
  DeleteObject(plain);

  EXPECT_EQ(LoadMappedBitmap(ImagesModule(), 9999), 0u);
  EXPECT_EQ(LoadMappedBitmap(nullptr, kButtonBitmap), 0u);
}

TEST(ResourceImagesTest, icon_loads_at_the_size_asked_and_draws_as_itself) {
  const HICON icon = LoadImage(ImagesModule(), kLockedIcon, IMAGE_ICON, 16, 16, LR_DEFAULTSIZE);
  ASSERT_NE(icon, 0u);
  const HICON own = LoadImage(ImagesModule(), kLockedIcon, IMAGE_ICON, 0, 0, 0);
  const HDC dc = GetDC(0);
  // Width and height 0 mean the icon's own size. It was loaded at 16 by 16, so from (4, 10) it
  // reaches (20, 26).
  EXPECT_TRUE(DrawIconEx(dc, 4, 10, icon, 0, 0));
  EXPECT_TRUE(DrawIconEx(dc, 0, 0, own, 0, 0));
  // An unknown icon fails and leaves no record, hence two calls below and not three.
  EXPECT_FALSE(DrawIconEx(dc, 0, 0, 12345, 16, 16));
  const std::vector<DrawCall>& calls = RecordedCalls(dc);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "DrawIconEx");
  EXPECT_EQ(calls[0].flags, kLockedIcon);
  EXPECT_EQ(calls[0].rect.left, 4);
  EXPECT_EQ(calls[0].rect.right, 20);
  EXPECT_EQ(calls[0].rect.bottom, 26);
  EXPECT_EQ(calls[1].rect.right, 32);
  ReleaseDC(0, dc);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(DestroyIcon(own));
  EXPECT_EQ(LoadImage(ImagesModule(), 9999, IMAGE_ICON, 16, 16, 0), 0u);
}

}  // namespace
