// Gdi: the drawing services, recorded rather than rendered: device contexts, bitmaps (memory
// bitmaps and DIB sections keep their pixels, so fills and copies into them can be read back
// with GetPixel), pens, brushes and fonts. Every drawing call on a device context is recorded in
// order with its arguments and the pen and brush selected. Polygons and polylines reach a memory
// context's pixels too (filled even-odd, wide pens stamped square, dashes kept); text does where
// a display that draws glyphs has set a text rasterizer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/Rect.h"
#include "win/Types.h"
#include "win/WindowMessages.h"

namespace win {

using HGDIOBJ = uint32_t;  // 0 is none
using HBITMAP = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HENHMETAFILE = HGDIOBJ;
using HICON = HGDIOBJ;
using HDC = uint32_t;
using COLORREF = DWORD;  // 0x00BBGGRR

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
         (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF color) {
  return static_cast<BYTE>(color & 0xFF);
}
constexpr BYTE GetGValue(COLORREF color) {
  return static_cast<BYTE>((color >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF color) {
  return static_cast<BYTE>((color >> 16) & 0xFF);
}
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
  bool operator==(const RGBQUAD&) const = default;
};

inline constexpr int LF_FACESIZE = 32;
struct LOGFONTW {
  LONG lfHeight = 0;
  // The glyphs' width as the width of an "x" in pixels (0: the face's own): a display widens or
  // narrows the text to it.
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 1;  // DEFAULT_CHARSET
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};  // 31 characters and the NUL
};

// Pens: the style in the low bits; a geometric pen (ExtCreatePen) adds its end cap and join.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_USERSTYLE = 7;
inline constexpr int PS_STYLE_MASK = 0xF;
inline constexpr int PS_ENDCAP_ROUND = 0x000;
inline constexpr int PS_ENDCAP_SQUARE = 0x100;
inline constexpr int PS_ENDCAP_FLAT = 0x200;
inline constexpr int PS_ENDCAP_MASK = 0xF00;
inline constexpr int PS_JOIN_ROUND = 0x0000;
inline constexpr int PS_JOIN_BEVEL = 0x1000;
inline constexpr int PS_JOIN_MITER = 0x2000;
inline constexpr int PS_JOIN_MASK = 0xF000;
inline constexpr int PS_GEOMETRIC = 0x10000;
// GetDeviceCaps.
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// System colours.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
// System metrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
// Stretching and raster operations.
inline constexpr int HALFTONE = 4;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// DrawText.
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4;
inline constexpr UINT DT_WORDBREAK = 0x10;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_NOCLIP = 0x100;
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// A bitmap's description and pixels (rows from the top, each pixel a COLORREF); bitmaps of 8
// bits or fewer keep their colour table.
struct BitmapData {
  LONG width = 0;
  LONG height = 0;
  WORD bitsPerPixel = 32;
  bool dibSection = false;
  std::vector<RGBQUAD> colorTable;
  std::vector<COLORREF> pixels;
};

// One recorded drawing call.
struct DrawCall {
  std::string name;  // "FillRect", "LineTo", ...
  RECT rect;         // the call's rectangle (LineTo: from the current point to the end)
  COLORREF penColor = CLR_INVALID;
  int penStyle = PS_SOLID;
  int penWidth = 1;
  COLORREF brushColor = CLR_INVALID;
  std::vector<POINT> points;  // Polygon's and Polyline's vertices
  std::vector<DWORD> dashes;  // a PS_USERSTYLE pen's dash and gap lengths in pixels, in turn
  std::string text;           // DrawText's text
  UINT flags = 0;  // DrawText's format, DrawIconEx's icon resource id, StretchBlt's mode,
                   // TransparentBlt's transparent colour
  // What a replay on a real device needs: DrawText's text colour and SetPixel's colour,
  // DrawText's background mode and selected font (none: the system font; a font's escapement
  // turns the text about the rectangle's centre), and the pixels of a
  // blit's source part (at its source size) or of an icon (at its own size); null where the
  // source holds none (a window's device context, an icon without pixels).
  COLORREF color = CLR_INVALID;
  int bkMode = OPAQUE;
  std::optional<LOGFONTW> font;
  std::shared_ptr<const BitmapData> pixels;
};

// Objects.
HBITMAP CreateBitmap(LONG width, LONG height, WORD bitsPerPixel = 32);
// A DIB section of the description (pixels missing from it are white).
HBITMAP CreateDIBSection(const BitmapData& data);
HBITMAP CreateCompatibleBitmap(HDC dc, LONG width, LONG height);
HPEN CreatePen(int style, int width, COLORREF color);
// A geometric pen: `style` holds PS_GEOMETRIC, a style, an end cap and a join; `dashes` are the
// PS_USERSTYLE pattern (dash, gap, dash, ...) in pixels.
HPEN ExtCreatePen(int style, int width, COLORREF color, std::vector<DWORD> dashes = {});
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH GetSysColorBrush(int index);
HFONT CreateFontIndirect(const LOGFONTW& font);
// Metafiles are made by the picture loader (ImageFiles.h).
HENHMETAFILE RegisterEnhMetaFile(RECT bounds, std::vector<BYTE> records);
// Icons are made from a module's icon resources (ResourceImages.h), at a size, with the
// resource's pixels when it has them.
HICON CreateIconHandle(UINT resourceId, LONG width, LONG height,
                       std::shared_ptr<const BitmapData> pixels = nullptr);
bool DestroyIcon(HICON icon);
bool DeleteObject(HGDIOBJ object);
// Null for a handle that names no bitmap.
const BitmapData* GetBitmapData(HBITMAP bitmap);
std::optional<LOGFONTW> GetFontData(HFONT font);
std::optional<RECT> GetEnhMetaFileBounds(HENHMETAFILE metafile);
size_t LiveGdiObjectCount();

// Device contexts: a window's (drawing recorded only) or a memory one (drawing also reaches the
// selected bitmap, a 1x1 monochrome one at first).
HDC GetDC(HWND window);
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
int ReleaseDC(HWND window, HDC dc);
// Returns the object of that kind selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
const std::vector<DrawCall>& RecordedCalls(HDC dc);
void ClearRecordedCalls(HDC dc);

int FillRect(HDC dc, const RECT& rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT& rect, HBRUSH brush);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool MoveToEx(HDC dc, int x, int y, POINT* previous = nullptr);
bool LineTo(HDC dc, int x, int y);
// A closed ring filled with the brush (even-odd) and edged with the pen; an open run of
// segments with the pen. Fewer than 3 (Polygon) or 2 (Polyline) points draw nothing.
bool Polygon(HDC dc, const POINT* points, int count);
bool Polyline(HDC dc, const POINT* points, int count);
bool DrawFocusRect(HDC dc, const RECT& rect);
int DrawText(HDC dc, std::string_view text, const RECT& rect, UINT format);
// What puts a DrawText call (its rectangle in the bitmap's pixels) onto a memory context's
// bitmap, within the clip (none: the whole bitmap). Called with the drawing services locked:
// it may not call them. Null (the default) leaves text out of bitmaps.
using TextRasterizer =
    std::function<void(BitmapData& target, const DrawCall& call, const std::optional<RECT>& clip)>;
void SetTextRasterizer(TextRasterizer rasterizer);
bool BitBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop);
int SetStretchBltMode(HDC dc, int mode);
bool StretchBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                DWORD rop);
// Copies the source's pixels except those of the transparent colour.
bool TransparentBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx,
                    int scy, COLORREF transparent);
// Draws the icon at cx by cy, or at its own size where they are 0; false for a handle that names
// no icon.
bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int saved);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// The viewport origin: where the logical point (0, 0) lands on the device, (0, 0) at first; the
// calls above take logical points, and their records hold device ones. SaveDC keeps it.
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous = nullptr);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous = nullptr);
bool GetViewportOrgEx(HDC dc, POINT* origin);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Screen and system.
int GetDeviceCaps(HDC dc, int index);
COLORREF GetSysColor(int index);
int GetSystemMetrics(int index);
// The text's extent in pixels in the selected font (the deterministic rule of MeasureText).
SIZE GetTextExtent(HDC dc, std::string_view text);

}  // namespace win
