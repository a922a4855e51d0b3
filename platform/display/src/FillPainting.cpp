// The fills' drawing: over a ring, the outline last; nothing at a point or along a line.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "PixelGeometry.h"
#include "SymbolPainting.h"
#include "display/SymbolDrawing.h"
#include "display/SymbolInterfaces.h"

namespace display {
namespace {

// The most markers or picture tiles one fill draws.
constexpr double kMostTiles = 20000;
// The most pixels of a bitmap a fill clipped to its ring is drawn through.
constexpr double kMostBitmapPixels = 1 << 22;

// Compared with the gradient fill's Style. Only kLinear and kCircular are tested for; the other
// values share the branch that draws shrunken copies of the ring.
enum GradientStyle { kLinear, kRectangular, kCircular, kBuffered };

bool IsRing(const PixelShape& shape) {
  // Fewer than three points enclose no area. The painters here answer S_OK for such a shape, so a
  // fill at a point or along a line is skipped without an error.
  return shape.kind == PixelShape::kRing && shape.points.size() >= 3;
}

// The middle of the bounding box, not the centre of mass; for an L-shaped ring it can lie outside
// the ring.
PixelPoint CentreOf(const PixelPath& ring) {
  double left, top, right, bottom;
  PathBounds(ring, &left, &top, &right, &bottom);
  return {(left + right) / 2, (top + bottom) / 2};
}

// The ring drawn smaller about its centre.
PixelPath Shrunk(const PixelPath& ring, PixelPoint centre, double factor) {
  PixelPath smaller;
  // With the centre at x = 4 and a factor of 0.5, a point at x = 10 moves to 7. A factor of 1
  // gives the ring back unchanged.
  for (const PixelPoint& p : ring)
    smaller.push_back({centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor});
  return smaller;
}

// Clips to the ring's bounds while `paint` runs.
template <class Paint>
HRESULT WithinBounds(SymbolCanvas& canvas, const PixelPath& ring, Paint paint) {
  double left, top, right, bottom;
  PathBounds(ring, &left, &top, &right, &bottom);
  const int saved = canvas.SaveAndClip(left, top, right, bottom);
  // The result is held until the clip is undone, so a failing paint still leaves the canvas as it
  // was.
  const HRESULT hr = paint(left, top, right, bottom);
  canvas.Restore(saved);
  return hr;
}

// What `paint` draws onto `onto` within the ring's bounds, kept only inside the ring: the toolkit
// clips to rectangles, so it is drawn twice into bitmaps of the bounds on two backgrounds (a
// pixel that is either background in both is none), and the pixels inside the ring are blitted
// with the rest left out. Bounds too large for a bitmap clip to the bounds instead.
template <class Paint>
HRESULT WithinRing(SymbolCanvas& canvas, const PixelPath& ring, Paint paint) {
  double left, top, right, bottom;
  PathBounds(ring, &left, &top, &right, &bottom);
  // Within what the toolkit's integer pixels hold.
  constexpr double kFar = 1 << 20;
  // Clamped in place through the pointers, so the bounds passed on to paint by the bitmap passes
  // are the limited ones too.
  for (double* edge : {&left, &top, &right, &bottom}) *edge = std::clamp(*edge, -kFar, kFar);
  // Rounded outwards so that partly covered edge pixels are included: left 2.3 and right 7.1 give
  // x0 = 2 and a width of 6.
  const auto x0 = static_cast<win::LONG>(std::floor(left));
  const auto y0 = static_cast<win::LONG>(std::floor(top));
  const auto width = static_cast<win::LONG>(std::ceil(right)) - x0;
  const auto height = static_cast<win::LONG>(std::ceil(bottom)) - y0;
  if (width <= 0 || height <= 0) return S_OK;
  // Multiplied as double because the product of two 32-bit sizes could overflow. The limit is
  // 4194304 pixels, so 2048 by 2048 still goes through the bitmaps.
  if (static_cast<double>(width) * height > kMostBitmapPixels)
    return WithinBounds(canvas, ring, [&](double l, double t, double r, double b) {
      return paint(canvas, l, t, r, b);
    });
  std::vector<win::COLORREF> drawn[2];
  // An untouched pixel is black after the first pass and white after the second. A pixel drawn
  // black is black in both, which is how it is told from the background.
  const win::COLORREF backgrounds[2] = {win::RGB(0, 0, 0), win::RGB(255, 255, 255)};
  // The comparison holds only if paint draws the same thing both times, so a paint passed in here
  // must not depend on state that changes between calls.
  for (int pass = 0; pass < 2; ++pass) {
    const win::HDC memory = win::CreateCompatibleDC(canvas.Dc());
    const win::HBITMAP bitmap = win::CreateBitmap(width, height);
    const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    // Shifts the origin so that paint can go on using the canvas's coordinates: the pixel at (x0,
    // y0) lands on the bitmap's first.
    win::SetViewportOrgEx(memory, -x0, -y0);
    const win::HBRUSH brush = win::CreateSolidBrush(backgrounds[pass]);
    win::FillRect(memory, {x0, y0, x0 + width, y0 + height}, brush);
    win::DeleteObject(brush);
    SymbolCanvas layer(memory);
    // Without the same scale, sizes given in points would come out different from those on the
    // target canvas.
    layer.SetScale(canvas.Scale());
    const HRESULT hr = paint(layer, left, top, right, bottom);
    // The pixels are copied out here because the bitmap is deleted a few lines below.
    if (const win::BitmapData* data = win::GetBitmapData(bitmap)) drawn[pass] = data->pixels;
    win::SelectObject(memory, old);
    win::DeleteObject(bitmap);
    ClearRecordedSymbolDraws(memory);
    win::DeleteDC(memory);
    // Tested after the clean-up, so a failing paint does not leave the bitmap or the device
    // context behind.
    if (FAILED(hr)) return hr;
  }
  const size_t count = static_cast<size_t>(width) * height;
  // Without pixels from both passes there is nothing to compare, and the call succeeds with
  // nothing drawn.
  if (drawn[0].size() < count || drawn[1].size() < count) return S_OK;
  // Left out: a colour nothing drawn holds.
  std::vector<win::COLORREF> held = drawn[0];
  // Sorted for the binary search below, which starts at magenta and steps down to the first unused
  // colour. At most 4194304 pixels take part and there are far more values below 0xFF00FF, so a
  // free one is found.
  std::sort(held.begin(), held.end());
  win::COLORREF key = win::RGB(255, 0, 255);
  while (std::binary_search(held.begin(), held.end(), key)) --key;
  win::BitmapData kept;
  kept.width = width;
  kept.height = height;
  kept.dibSection = true;
  kept.pixels.assign(count, key);
  for (win::LONG y = 0; y < height; ++y)
    for (win::LONG x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      const bool none = drawn[0][at] == backgrounds[0] && drawn[1][at] == backgrounds[1];
      // The pixel's centre, hence the added 0.5, decides whether it is inside. Pixels outside the
      // ring or not drawn keep the key colour, which the blit leaves out.
      if (!none && InsideRing(ring, {x0 + x + 0.5, y0 + y + 0.5})) kept.pixels[at] = drawn[0][at];
    }
  const win::HBITMAP bitmap = win::CreateDIBSection(kept);
  canvas.Bitmap(bitmap,
                {{static_cast<double>(x0), static_cast<double>(y0)},
                 {static_cast<double>(x0 + width), static_cast<double>(y0 + height)}},
                key);
  win::DeleteObject(bitmap);
  return S_OK;
}

}  // namespace

// Gives the ramp's colour at a place from 0, its first colour, to 1, its last. A null ramp, or an
// object without ColorRampEnds, gives mid grey instead of an error.
win::COLORREF RampColorAt(IUnknown* ramp, double place) {
  com::ComPtr<ColorRampEnds> ends;
  if (!ramp || FAILED(ramp->QueryInterface(ColorRampEnds::kIid, ends.ReleaseAndGetVoidAddress())))
    return win::RGB(128, 128, 128);
  com::ComPtr<IColor> from, to;
  ends->FromColor(from.ReleaseAndGetAddressOf());
  ends->ToColor(to.ReleaseAndGetAddressOf());
  // A ramp of one colour is that colour throughout.
  const win::COLORREF first = from ? ColorOfObject(from.Get()) : ColorOfObject(to.Get());
  const win::COLORREF last = to ? ColorOfObject(to.Get()) : first;
  // The masks drop the high byte, so that only the three colour bytes are blended.
  return Blend(first & 0xFFFFFF, last & 0xFFFFFF, place);
}

HRESULT PaintSimpleFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (!IsRing(shape)) return S_OK;
  canvas.Polygon(shape.points, ColorIn(values, "Color"));
  return PaintOutline(values, canvas, shape);
}

HRESULT PaintLineFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (!IsRing(shape)) return S_OK;
  const com::ComPtr<IUnknown> line = ObjectIn(values, "LineSymbol");
  const double separation = canvas.Pixels(NumberIn(values, "Separation"));
  // Without a line symbol or a positive separation the hatching is skipped and only the outline is
  // drawn.
  if (line && separation > 0) {
    // RingLines turns clockwise on the screen; the fill's angle runs anticlockwise.
    for (const RingSegment& segment :
         RingLines(shape.points, separation, -NumberIn(values, "Angle"),
                   canvas.Pixels(NumberIn(values, "Offset")))) {
      // Each hatch line is painted as a line shape of its own by the held symbol, so any line
      // symbol can serve. The first failure ends the fill before its outline.
      if (HRESULT hr =
              PaintSymbol(line.Get(), canvas, {PixelShape::kLine, {segment.from, segment.to}});
          FAILED(hr))
        return hr;
    }
  }
  return PaintOutline(values, canvas, shape);
}

HRESULT PaintMarkerFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (!IsRing(shape)) return S_OK;
  const com::ComPtr<IUnknown> marker = ObjectIn(values, "Marker");
  const double xStep = canvas.Pixels(NumberIn(values, "XSeparation"));
  const double yStep = canvas.Pixels(NumberIn(values, "YSeparation"));
  // An offset of more than a step places the grid as the rest of it does.
  const double xOffset =
      std::fmod(canvas.Pixels(NumberIn(values, "XOffset")), std::max(xStep, 1.0));
  // With a step of 10 pixels an offset of 23 becomes 3. The lower limit of 1 keeps the divisor
  // from being zero, since the steps are checked only afterwards.
  const double yOffset =
      std::fmod(canvas.Pixels(NumberIn(values, "YOffset")), std::max(yStep, 1.0));
  // Steps below one pixel draw no markers; a step of zero would also keep the grid loops from
  // advancing.
  if (marker && xStep >= 1 && yStep >= 1) {
    HRESULT hr = WithinRing(
        canvas, shape.points,
        [&](SymbolCanvas& onto, double left, double top, double right, double bottom) {
          std::vector<PixelPoint> places;
          // An area of 200 by 100 pixels with steps of 10 holds 200 tiles. Above kMostTiles the
          // markers are left out and only the outline is drawn.
          const double tiles = (right - left) / xStep * (bottom - top) / yStep;
          if (tiles > kMostTiles) return S_OK;
          if (IntegerIn(values, "Style") == 1) {
            // Random: as many as the grid holds, at places the same for each draw.
            uint32_t seed = 12345;
            auto next = [&] {
              // The unsigned product wraps around by design. The upper 24 bits divided by 2 to the
              // 24th give a number from 0 up to, but not including, 1.
              seed = seed * 1664525u + 1013904223u;
              return (seed >> 8) / 16777216.0;
            };
            for (int i = 0; i < static_cast<int>(std::ceil(tiles)); ++i) {
              const double x = left + next() * (right - left);
              places.push_back({x, top + next() * (bottom - top)});
            }
          } else {
            // Starts half a step in, so that markers sit in the middle of their cells. The y
            // offset is subtracted because pixel rows count downwards: with top 0, step 10 and
            // offset 3 the rows are at 2, 12, 22 and so on.
            for (double y = top + yStep / 2 - yOffset; y < bottom + yStep; y += yStep)
              for (double x = left + xStep / 2 + xOffset; x < right + xStep; x += xStep)
                places.push_back({x, y});
          }
          for (const PixelPoint& at : places) {
            // Only the marker's centre is tested here. One that overhangs the edge is still
            // painted, and WithinRing cuts it off at the ring when it draws through bitmaps.
            if (!InsideRing(shape.points, at)) continue;
            if (HRESULT painted = PaintSymbol(marker.Get(), onto, {PixelShape::kPoint, {at}});
                FAILED(painted))
              return painted;
          }
          return S_OK;
        });
    if (FAILED(hr)) return hr;
  }
  return PaintOutline(values, canvas, shape);
}

HRESULT PaintGradientFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (!IsRing(shape)) return S_OK;
  const PixelPath& ring = shape.points;
  const com::ComPtr<IUnknown> ramp = ObjectIn(values, "Ramp");
  // A missing or zero count still gives one band.
  const int32_t bands = std::clamp(IntegerIn(values, "IntervalCount"), 1, 256);
  // The part of the fill the ramp spreads over; the rest has its last colour.
  const double spread = std::clamp(NumberIn(values, "Percentage", 1), 0.01, 1.0);
  auto colorOf = [&](int32_t band) {
    // Five bands take the places 0, 0.25, 0.5, 0.75 and 1. A single band takes place 0, which
    // avoids dividing by zero.
    return RampColorAt(ramp.Get(), bands > 1 ? band / static_cast<double>(bands - 1) : 0.0);
  };
  const int32_t style = IntegerIn(values, "Style");
  if (style == kLinear) {
    const double angle = NumberIn(values, "Angle") * std::numbers::pi / 180.0;
    // The unit vector along which the colours change. Its y part is negated because pixel y grows
    // downwards, so an angle of 90 degrees gives (0, -1), up the screen.
    const double dx = std::cos(angle), dy = -std::sin(angle);
    // Each point is projected onto that direction; low and high end up as the ring's extent along
    // it, which the bands divide.
    double low = ring.front().x * dx + ring.front().y * dy, high = low;
    for (const PixelPoint& p : ring) {
      low = std::min(low, p.x * dx + p.y * dy);
      high = std::max(high, p.x * dx + p.y * dy);
    }
    // For an extent from 0 to 100, a spread of 0.5 and five bands, each band is 10 wide, and the
    // last is stretched to run from 40 to 100.
    const double width = (high - low) * spread / bands;
    for (int32_t band = 0; band < bands && width > 0; ++band) {
      const double from = low + band * width;
      const double to = band + 1 == bands ? high : from + width;
      // Cuts the ring twice: the first cut keeps what lies beyond the band's start, the second,
      // with the direction and limit negated, what lies before its end.
      canvas.Polygon(ClipRing(ClipRing(ring, dx, dy, from), -dx, -dy, -to), colorOf(band));
    }
  } else {
    // From the edge (first colour) in to the centre (last colour).
    const PixelPoint centre = CentreOf(ring);
    HRESULT hr =
        WithinBounds(canvas, ring, [&](double left, double top, double right, double bottom) {
          // Half the diagonal, so that the largest circle reaches the corners: bounds of 60 by 80
          // give a radius of 50.
          const double radius = std::hypot(right - left, bottom - top) / 2;
          // Drawn from the largest to the smallest, each over the one before, so the order must
          // stay. With four bands and a full spread the factors are 1, 0.75, 0.5 and 0.25; with a
          // spread of 0.5 the smallest is 0.625, and the last colour fills all within it.
          for (int32_t band = 0; band < bands; ++band) {
            const double factor = 1.0 - spread * band / bands;
            if (style == kCircular)
              canvas.Polygon(RegularRing(centre, radius * factor, 96), colorOf(band));
            else
              canvas.Polygon(Shrunk(ring, centre, factor), colorOf(band));
          }
          return S_OK;
        });
    if (FAILED(hr)) return hr;
  }
  return PaintOutline(values, canvas, shape);
}

HRESULT PaintPictureFill(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (!IsRing(shape)) return S_OK;
  const PictureInColors picture(values);
  const win::BitmapData* data = picture.Data();
  if (!data) {
    // No picture: its frame, the ring.
    PixelPen frame;
    frame.color = 0;
    // CLR_INVALID is passed in place of a fill colour, so that only the frame's pen draws.
    canvas.Polygon(shape.points, win::CLR_INVALID, &frame);
    return PaintOutline(values, canvas, shape);
  }
  // The sign of the scale is dropped, and a tile is at least one pixel wide so that the tiling
  // loops advance: a picture 40 wide at a scale of -0.5 gives tiles of 20.
  const double width = std::max(data->width * std::abs(NumberIn(values, "XScale", 1)), 1.0);
  const double height = std::max(data->height * std::abs(NumberIn(values, "YScale", 1)), 1.0);
  const win::HBITMAP bitmap = picture.Bitmap();
  const win::COLORREF transparent = picture.Transparent();
  HRESULT hr =
      WithinRing(canvas, shape.points,
                 [&](SymbolCanvas& onto, double left, double top, double right, double bottom) {
                   if ((right - left) / width * (bottom - top) / height > kMostTiles) return S_OK;
                   // Tiling starts at the top left of the bounds, so the pattern moves along with
                   // the shape. The last row and column may overhang and are clipped.
                   for (double y = top; y < bottom; y += height)
                     for (double x = left; x < right; x += width)
                       onto.Bitmap(bitmap, {{x, y}, {x + width, y + height}}, transparent);
                   return S_OK;
                 });
  if (FAILED(hr)) return hr;
  return PaintOutline(values, canvas, shape);
}

// Draws the ramp as equal upright strips from left to right over the ring's bounding box, without
// an outline.
HRESULT PaintColorRamp(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  if (!IsRing(shape)) return S_OK;
  const win::COLORREF from = ColorIn(values, "FromColor");
  const win::COLORREF to = ColorIn(values, "ToColor");
  const int32_t count = std::clamp(IntegerIn(values, "Size"), 1, 256);
  double left, top, right, bottom;
  PathBounds(shape.points, &left, &top, &right, &bottom);
  const double width = (right - left) / count;
  for (int32_t i = 0; i < count; ++i) {
    const double x = left + i * width;
    // With three strips the blend places are 0, 0.5 and 1, so the end strips show the exact end
    // colours. An end colour of CLR_INVALID is blended as black.
    canvas.Polygon({{x, top}, {x + width, top}, {x + width, bottom}, {x, bottom}},
                   Blend(from == win::CLR_INVALID ? 0 : from, to == win::CLR_INVALID ? 0 : to,
                         count > 1 ? i / static_cast<double>(count - 1) : 0.0));
  }
  return S_OK;
}

}  // namespace display
