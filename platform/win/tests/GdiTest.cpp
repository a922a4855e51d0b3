/*
 * Draws through GDI calls on device contexts and checks both results of a drawing call: the pixels
 * of the selected bitmap, read back with GetPixel, and the entry added to the DC's list, read with
 * RecordedCalls. The pixel tests share one order: create a memory DC, select a bitmap into it, set
 * up state such as brushes, clip or origin, draw, then check. The replay test draws on a window's
 * DC instead and checks that an entry holds the colours, font and pixels that were current when it
 * was made.
 */
#include <gtest/gtest.h>

#include "win/Gdi.h"
#include "win/testing/ScopedServices.h"

namespace {

using namespace win;

TEST(GdiTest, a_fill_reaches_the_memory_bitmap_and_is_recorded_in_order) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(40, 30);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  ASSERT_NE(oldBitmap, 0u);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
  // The dotted pen and the button-face brush stay selected for LineTo and Rectangle below;
  // FillRect is handed its brush instead.
  SelectObject(dc, dotted);
  SelectObject(dc, GetSysColorBrush(COLOR_BTNFACE));

  FillRect(dc, {10, 5, 20, 15}, red);
  MoveToEx(dc, 0, 29);
  LineTo(dc, 10, 29);
  Rectangle(dc, 30, 20, 35, 25);

  // Right and bottom edges are exclusive: {10, 5, 20, 15} paints x 10 to 19 and y 5 to 14, so (19,
  // 14) is red and (20, 14) keeps the white of a new bitmap.
  EXPECT_EQ(GetPixel(dc, 10, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 19, 14), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 14), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 9, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 29), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 29), RGB(255, 255, 255));  // dotted
  EXPECT_EQ(GetPixel(dc, 32, 22), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, 30, 20), RGB(0, 0, 255));
  // The bitmap is 40 wide, so x = 40 is the first column outside it.
  EXPECT_EQ(GetPixel(dc, 40, 0), CLR_INVALID);

  const std::vector<DrawCall>& calls = RecordedCalls(dc);
  // Four calls leave three entries, because MoveToEx only sets where the next line starts.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].name, "FillRect");
  EXPECT_EQ(calls[0].rect.left, 10);
  EXPECT_EQ(calls[0].rect.bottom, 15);
  EXPECT_EQ(calls[0].brushColor, RGB(255, 0, 0));
  EXPECT_EQ(calls[1].name, "LineTo");
  // A line's entry keeps its end point in the rectangle's right side, here x = 10.
  EXPECT_EQ(calls[1].rect.right, 10);
  EXPECT_EQ(calls[1].penStyle, PS_DOT);
  EXPECT_EQ(calls[2].name, "Rectangle");
  EXPECT_EQ(calls[2].penColor, RGB(0, 0, 255));
  EXPECT_EQ(calls[2].brushColor, GetSysColor(COLOR_BTNFACE));

  SelectObject(dc, oldBitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(dotted));
  EXPECT_TRUE(DeleteDC(dc));
  // A deleted DC has an empty list, so the entries have to be read before DeleteDC.
  EXPECT_EQ(RecordedCalls(dc).size(), 0u);
}

TEST(GdiTest, copies_and_clips_reach_the_target_pixels) {
  const HDC source = CreateCompatibleDC(0);
  const HDC target = CreateCompatibleDC(0);
  const HBITMAP from = CreateBitmap(4, 4);
  const HBITMAP into = CreateBitmap(8, 8);
  SelectObject(source, from);
  SelectObject(target, into);
  const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(source, {0, 0, 2, 4}, green);

  SetStretchBltMode(target, HALFTONE);
  // Stretching 4x4 to 8x8 doubles each pixel: green source columns 0 and 1 become target columns 0
  // to 3, so x = 3 is green and x = 4 is white.
  StretchBlt(target, 0, 0, 8, 8, source, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(GetPixel(target, 3, 7), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(target, 4, 0), RGB(255, 255, 255));
  EXPECT_EQ(RecordedCalls(target).back().flags, static_cast<UINT>(HALFTONE));

  SaveDC(target);
  IntersectClipRect(target, 6, 6, 8, 8);
  FillRect(target, {0, 0, 8, 8}, green);
  // Restoring lifts the clip as well. Under the clip from (6, 6) to (8, 8), the BitBlt to (4, 0)
  // further down would paint nothing.
  RestoreDC(target, -1);
  EXPECT_EQ(GetPixel(target, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(target, 6, 6), RGB(0, 255, 0));

  BitBlt(target, 4, 0, 2, 2, source, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(target, 5, 1), RGB(0, 255, 0));

  for (HGDIOBJ object : {from, into, green}) DeleteObject(object);
  DeleteDC(source);
  DeleteDC(target);
}

TEST(GdiTest, the_viewport_origin_moves_drawing_and_clips_and_is_saved_with_the_state) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(8, 8);
  SelectObject(dc, bitmap);
  const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  const COLORREF white = RGB(255, 255, 255);
  // Starts at values the origin never has, so that the 1, 1 checked below must come from the call.
  POINT previous{-1, -1};
  ASSERT_TRUE(SetViewportOrgEx(dc, 1, 1));
  // Offsets add up: (1, 1) moved by (3, 1) gives (4, 2), and `previous` receives the origin from
  // before the move.
  ASSERT_TRUE(OffsetViewportOrgEx(dc, 3, 1, &previous));
  EXPECT_EQ(previous.x, 1);
  EXPECT_EQ(previous.y, 1);
  DrawText(dc, "Bold", {0, 0, 3, 3}, DT_SINGLELINE);
  // The entry holds device points: {0, 0, 3, 3} shifted by the origin (4, 2).
  EXPECT_EQ(RecordedCalls(dc).back().rect, (RECT{4, 2, 7, 5}));

  // A clip given in logical points stays where it landed when the origin moves.
  SaveDC(dc);
  // With the origin at (4, 2) this clip lands on device x 4 to 5 and y 2 to 3, the only pixels the
  // fill of the whole bitmap may reach.
  IntersectClipRect(dc, 0, 0, 2, 2);
  SetViewportOrgEx(dc, 0, 0);
  FillRect(dc, {0, 0, 8, 8}, green);
  RestoreDC(dc, -1);
  POINT origin{};
  ASSERT_TRUE(GetViewportOrgEx(dc, &origin));
  EXPECT_EQ(origin.x, 4);
  EXPECT_EQ(origin.y, 2);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));  // logical points, as drawing takes them
  SetViewportOrgEx(dc, 0, 0);
  // The same pixel as in the check before the origin was reset: logical (1, 1) plus the origin (4,
  // 2) is device (5, 3).
  EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 6, 4), white);
  EXPECT_EQ(GetPixel(dc, 1, 1), white);

  for (HGDIOBJ object : {bitmap, green}) DeleteObject(object);
  DeleteDC(dc);
}

TEST(GdiTest, screen_metrics_and_fonts) {
  win::testing::ScopedServices services;
  const HDC dc = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  GetServices().screen.dpi = 120;
  // The same DC reports the new value, so the resolution is looked up at each query and not fixed
  // by GetDC.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);

  LOGFONTW font;
  font.lfHeight = -16;
  font.lfWeight = 700;
  font.lfCharSet = 0;
  std::u16string face(40, u'x');
  // Fills the whole face name and leaves no room for a terminator, so CreateFontIndirect has to
  // cut the name and end it itself.
  std::copy(face.begin(), face.begin() + LF_FACESIZE, font.lfFaceName);
  const HFONT handle = CreateFontIndirect(font);
  const std::optional<LOGFONTW> kept = GetFontData(handle);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->lfWeight, 700);
  EXPECT_EQ(kept->lfFaceName[LF_FACESIZE - 1], 0);  // 31 characters and the NUL
  SelectObject(dc, handle);
  const SIZE extent = GetTextExtent(dc, "abcd");
  EXPECT_GT(extent.cx, 0);
  // One pixel of tolerance leaves room for rounding the width to whole pixels.
  EXPECT_NEAR(GetTextExtent(dc, "abcdabcd").cx, 2 * extent.cx, 1);
  DeleteObject(handle);
  ReleaseDC(0, dc);
}

}  // namespace

namespace gdi_replay {

using namespace win;

TEST(GdiReplayTest, the_record_carries_what_a_replay_needs) {
  const HDC source = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(4, 4);
  SelectObject(source, bitmap);
  SetPixel(source, 1, 2, RGB(0, 128, 0));
  const HDC window = GetDC(7);
  LOGFONTW logFont;
  logFont.lfHeight = -12;
  logFont.lfWeight = 700;
  const HFONT font = CreateFontIndirect(logFont);
  SelectObject(window, font);
  // Colour, mode and font are set before DrawText because its entry takes them from the DC's state
  // at that moment.
  SetTextColor(window, RGB(200, 0, 0));
  SetBkMode(window, TRANSPARENT);
  DrawText(window, "Name", {0, 0, 40, 16}, DT_SINGLELINE);
  BitBlt(window, 10, 10, 2, 3, source, 1, 1, SRCCOPY);
  auto pixels = std::make_shared<const BitmapData>(BitmapData{2, 1, 32, false, {}, {1, 2}});
  const HICON icon = CreateIconHandle(101, 16, 16, pixels);
  DrawIconEx(window, 0, 20, icon, 0, 0);

  const std::vector<DrawCall>& calls = RecordedCalls(window);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].color, RGB(200, 0, 0));
  EXPECT_EQ(calls[0].bkMode, TRANSPARENT);
  ASSERT_TRUE(calls[0].font);
  EXPECT_EQ(calls[0].font->lfWeight, 700);
  ASSERT_TRUE(calls[1].pixels);
  // Only the copied part is kept, 2 wide and 3 high, stored row by row: index 2 is row 1, column
  // 0.
  EXPECT_EQ(calls[1].pixels->width, 2);
  EXPECT_EQ(calls[1].pixels->height, 3);
  // Source (1, 2) is the part's (0, 1).
  EXPECT_EQ(calls[1].pixels->pixels[2], RGB(0, 128, 0));
  // Compares pointers: the entry shares the icon's pixel data and does not copy it.
  EXPECT_EQ(calls[2].pixels, pixels);
  EXPECT_EQ(RecordedCalls(source).back().color, RGB(0, 128, 0));

  DestroyIcon(icon);
  ReleaseDC(7, window);
  DeleteObject(font);
  DeleteDC(source);
  DeleteObject(bitmap);
}

}  // namespace gdi_replay
