/*
 * Emulates GDI in memory. Objects and device contexts are handles into two tables behind one
 * mutex. Callers create objects, select them into a context's State and draw: the call is recorded
 * on the context, and for a memory context many calls also change the pixels of the selected
 * bitmap. Coordinates come in as logical units; the viewport origin shifts them to the device
 * units of recorded rectangles, clip and bitmap. The helpers in the unnamed namespace expect the
 * mutex to be held, and as it is not recursive, they must not call public functions that lock it.
 */
#include "win/Gdi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <type_traits>
#include <utility>
#include <variant>

#include "win/Screen.h"
#include "win/Services.h"

namespace win {
namespace {

// A width below 1 is kept and recorded as given, but DashesOf and Stroke treat it as 1.
struct Pen {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  std::vector<DWORD> dashes;  // in pixels; empty for a solid pen
};

// The dash and gap lengths of a pen's style, in pixels, scaled with its width.
std::vector<DWORD> DashesOf(int style, int width, std::vector<DWORD> user) {
  // Entries alternate between dash and gap, beginning with a dash. A PS_DASHDOT pen of width 3
  // gets {12, 6, 3, 6}.
  const DWORD u = static_cast<DWORD>(std::max(width, 1));
  switch (style & PS_STYLE_MASK) {
    case PS_DASH:
      return {4 * u, 2 * u};
    case PS_DOT:
      return {u, u};
    case PS_DASHDOT:
      return {4 * u, 2 * u, u, 2 * u};
    case PS_DASHDOTDOT:
      return {4 * u, 2 * u, u, 2 * u, u, 2 * u};
    case PS_USERSTYLE: {
      // A pattern with no length is solid.
      DWORD total = 0;
      // The caller's lengths are used as they are; they do not grow with the pen's width.
      for (DWORD length : user) total += length;
      return total == 0 ? std::vector<DWORD>{} : user;
    }
    // PS_SOLID and PS_NULL both end up without dashes; Stroke tells them apart by the style.
    default:
      return {};
  }
}
// GetSysColorBrush hands the same handle to every caller asking for an index, so DeleteObject must
// leave a stock brush in place.
struct Brush {
  COLORREF color = 0;
  bool stock = false;  // system-colour brushes are never deleted
};
struct Metafile {
  RECT bounds;
  std::vector<BYTE> records;
};
// The size stands in when DrawIconEx gets none. The pixels are shared, so a recorded call can
// still show them after the icon is destroyed.
struct Icon {
  UINT resourceId = 0;
  LONG width = 0;
  LONG height = 0;
  std::shared_ptr<const BitmapData> pixels;
};
using Object = std::variant<BitmapData, Pen, Brush, LOGFONTW, Metafile, Icon>;

// Everything SaveDC copies and RestoreDC puts back. A handle of 0 means nothing is selected;
// handles are not owned here, so an object may be deleted while its number is still in a State.
struct State {
  HBITMAP bitmap = 0;
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  POINT current;
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  int stretchMode = 1;
  // No value means drawing is unlimited, while an empty rectangle lets nothing through.
  std::optional<RECT> clip;  // in device units
  POINT viewportOrigin{0, 0};
};

// The recorded calls lie outside State, so RestoreDC does not take back what was recorded since
// the save.
struct DeviceContext {
  bool memory = false;
  State state;
  std::vector<State> saved;
  std::vector<DrawCall> calls;
};

// Maps keep an element's address while others are added or erased, which the pointers from Find,
// Context and GetBitmapData depend on. Objects and contexts are looked up separately, so the same
// number in both does no harm.
struct Gdi {
  std::mutex mutex;
  std::map<HGDIOBJ, Object> objects;
  std::map<HDC, DeviceContext> contexts;
  HGDIOBJ next = 0x100;
};

// Built on first use, so it is ready even for static initialisers in other source files.
Gdi& TheGdi() {
  static Gdi gdi;
  return gdi;
}

TextRasterizer& TheTextRasterizer() {
  static TextRasterizer rasterizer;
  return rasterizer;
}

// Counts up and does not hand out a number again after deletion, so a stale handle does not come
// to mean a newer object.
HGDIOBJ Add(Object object) {
  Gdi& gdi = TheGdi();
  const HGDIOBJ handle = ++gdi.next;
  gdi.objects.emplace(handle, std::move(object));
  return handle;
}

// Null both for an unknown handle and for one of another type, so callers need a single test. A
// pen handle looked up as a brush simply is not found.
template <class T>
T* Find(HGDIOBJ handle) {
  auto it = TheGdi().objects.find(handle);
  return it == TheGdi().objects.end() ? nullptr : std::get_if<T>(&it->second);
}

DeviceContext* Context(HDC dc) {
  auto it = TheGdi().contexts.find(dc);
  return it == TheGdi().contexts.end() ? nullptr : &it->second;
}

// Negative sizes become 0, giving a bitmap without pixels. The factors are widened before the
// multiplication, so the product is not formed in LONG.
BitmapData WhiteBitmap(LONG width, LONG height, WORD bitsPerPixel) {
  BitmapData data;
  data.width = std::max<LONG>(width, 0);
  data.height = std::max<LONG>(height, 0);
  data.bitsPerPixel = bitsPerPixel;
  data.pixels.assign(static_cast<size_t>(data.width) * static_cast<size_t>(data.height),
                     RGB(255, 255, 255));
  return data;
}

// The pixels drawing reaches: the selected bitmap of a memory context.
BitmapData* Target(const DeviceContext& context) {
  // A context from GetDC has no pixels: this gives null, and drawing on it leaves only recorded
  // calls.
  return context.memory ? Find<BitmapData>(context.state.bitmap) : nullptr;
}

// Takes device units. Right and bottom are exclusive, so a clip from 0 to 10 admits 0 through 9.
bool Inside(const DeviceContext& context, LONG x, LONG y) {
  const auto& clip = context.state.clip;
  return !clip || (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
}

// Logical units to device units: the viewport origin is where logical (0, 0) lands.
RECT Device(const DeviceContext& context, const RECT& rect) {
  const POINT& origin = context.state.viewportOrigin;
  return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

std::vector<POINT> DevicePoints(const DeviceContext& context, const std::vector<POINT>& points) {
  std::vector<POINT> device;
  device.reserve(points.size());
  for (const POINT& p : points)
    device.push_back({p.x + context.state.viewportOrigin.x, p.y + context.state.viewportOrigin.y});
  return device;
}

// The list must not be empty. Right and bottom are the largest coordinates themselves, not one
// past them as in a filled rectangle.
RECT BoundsOf(const std::vector<POINT>& points) {
  RECT bounds{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const POINT& p : points) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

// The single place where the drawing helpers write a pixel. The point is shifted first, because
// both the bitmap's edges and the clip are in device units.
void Plot(DeviceContext& context, LONG x, LONG y, COLORREF color) {
  x += context.state.viewportOrigin.x;
  y += context.state.viewportOrigin.y;
  BitmapData* bitmap = Target(context);
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return;
  if (!Inside(context, x, y)) return;
  bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x] = color;
}

void Fill(DeviceContext& context, const RECT& rect, COLORREF color) {
  const BitmapData* bitmap = Target(context);
  if (!bitmap) return;
  // Only the part on the bitmap (logical units).
  const POINT& origin = context.state.viewportOrigin;
  // Limits the loops to the bitmap, so a huge rectangle costs no more than the bitmap's size. With
  // an origin of 10 and a width of 100, logical x runs from -10 up to but not including 90. The
  // clip is left to Plot.
  const LONG top = std::max(rect.top, -origin.y);
  const LONG bottom = std::min(rect.bottom, bitmap->height - origin.y);
  const LONG left = std::max(rect.left, -origin.x);
  const LONG right = std::min(rect.right, bitmap->width - origin.x);
  for (LONG y = top; y < bottom; ++y)
    for (LONG x = left; x < right; ++x) Plot(context, x, y, color);
}

// Draws lines one pixel thick just inside the rectangle, whatever the pen's width. The right and
// bottom lines lie at right - 1 and bottom - 1, since those edges are exclusive.
void Frame(DeviceContext& context, const RECT& rect, COLORREF color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  Fill(context, {rect.left, rect.top, rect.right, rect.top + 1}, color);
  Fill(context, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  Fill(context, {rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  Fill(context, {rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

// A pen's stroke from `from` to `to` (logical units), the end left out; `phase` is how far along
// the dash pattern the stroke starts and is carried on to the next segment.
void Stroke(DeviceContext& context, POINT from, POINT to, const Pen& pen, double* phase) {
  // One step for each pixel along the longer axis, so the line has no holes.
  const LONG steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  // The distance covered by a step: from (0, 0) to (3, 4) there are 4 steps of 1.25. Dashes are
  // measured along the line, so a slanted one does not come out longer.
  const double stepLength = steps == 0 ? 0
                                       : std::hypot(static_cast<double>(to.x - from.x),
                                                    static_cast<double>(to.y - from.y)) /
                                             steps;
  // The phase moves on before any early return, so a segment that is not visible still uses up its
  // part of the pattern and the next one continues correctly.
  const double start = *phase;
  *phase += stepLength * steps;
  const BitmapData* bitmap = Target(context);
  if ((pen.style & PS_STYLE_MASK) == PS_NULL || steps == 0 || !bitmap) return;
  double period = 0;
  for (DWORD length : pen.dashes) period += length;
  const LONG width = std::max(pen.width, 1);
  // Only the steps that can reach the bitmap (Liang-Barsky on the bitmap grown by the width).
  const POINT& origin = context.state.viewportOrigin;
  double first = 0, last = 1;
  // `p` is the movement towards an edge and `q` the distance left to it. A negative `p` enters the
  // area and raises `first`; a positive one leaves it and lowers `last`. With no movement only the
  // side matters. False means nothing of the line remains.
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0)
      first = std::max(first, t);
    else
      last = std::min(last, t);
    return first <= last;
  };
  const double x0 = from.x + origin.x, y0 = from.y + origin.y;
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (!clip(-dx, x0 + width) || !clip(dx, bitmap->width + width - x0) || !clip(-dy, y0 + width) ||
      !clip(dy, bitmap->height + width - y0))
    return;
  // Rounded outwards by a step, so rounding does not drop a visible pixel; the cap at `steps`
  // keeps the end point out. Counting from the true start keeps positions and dashes the same as
  // for an unclipped line.
  const LONG firstStep = static_cast<LONG>(std::floor(first * steps));
  const LONG lastStep = std::min(steps, static_cast<LONG>(std::ceil(last * steps)) + 1);
  for (LONG i = firstStep; i < lastStep; ++i) {
    if (period > 0) {
      // Dashes are the even entries of the pattern.
      double along = std::fmod(start + i * stepLength, period);
      size_t entry = 0;
      // Walks the pattern until the remainder falls inside an entry. With {4, 2}, a distance of 5
      // leaves 1 in entry 1, a gap, so the step is skipped.
      while (entry + 1 < pen.dashes.size() && along >= pen.dashes[entry])
        along -= pen.dashes[entry++];
      if (entry % 2 == 1) continue;
    }
    // Multiplied before dividing, so the integer position is worked out afresh for each step and
    // no error adds up.
    const LONG x = from.x + (to.x - from.x) * i / steps;
    const LONG y = from.y + (to.y - from.y) * i / steps;
    // A square as wide as the pen around the point. Width 3 covers x - 1 to x + 1; width 2 covers
    // x and x + 1, the extra pixel going right and down.
    Fill(context, {x - (width - 1) / 2, y - (width - 1) / 2, x + width / 2 + 1, y + width / 2 + 1},
         pen.color);
  }
}

// Fills the ring even-odd at pixel centres.
void FillRing(DeviceContext& context, const std::vector<POINT>& ring, COLORREF color) {
  const BitmapData* bitmap = Target(context);
  if (!bitmap) return;
  // front() needs at least one point; Polygon refuses fewer than three.
  LONG top = ring.front().y, bottom = top;
  for (const POINT& p : ring) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Only the rows of the bitmap.
  top = std::max(top, -context.state.viewportOrigin.y);
  bottom = std::min(bottom, bitmap->height - context.state.viewportOrigin.y);
  std::vector<double> crossings;
  for (LONG y = top; y < bottom; ++y) {
    const double centre = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < ring.size(); ++i) {
      const POINT& a = ring[i];
      const POINT& b = ring[(i + 1) % ring.size()];
      // Only an edge with its ends on different sides of the centre line counts. That leaves out
      // horizontal edges, so the divisor below is not 0, and as points are whole numbers, no
      // corner lies on the line itself. A closed ring gives an even number of crossings.
      if ((a.y <= centre) != (b.y <= centre))
        crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // One pixel beyond each side of the bitmap. Clamping to this keeps far-off crossings within
    // the range of LONG when they are cast.
    const double left = -context.state.viewportOrigin.x - 1.0;
    const double right = bitmap->width - context.state.viewportOrigin.x + 1.0;
    // Each pair of sorted crossings bounds a filled span. A pixel belongs to it when its centre
    // does: crossings at 2.0 and 5.0 give 2 and 5, so pixels 2, 3 and 4 are filled.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      Fill(context,
           {static_cast<LONG>(std::ceil(std::clamp(crossings[i], left, right) - 0.5)), y,
            static_cast<LONG>(std::ceil(std::clamp(crossings[i + 1], left, right) - 0.5)), y + 1},
           color);
  }
}

// CLR_INVALID stands for no such brush; the callers test for it and leave out the filling.
COLORREF BrushColor(HBRUSH brush) {
  const Brush* found = Find<Brush>(brush);
  return found ? found->color : CLR_INVALID;
}

// Copies the pen's and brush's values instead of their handles, so the record stays true after
// they are changed or deleted. The returned reference lets the caller add details, but only until
// the next Record on this context, which may move the list.
DrawCall& Record(DeviceContext& context, std::string name, RECT rect) {
  DrawCall call;
  call.name = std::move(name);
  call.rect = rect;
  if (const Pen* pen = Find<Pen>(context.state.pen)) {
    call.penColor = pen->color;
    call.penStyle = pen->style;
    call.penWidth = pen->width;
    call.dashes = pen->dashes;
  }
  call.brushColor = BrushColor(context.state.brush);
  context.calls.push_back(call);
  return context.calls.back();
}

HDC NewContext(bool memory) {
  static HDC next = 0x2000;
  DeviceContext context;
  context.memory = memory;
  // Every memory context starts with the one stock 1x1 bitmap, so contexts made and deleted
  // for each copy leave no bitmap behind.
  static HBITMAP stock = 0;
  // Looked up anew each time, because DeleteObject can remove this bitmap like any other; it is
  // then made again. It counts in LiveGdiObjectCount.
  if (memory && !Find<BitmapData>(stock)) stock = Add(WhiteBitmap(1, 1, 1));
  if (memory) context.state.bitmap = stock;
  TheGdi().contexts.emplace(++next, std::move(context));
  return next;
}

// Reading outside the bitmap gives white rather than failing, so a blit may reach over the
// source's edge.
COLORREF SourcePixel(const BitmapData& bitmap, LONG x, LONG y) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return RGB(255, 255, 255);
  return bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x];
}

// The part of the bitmap a blit reads, at its own size (white outside the bitmap).
BitmapData SourcePart(const BitmapData& bitmap, const RECT& from) {
  BitmapData part = WhiteBitmap(from.right - from.left, from.bottom - from.top, 32);
  for (LONG y = 0; y < part.height; ++y)
    for (LONG x = 0; x < part.width; ++x)
      part.pixels[static_cast<size_t>(y) * part.width + x] =
          SourcePixel(bitmap, from.left + x, from.top + y);
  return part;
}

// Copies `from` of the source's bitmap onto `target`, stretched, leaving pixels of the
// `transparent` colour out.
bool Copy(HDC dc, const char* name, RECT target, HDC source, RECT from, UINT flags,
          std::optional<COLORREF> transparent = std::nullopt) {
  // Both contexts must exist, or nothing is recorded. A source without pixels still counts as
  // success, with the call recorded and nothing copied.
  DeviceContext* context = Context(dc);
  DeviceContext* sourceContext = Context(source);
  if (!context || !sourceContext) return false;
  DrawCall& call = Record(*context, name, Device(*context, target));
  call.flags = flags;
  // Only the source rectangle is shifted here; `target` stays in logical units because Plot adds
  // the origin itself.
  from = Device(*sourceContext, from);
  const BitmapData* sourceBitmap = Target(*sourceContext);
  if (!sourceBitmap) return true;
  const BitmapData copy = *sourceBitmap;  // the source may be the target
  call.pixels = std::make_shared<const BitmapData>(SourcePart(copy, from));
  const LONG cx = target.right - target.left;
  const LONG cy = target.bottom - target.top;
  const LONG scx = from.right - from.left;
  const LONG scy = from.bottom - from.top;
  // Sizes of zero or less are recorded but not drawn, which also keeps the divisions below from
  // dividing by 0.
  if (cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0) return true;
  for (LONG y = 0; y < cy; ++y) {
    for (LONG x = 0; x < cx; ++x) {
      // Takes the nearest source pixel without blending: stretching 2 pixels to 4 reads columns 0,
      // 0, 1, 1.
      const COLORREF pixel = SourcePixel(copy, from.left + x * scx / cx, from.top + y * scy / cy);
      // An empty optional differs from every pixel, so without a transparent colour all of them
      // are copied.
      if (pixel != transparent) Plot(*context, target.left + x, target.top + y, pixel);
    }
  }
  return true;
}

}  // namespace

HBITMAP CreateBitmap(LONG width, LONG height, WORD bitsPerPixel) {
  std::lock_guard lock(TheGdi().mutex);
  return Add(WhiteBitmap(width, height, bitsPerPixel));
}

HBITMAP CreateDIBSection(const BitmapData& data) {
  std::lock_guard lock(TheGdi().mutex);
  BitmapData section = data;
  section.dibSection = true;
  // Makes the list match the stated size, cutting extra pixels and filling missing ones with
  // white; the pixel lookups index by width and height alone.
  section.pixels.resize(static_cast<size_t>(std::max<LONG>(data.width, 0)) *
                            static_cast<size_t>(std::max<LONG>(data.height, 0)),
                        RGB(255, 255, 255));
  return Add(std::move(section));
}

HBITMAP CreateCompatibleBitmap(HDC, LONG width, LONG height) {
  // Takes no lock of its own, as CreateBitmap locks and the mutex cannot be taken twice.
  return CreateBitmap(width, height, 32);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  std::lock_guard lock(TheGdi().mutex);
  return Add(Pen{style, width, color, DashesOf(style, width, {})});
}

HPEN ExtCreatePen(int style, int width, COLORREF color, std::vector<DWORD> dashes) {
  std::lock_guard lock(TheGdi().mutex);
  return Add(Pen{style, width, color, DashesOf(style, width, std::move(dashes))});
}

HBRUSH CreateSolidBrush(COLORREF color) {
  std::lock_guard lock(TheGdi().mutex);
  return Add(Brush{color, false});
}

HBRUSH GetSysColorBrush(int index) {
  static std::map<int, HBRUSH> brushes;
  std::lock_guard lock(TheGdi().mutex);
  // A new index gets a 0 entry, which is then filled; later calls return that same handle. The map
  // is touched only under the lock.
  HBRUSH& brush = brushes[index];
  if (!brush) brush = Add(Brush{GetSysColor(index), true});
  return brush;
}

HFONT CreateFontIndirect(const LOGFONTW& font) {
  std::lock_guard lock(TheGdi().mutex);
  LOGFONTW copy = font;
  // Forces a terminator, so a face name that fills the whole array still ends.
  copy.lfFaceName[LF_FACESIZE - 1] = 0;
  return Add(copy);
}

HENHMETAFILE RegisterEnhMetaFile(RECT bounds, std::vector<BYTE> records) {
  std::lock_guard lock(TheGdi().mutex);
  return Add(Metafile{bounds, std::move(records)});
}

HICON CreateIconHandle(UINT resourceId, LONG width, LONG height,
                       std::shared_ptr<const BitmapData> pixels) {
  std::lock_guard lock(TheGdi().mutex);
  return Add(Icon{resourceId, width, height, std::move(pixels)});
}

bool DestroyIcon(HICON icon) {
  std::lock_guard lock(TheGdi().mutex);
  // The type is checked first, so a handle of another kind is left alone and gives false.
  return Find<Icon>(icon) && TheGdi().objects.erase(icon) != 0;
}

bool DeleteObject(HGDIOBJ object) {
  std::lock_guard lock(TheGdi().mutex);
  const Brush* brush = Find<Brush>(object);
  // Reported as success although the brush stays, so callers can treat it like their own. Other
  // objects go at once, even while selected; the context then draws as if none were.
  if (brush && brush->stock) return true;
  return TheGdi().objects.erase(object) != 0;
}

// The lock covers only the lookup. The pointer leads to the live bitmap, shows later drawing, and
// ends with the bitmap's deletion.
const BitmapData* GetBitmapData(HBITMAP bitmap) {
  std::lock_guard lock(TheGdi().mutex);
  return Find<BitmapData>(bitmap);
}

std::optional<LOGFONTW> GetFontData(HFONT font) {
  std::lock_guard lock(TheGdi().mutex);
  const LOGFONTW* found = Find<LOGFONTW>(font);
  return found ? std::optional<LOGFONTW>(*found) : std::nullopt;
}

std::optional<RECT> GetEnhMetaFileBounds(HENHMETAFILE metafile) {
  std::lock_guard lock(TheGdi().mutex);
  const Metafile* found = Find<Metafile>(metafile);
  return found ? std::optional<RECT>(found->bounds) : std::nullopt;
}

size_t LiveGdiObjectCount() {
  std::lock_guard lock(TheGdi().mutex);
  return TheGdi().objects.size();
}

// Makes a fresh context on each call, whatever the window, so each one needs its ReleaseDC.
HDC GetDC(HWND) {
  std::lock_guard lock(TheGdi().mutex);
  return NewContext(false);
}

HDC CreateCompatibleDC(HDC) {
  std::lock_guard lock(TheGdi().mutex);
  return NewContext(true);
}

bool DeleteDC(HDC dc) {
  std::lock_guard lock(TheGdi().mutex);
  return TheGdi().contexts.erase(dc) != 0;
}

int ReleaseDC(HWND, HDC dc) {
  return DeleteDC(dc) ? 1 : 0;
}

// Returns the handle selected before, which callers keep to put back later. 0 means failure or
// that nothing of that type was selected yet.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  auto it = TheGdi().objects.find(object);
  if (!context || it == TheGdi().objects.end()) return 0;
  State& state = context->state;
  // The object's own type picks the slot to replace. Metafiles and icons have none, so they cannot
  // be selected.
  HGDIOBJ* slot = std::visit(
      [&](auto& value) -> HGDIOBJ* {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, BitmapData>) return &state.bitmap;
        if constexpr (std::is_same_v<T, Pen>) return &state.pen;
        if constexpr (std::is_same_v<T, Brush>) return &state.brush;
        if constexpr (std::is_same_v<T, LOGFONTW>) return &state.font;
        return nullptr;
      },
      it->second);
  if (!slot) return 0;
  return std::exchange(*slot, object);
}

// The reference is to the live list: drawing on the context or deleting it can invalidate what the
// caller holds. An unknown context gives a shared empty list.
const std::vector<DrawCall>& RecordedCalls(HDC dc) {
  static const std::vector<DrawCall> none;
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  return context ? context->calls : none;
}

void ClearRecordedCalls(HDC dc) {
  std::lock_guard lock(TheGdi().mutex);
  if (DeviceContext* context = Context(dc)) context->calls.clear();
}

int FillRect(HDC dc, const RECT& rect, HBRUSH brush) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return 0;
  const COLORREF color = BrushColor(brush);
  // Record notes the selected brush, so its colour is replaced by that of the brush passed in. An
  // unknown brush is recorded as CLR_INVALID and paints nothing, yet the call returns 1.
  Record(*context, "FillRect", Device(*context, rect)).brushColor = color;
  if (color != CLR_INVALID) Fill(*context, rect, color);
  return 1;
}

int FrameRect(HDC dc, const RECT& rect, HBRUSH brush) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return 0;
  const COLORREF color = BrushColor(brush);
  Record(*context, "FrameRect", Device(*context, rect)).brushColor = color;
  if (color != CLR_INVALID) Frame(*context, rect, color);
  return 1;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return false;
  const RECT rect{left, top, right, bottom};
  const DrawCall& call = Record(*context, "Rectangle", Device(*context, rect));
  // The inside is filled first, so the outline lies on top of it.
  if (call.brushColor != CLR_INVALID) Fill(*context, rect, call.brushColor);
  if (call.penColor != CLR_INVALID) Frame(*context, rect, call.penColor);
  return true;
}

// Moves the start of the next LineTo and records nothing; the point is kept in logical units.
bool MoveToEx(HDC dc, int x, int y, POINT* previous) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return false;
  if (previous) *previous = context->state.current;
  context->state.current = {x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return false;
  const POINT from = context->state.current;
  // The rectangle holds the start in left and top and the end in right and bottom, unsorted, so a
  // line drawn leftwards has left greater than right.
  const DrawCall& call = Record(*context, "LineTo", Device(*context, {from.x, from.y, x, y}));
  // The end point is not drawn.
  if (const Pen* pen = Find<Pen>(context->state.pen); pen && call.penColor != CLR_INVALID) {
    double phase = 0;
    Stroke(*context, from, {x, y}, *pen, &phase);
  }
  // The position moves even when no pen is selected, so a chain of LineTo calls stays connected.
  context->state.current = {x, y};
  return true;
}

bool Polygon(HDC dc, const POINT* points, int count) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context || !points || count < 3) return false;
  // Kept in logical units for filling and stroking, which add the origin themselves; only the
  // recorded points are shifted.
  const std::vector<POINT> ring(points, points + count);
  DrawCall& call = Record(*context, "Polygon", {});
  call.points = DevicePoints(*context, ring);
  call.rect = BoundsOf(call.points);
  if (call.brushColor != CLR_INVALID) FillRing(*context, ring, call.brushColor);
  if (const Pen* pen = Find<Pen>(context->state.pen)) {
    // One phase for the whole outline, so dashes run on around corners. The modulo below joins the
    // last point back to the first.
    double phase = 0;
    for (size_t i = 0; i < ring.size(); ++i)
      Stroke(*context, ring[i], ring[(i + 1) % ring.size()], *pen, &phase);
  }
  return true;
}

bool Polyline(HDC dc, const POINT* points, int count) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context || !points || count < 2) return false;
  DrawCall& call = Record(*context, "Polyline", {});
  call.points = DevicePoints(*context, {points, points + count});
  call.rect = BoundsOf(call.points);
  if (const Pen* pen = Find<Pen>(context->state.pen)) {
    double phase = 0;
    // Stops one point early, so the line stays open. The current position is neither used nor
    // moved.
    for (int i = 0; i + 1 < count; ++i) Stroke(*context, points[i], points[i + 1], *pen, &phase);
  }
  return true;
}

bool DrawFocusRect(HDC dc, const RECT& rect) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return false;
  // Recorded only; the bitmap's pixels stay as they are.
  Record(*context, "DrawFocusRect", Device(*context, rect));
  return true;
}

int DrawText(HDC dc, std::string_view text, const RECT& rect, UINT format) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return 0;
  DrawCall& call = Record(*context, "DrawText", Device(*context, rect));
  call.text = std::string(text);
  call.flags = format;
  call.color = context->state.textColor;
  call.bkMode = context->state.bkMode;
  if (const LOGFONTW* font = Find<LOGFONTW>(context->state.font)) call.font = *font;
  // The rasterizer runs with the mutex held, so it must not call functions here that lock it,
  // GetTextExtent among them. The recorded rectangle and the clip it gets are both in device
  // units. Without one the text is only recorded.
  if (BitmapData* bitmap = Target(*context); bitmap && TheTextRasterizer())
    TheTextRasterizer()(*bitmap, call, context->state.clip);
  // Only tells that the context exists; it is not the height of the text.
  return 1;
}

void SetTextRasterizer(TextRasterizer rasterizer) {
  std::lock_guard lock(TheGdi().mutex);
  TheTextRasterizer() = std::move(rasterizer);
}

// The raster operation is ignored: pixels are copied as they are.
bool BitBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD) {
  std::lock_guard lock(TheGdi().mutex);
  return Copy(dc, "BitBlt", {x, y, x + cx, y + cy}, source, {sx, sy, sx + cx, sy + cy}, 0);
}

int SetStretchBltMode(HDC dc, int mode) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  return context ? std::exchange(context->state.stretchMode, mode) : 0;
}

bool StretchBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                DWORD) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  // Checked here because the stretch mode is read from the context before Copy makes its own
  // lookup. The mode is recorded in the flags and does not change how pixels are chosen.
  if (!context) return false;
  return Copy(dc, "StretchBlt", {x, y, x + cx, y + cy}, source, {sx, sy, sx + scx, sy + scy},
              static_cast<UINT>(context->state.stretchMode));
}

bool TransparentBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx,
                    int scy, COLORREF transparent) {
  std::lock_guard lock(TheGdi().mutex);
  // The colour is passed twice: once to be recorded in the flags, once as the colour to leave out.
  return Copy(dc, "TransparentBlt", {x, y, x + cx, y + cy}, source, {sx, sy, sx + scx, sy + scy},
              transparent, transparent);
}

bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  const Icon* found = Find<Icon>(icon);
  if (!context || !found) return false;
  // A size of zero or less falls back to the icon's own, separately for width and height.
  const LONG width = cx > 0 ? cx : found->width;
  const LONG height = cy > 0 ? cy : found->height;
  DrawCall& call = Record(*context, "DrawIconEx", Device(*context, {x, y, x + width, y + height}));
  call.flags = found->resourceId;
  // The icon's pixels are attached to the record, and the selected bitmap is not painted.
  call.pixels = found->pixels;
  return true;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  return context ? std::exchange(context->state.textColor, color) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  return context ? std::exchange(context->state.bkMode, mode) : 0;
}

int SaveDC(HDC dc) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return 0;
  context->saved.push_back(context->state);
  Record(*context, "SaveDC", {});
  // The number of saved states, so the first save gives 1; RestoreDC accepts this number as its
  // level.
  return static_cast<int>(context->saved.size());
}

bool RestoreDC(HDC dc, int saved) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context || context->saved.empty()) return false;
  // -1: the last saved state.
  const size_t level = saved < 0 ? context->saved.size() : static_cast<size_t>(saved);
  if (level == 0 || level > context->saved.size()) return false;
  context->state = context->saved[level - 1];
  context->saved.resize(level - 1);
  Record(*context, "RestoreDC", {});
  return true;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return 0;
  // Stored in device units, so moving the viewport origin later does not move the clip.
  RECT clip = Device(*context, {left, top, right, bottom});
  if (const auto& old = context->state.clip) {
    // Each call can only shrink the clip; RestoreDC is the way back to a larger one. Areas that do
    // not meet, such as 0 to 10 and 20 to 30, leave left 20 and right 10, which Inside refuses for
    // every point.
    clip = {std::max(clip.left, old->left), std::max(clip.top, old->top),
            std::min(clip.right, old->right), std::min(clip.bottom, old->bottom)};
  }
  context->state.clip = clip;
  Record(*context, "IntersectClipRect", clip);
  return 2;  // SIMPLEREGION
}

bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return false;
  if (previous) *previous = context->state.viewportOrigin;
  // Replaces the origin, where OffsetViewportOrgEx adds to it. Neither is recorded, but later
  // calls show the effect in their rectangles.
  context->state.viewportOrigin = {x, y};
  return true;
}

bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return false;
  POINT& origin = context->state.viewportOrigin;
  if (previous) *previous = origin;
  // The old origin is handed out above, before this changes it through the reference.
  origin = {origin.x + dx, origin.y + dy};
  return true;
}

bool GetViewportOrgEx(HDC dc, POINT* origin) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context || !origin) return false;
  *origin = context->state.viewportOrigin;
  return true;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  const BitmapData* bitmap = context ? Target(*context) : nullptr;
  if (context) {
    x += context->state.viewportOrigin.x;
    y += context->state.viewportOrigin.y;
  }
  // The clip does not limit reading. CLR_INVALID comes back for a point off the bitmap as well as
  // for a context without pixels.
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return CLR_INVALID;
  return bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x];
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  std::lock_guard lock(TheGdi().mutex);
  DeviceContext* context = Context(dc);
  if (!context) return CLR_INVALID;
  Record(*context, "SetPixel", Device(*context, {x, y, x + 1, y + 1})).color = color;
  Plot(*context, x, y, color);
  // The colour is returned even when the point was clipped or off the bitmap and nothing changed.
  return color;
}

int GetDeviceCaps(HDC, int index) {
  if (index == LOGPIXELSX || index == LOGPIXELSY) return ScreenDpi();
  return 0;
}

// Takes no lock, which GetSysColorBrush needs, as it calls this with the mutex held.
COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
      return RGB(0, 120, 215);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
      return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_GRAYTEXT:
      return RGB(109, 109, 109);
    case COLOR_INFOBK:
      return RGB(255, 255, 225);
    // Indexes without a case are black.
    default:
      return RGB(0, 0, 0);
  }
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return GetServices().screen.widthPixels;
    case SM_CYSCREEN:
      return GetServices().screen.heightPixels;
    case SM_CXVSCROLL:
      return 17;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    default:
      return 0;
  }
}

SIZE GetTextExtent(HDC dc, std::string_view text) {
  // The size used when no font is selected or its height is 0.
  double points = 8.0;
  {
    // The block ends before MeasureText, so the text is measured without holding the mutex.
    std::lock_guard lock(TheGdi().mutex);
    DeviceContext* context = Context(dc);
    const LOGFONTW* font = context ? Find<LOGFONTW>(context->state.font) : nullptr;
    // A negative height is the character height in pixels.
    if (font && font->lfHeight != 0) points = std::abs(font->lfHeight) * 72.0 / ScreenDpi();
  }
  const TextExtent extent = MeasureText(text, points);
  // The measured size is in twips, 1440 to the inch, and is divided by the twips in a pixel for
  // each axis.
  return {extent.widthTwips / TwipsPerPixelX(), extent.heightTwips / TwipsPerPixelY()};
}

}  // namespace win
