// SymbolCanvas: what the symbols draw with. Shapes in pixels (doubles), sizes in points turned
// into pixels at the device context's resolution, and the toolkit's drawing calls (pens,
// brushes, polygons, polylines, text with a font, bitmaps) made on the device context, so its
// record holds the symbol as drawn. Coordinates are kept within a range the toolkit can take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/Gdi.h"

namespace display {

struct PixelPoint {
  double x = 0;
  double y = 0;
};
using PixelPath = std::vector<PixelPoint>;

// What a symbol is drawn at or along: a point, a line or a ring (a polygon's boundary).
struct PixelShape {
  enum Kind { kPoint, kLine, kRing };
  Kind kind = kPoint;
  PixelPath points;
};

// A pen: width in pixels (below 1 draws 1 pixel wide), a style with cap and join
// (win::PS_*), and the dash pattern of a PS_USERSTYLE pen in pixels.
struct PixelPen {
  win::COLORREF color = 0;
  double width = 1;
  int style = win::PS_SOLID | win::PS_ENDCAP_FLAT | win::PS_JOIN_ROUND;
  std::vector<double> dashes;
};

class SymbolCanvas {
 public:
  explicit SymbolCanvas(win::HDC dc);

  win::HDC Dc() const { return dc_; }
  // Points to pixels (times the scale a fitted preview sets).
  double Pixels(double points) const { return points * pixelsPerPoint_ * scale_; }
  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }

  // A ring filled with `fill` (win::CLR_INVALID: none), edged with `edge` when given.
  void Polygon(const PixelPath& ring, win::COLORREF fill, const PixelPen* edge = nullptr);
  void Polyline(const PixelPath& path, const PixelPen& pen);
  // One line of text centred on `centre`, turned by `angle` degrees anticlockwise, in `font`
  // (its height the character height in pixels), its glyphs `stretch` times their own width.
  void Text(std::string_view text, win::LOGFONTW font, win::COLORREF color, PixelPoint centre,
            double angle, double stretch = 1);
  // The bitmap stretched onto `box` (left, top, right, bottom in pixels) and turned by `angle`
  // degrees anticlockwise about the box's centre, leaving the `transparent` colour out when it
  // is not win::CLR_INVALID.
  void Bitmap(win::HBITMAP bitmap, const PixelPath& box, win::COLORREF transparent,
              double angle = 0);
  // Clips what follows to the rectangle until Restore.
  int SaveAndClip(double left, double top, double right, double bottom);
  void Restore(int saved);

 private:
  void TurnedBitmap(const win::BitmapData& data, const PixelPath& box, win::COLORREF transparent,
                    double angle);

  win::HDC dc_;
  double pixelsPerPoint_;
  double scale_ = 1;
};

// The text's extent in pixels in `font`, as the toolkit measures it.
win::SIZE TextExtent(win::HDC dc, std::string_view text, const win::LOGFONTW& font);

// Path helpers.
double PathLength(const PixelPath& path);
// The point `distance` pixels along the path (clamped to its ends) and the direction there in
// degrees anticlockwise from the x axis.
PixelPoint PointAlong(const PixelPath& path, double distance, double* angle);
// The path moved `offset` pixels to its left (negative: right), each segment in parallel.
PixelPath OffsetPath(const PixelPath& path, double offset);
// A regular polygon of `sides` around `centre` with radius `radius`, starting at `angle`.
PixelPath RegularRing(PixelPoint centre, double radius, int sides, double angle = 0);
// The ring's part on the side of the line where x * nx + y * ny >= c.
PixelPath ClipRing(const PixelPath& ring, double nx, double ny, double c);
// Points turned by `angle` degrees anticlockwise about `centre` (pixels run down).
PixelPoint Turned(PixelPoint point, PixelPoint centre, double angle);
void PathBounds(const PixelPath& path, double* left, double* top, double* right, double* bottom);
bool InsideRing(const PixelPath& ring, PixelPoint point);
// The segments inside the ring of lines `spacing` pixels apart turned by `angle` degrees and
// moved `offset` pixels across, with each line's place across the ring (0 to 1).
struct RingSegment {
  PixelPoint from;
  PixelPoint to;
  double place = 0;
};
std::vector<RingSegment> RingLines(const PixelPath& ring, double spacing, double angle,
                                   double offset);

}  // namespace display
