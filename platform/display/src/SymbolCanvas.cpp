/*
 * Draws shapes given in double pixels through the toolkit's integer drawing calls, and holds the
 * plane geometry for offsetting, clipping, turning and hatching them. The drawing methods round
 * their points with CanvasPoint, make a pen, brush, font or source context, select it, draw,
 * select the old object back and only then delete their own. The device context is shared with the
 * caller, so its selections, text colour and clip have to be left as they were found. Pixel y runs
 * down while most angles here are anticlockwise, which is why the helpers negate sines and dy.
 */
#include "SymbolCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace display {
namespace {

// Beyond this the toolkit's integer pixels would overflow; nothing is drawn so far out.
constexpr double kFarthestPixel = 1 << 20;

// The clamp comes before the rounding, because a double outside the integer's range has no defined
// result once converted.
win::POINT CanvasPoint(PixelPoint point) {
  return {
      static_cast<win::LONG>(std::lround(std::clamp(point.x, -kFarthestPixel, kFarthestPixel))),
      static_cast<win::LONG>(std::lround(std::clamp(point.y, -kFarthestPixel, kFarthestPixel)))};
}

std::vector<win::POINT> CanvasPoints(const PixelPath& path) {
  std::vector<win::POINT> points;
  points.reserve(path.size());
  for (const PixelPoint& p : path) points.push_back(CanvasPoint(p));
  return points;
}

// A width of 0.3 gives 1, so that a thin line still shows.
int PenWidth(double width) {
  return static_cast<int>(std::lround(std::clamp(width, 1.0, kFarthestPixel)));
}

// The caller owns the pen and deletes it. A dash length may round to 0, unlike the pen's width,
// which is at least 1.
win::HPEN MakePen(const PixelPen& pen) {
  std::vector<win::DWORD> dashes;
  for (double length : pen.dashes)
    dashes.push_back(static_cast<win::DWORD>(std::lround(std::clamp(length, 0.0, kFarthestPixel))));
  return win::ExtCreatePen(win::PS_GEOMETRIC | pen.style, PenWidth(pen.width), pen.color,
                           std::move(dashes));
}

constexpr double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

// A point is 1/72 inch, so a device of 96 pixels per inch gives 96 / 72 = 1.33 pixels per point.
// The lower limit of 1 keeps the factor positive when the device reports no resolution.
SymbolCanvas::SymbolCanvas(win::HDC dc)
    : dc_(dc), pixelsPerPoint_(std::max(win::GetDeviceCaps(dc, win::LOGPIXELSY), 1) / 72.0) {}

void SymbolCanvas::Polygon(const PixelPath& ring, win::COLORREF fill, const PixelPen* edge) {
  if (ring.size() < 3) return;
  // Without an edge a null pen is selected, as the fill would otherwise be outlined with whatever
  // pen the device context holds.
  const win::HPEN pen =
      edge ? MakePen(*edge) : win::ExtCreatePen(win::PS_GEOMETRIC | win::PS_NULL, 1, 0);
  // A brush of 0 means no fill from here on: it is neither selected, restored nor deleted.
  const win::HBRUSH brush = fill == win::CLR_INVALID ? 0 : win::CreateSolidBrush(fill);
  const win::HGDIOBJ oldPen = win::SelectObject(dc_, pen);
  // No brush selected draws no fill: a null brush is one that names nothing.
  const win::HGDIOBJ oldBrush = brush ? win::SelectObject(dc_, brush) : 0;
  const std::vector<win::POINT> points = CanvasPoints(ring);
  if (!brush) {
    // The toolkit fills with the selected brush; a hollow ring is drawn as a closed line.
    std::vector<win::POINT> closed = points;
    closed.push_back(points.front());
    if (edge) win::Polyline(dc_, closed.data(), static_cast<int>(closed.size()));
  } else {
    win::Polygon(dc_, points.data(), static_cast<int>(points.size()));
  }
  // The old objects go back first, since a pen or brush must not be deleted while it is selected.
  win::SelectObject(dc_, oldPen);
  if (brush) win::SelectObject(dc_, oldBrush);
  win::DeleteObject(pen);
  if (brush) win::DeleteObject(brush);
}

void SymbolCanvas::Polyline(const PixelPath& path, const PixelPen& pen) {
  if (path.size() < 2) return;
  const win::HPEN made = MakePen(pen);
  const win::HGDIOBJ old = win::SelectObject(dc_, made);
  const std::vector<win::POINT> points = CanvasPoints(path);
  win::Polyline(dc_, points.data(), static_cast<int>(points.size()));
  win::SelectObject(dc_, old);
  win::DeleteObject(made);
}

// Selects the font only for the measurement and puts the old one back, so it can be called in the
// middle of other drawing.
win::SIZE TextExtent(win::HDC dc, std::string_view text, const win::LOGFONTW& font) {
  const win::HFONT made = win::CreateFontIndirect(font);
  const win::HGDIOBJ old = win::SelectObject(dc, made);
  const win::SIZE extent = win::GetTextExtent(dc, text);
  win::SelectObject(dc, old);
  win::DeleteObject(made);
  return extent;
}

void SymbolCanvas::Text(std::string_view text, win::LOGFONTW font, win::COLORREF color,
                        PixelPoint centre, double angle, double stretch) {
  if (text.empty() || stretch <= 0) return;
  // A negative height asks for the character height, not the cell height. The lower limit of 1
  // matters because a height of 0 would let the font mapper choose a default size.
  font.lfHeight =
      -std::clamp<win::LONG>(std::abs(font.lfHeight), 1, static_cast<win::LONG>(kFarthestPixel));
  // The font takes tenths of a degree: 45 becomes 450, and 370 is first reduced to 10 and becomes
  // 100.
  font.lfEscapement = static_cast<win::LONG>(std::lround(std::fmod(angle, 360.0) * 10));
  font.lfOrientation = font.lfEscapement;
  if (stretch != 1) {
    // The font is measured at its own width, with "x" standing for the average glyph, before
    // lfWidth is changed; lfWidth then holds the stretched average in whole pixels.
    const win::LONG own = TextExtent(dc_, "x", font).cx;
    font.lfWidth = std::clamp<win::LONG>(std::lround(own * stretch), 1,
                                         static_cast<win::LONG>(kFarthestPixel));
    // The factor is taken again from the rounded width, so that the box below matches the glyphs:
    // 7 pixels stretched by 1.5 round to 11, which is a factor of 1.57.
    stretch = own > 0 ? font.lfWidth / static_cast<double>(own) : 1;
  }
  const win::HFONT made = win::CreateFontIndirect(font);
  const win::HGDIOBJ old = win::SelectObject(dc_, made);
  // The text's box as the toolkit measures it, widened as the glyphs are, centred; the replay
  // centres the glyphs in it.
  win::SIZE extent = win::GetTextExtent(dc_, text);
  extent.cx = static_cast<win::LONG>(std::lround(extent.cx * stretch));
  const win::POINT at = CanvasPoint(centre);
  // The far sides are the near sides plus the full extent, so an odd size loses no pixel: a width
  // of 5 centred on 10 runs from 8 to 13.
  const win::RECT box{at.x - extent.cx / 2, at.y - extent.cy / 2, at.x - extent.cx / 2 + extent.cx,
                      at.y - extent.cy / 2 + extent.cy};
  const win::COLORREF oldColor = win::SetTextColor(dc_, color);
  const int oldMode = win::SetBkMode(dc_, win::TRANSPARENT);
  // Glyphs wider than the toolkit's measure are not cut at the box.
  win::DrawText(dc_, text, box,
                win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOCLIP);
  win::SetBkMode(dc_, oldMode);
  win::SetTextColor(dc_, oldColor);
  win::SelectObject(dc_, old);
  win::DeleteObject(made);
}

// Full turns count as upright and are stretched directly; other angles go to TurnedBitmap. A
// missing or empty bitmap, or a box that rounds to no width or height, draws nothing.
void SymbolCanvas::Bitmap(win::HBITMAP bitmap, const PixelPath& box, win::COLORREF transparent,
                          double angle) {
  const win::BitmapData* data = win::GetBitmapData(bitmap);
  if (!data || box.size() < 2 || data->width <= 0 || data->height <= 0) return;
  if (std::fmod(angle, 360.0) != 0) return TurnedBitmap(*data, box, transparent, angle);
  const win::POINT topLeft = CanvasPoint(box[0]);
  const win::POINT bottomRight = CanvasPoint(box[1]);
  const int width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
  if (width <= 0 || height <= 0) return;
  const win::HDC source = win::CreateCompatibleDC(dc_);
  const win::HGDIOBJ old = win::SelectObject(source, bitmap);
  if (transparent == win::CLR_INVALID)
    win::StretchBlt(dc_, topLeft.x, topLeft.y, width, height, source, 0, 0, data->width,
                    data->height, win::SRCCOPY);
  else
    win::TransparentBlt(dc_, topLeft.x, topLeft.y, width, height, source, 0, 0, data->width,
                        data->height, transparent);
  // The bitmap belongs to the caller, so it is taken out of the temporary context before that is
  // deleted, and is not deleted itself.
  win::SelectObject(source, old);
  win::DeleteDC(source);
}

// The toolkit blits upright only: the picture is turned into a bitmap of the turned box's
// bounds at the device's pixels, its corners in a colour the blit leaves out.
void SymbolCanvas::TurnedBitmap(const win::BitmapData& data, const PixelPath& box,
                                win::COLORREF transparent, double angle) {
  const double boxWidth = box[1].x - box[0].x, boxHeight = box[1].y - box[0].y;
  // Written as a negation so that a NaN size returns too; the divisions by the box's size below
  // rely on this check.
  if (!(boxWidth >= 1 && boxHeight >= 1)) return;
  const PixelPoint centre{(box[0].x + box[1].x) / 2, (box[0].y + box[1].y) / 2};
  const PixelPath corners{
      Turned(box[0], centre, angle), Turned({box[1].x, box[0].y}, centre, angle),
      Turned(box[1], centre, angle), Turned({box[0].x, box[1].y}, centre, angle)};
  double left, top, right, bottom;
  PathBounds(corners, &left, &top, &right, &bottom);
  // Rounding outward to whole pixels keeps the turned corners inside the bounds.
  const win::POINT from = CanvasPoint({std::floor(left), std::floor(top)});
  const win::POINT to = CanvasPoint({std::ceil(right), std::ceil(bottom)});
  const win::LONG width = to.x - from.x, height = to.y - from.y;
  // A picture turned larger than this would be mostly outside any device context.
  if (width <= 0 || height <= 0 || static_cast<double>(width) * height > (1 << 22)) return;
  // Left out: the transparent colour, else a colour the picture does not hold.
  win::COLORREF key = transparent;
  if (key == win::CLR_INVALID) {
    // The sorted copy allows a binary search for each candidate. The search starts at magenta and
    // counts down, so a picture that holds RGB(255, 0, 255) is next tried with RGB(254, 0, 255).
    std::vector<win::COLORREF> held = data.pixels;
    std::sort(held.begin(), held.end());
    key = win::RGB(255, 0, 255);
    while (std::binary_search(held.begin(), held.end(), key)) --key;
  }
  win::BitmapData turned;
  turned.width = width;
  turned.height = height;
  turned.dibSection = true;
  // Everything starts in the key colour; pixels that the picture does not reach keep it and are
  // left out by the blit.
  turned.pixels.assign(static_cast<size_t>(width) * height, key);
  // Goes over the target's pixels and looks each one up in the picture. Going from the picture to
  // the target instead would leave holes where two source pixels round to the same place.
  for (win::LONG y = 0; y < height; ++y) {
    for (win::LONG x = 0; x < width; ++x) {
      // Each pixel's centre turned back onto the upright picture.
      const PixelPoint back = Turned({from.x + x + 0.5, from.y + y + 0.5}, centre, -angle);
      // The place in the upright box as fractions: with a box 40 wide, 10 pixels from its left is
      // u = 0.25, which is column 2 of a picture 8 pixels wide.
      const double u = (back.x - box[0].x) / boxWidth, v = (back.y - box[0].y) / boxHeight;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      const auto column = std::min<size_t>(static_cast<size_t>(u * data.width), data.width - 1);
      const auto row = std::min<size_t>(static_cast<size_t>(v * data.height), data.height - 1);
      // Rows follow one another without padding; an index past the end of a short pixel list reads
      // as white.
      const size_t at = row * data.width + column;
      turned.pixels[static_cast<size_t>(y) * width + x] =
          at < data.pixels.size() ? data.pixels[at] : win::RGB(255, 255, 255);
    }
  }
  const win::HBITMAP bitmap = win::CreateDIBSection(turned);
  const win::HDC source = win::CreateCompatibleDC(dc_);
  const win::HGDIOBJ old = win::SelectObject(source, bitmap);
  win::TransparentBlt(dc_, from.x, from.y, width, height, source, 0, 0, width, height, key);
  win::SelectObject(source, old);
  win::DeleteDC(source);
  win::DeleteObject(bitmap);
}

// Returns the saved state's number for Restore. The rectangle is widened to whole pixels and can
// only narrow a clip that is already set, so nested calls must be restored in reverse order.
int SymbolCanvas::SaveAndClip(double left, double top, double right, double bottom) {
  const int saved = win::SaveDC(dc_);
  const win::POINT from = CanvasPoint({std::floor(left), std::floor(top)});
  const win::POINT to = CanvasPoint({std::ceil(right), std::ceil(bottom)});
  win::IntersectClipRect(dc_, from.x, from.y, to.x, to.y);
  return saved;
}

void SymbolCanvas::Restore(int saved) {
  win::RestoreDC(dc_, saved);
}

double PathLength(const PixelPath& path) {
  double length = 0;
  for (size_t i = 1; i < path.size(); ++i)
    length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
  return length;
}

// Walks the segments, taking each length off the distance. Along (0,0), (10,0), (10,10) a distance
// of 12 leaves 2 for the second segment: the point is (10,2) and the angle -90, down the screen.
PixelPoint PointAlong(const PixelPath& path, double distance, double* angle) {
  *angle = 0;
  if (path.empty()) return {};
  for (size_t i = 1; i < path.size(); ++i) {
    const double dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
    const double length = std::hypot(dx, dy);
    // A repeated point has no direction and would divide by zero below.
    if (length == 0) continue;
    *angle = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    if (distance <= length || i + 1 == path.size()) {
      const double t = std::clamp(distance / length, 0.0, 1.0);
      return {path[i - 1].x + dx * t, path[i - 1].y + dy * t};
    }
    distance -= length;
  }
  return path.front();
}

// Moves each vertex along a unit normal and keeps the number of vertices. The ends use the normal
// of their only segment, inner vertices a joint one.
PixelPath OffsetPath(const PixelPath& path, double offset) {
  if (offset == 0 || path.size() < 2) return path;
  // The left of a segment going right is up the screen.
  auto normal = [&](size_t i) {
    const double dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
    const double length = std::hypot(dx, dy);
    return length == 0 ? PixelPoint{} : PixelPoint{dy / length, -dx / length};
  };
  PixelPath moved;
  for (size_t i = 0; i < path.size(); ++i) {
    PixelPoint n = i + 1 < path.size() ? normal(i) : normal(i - 1);
    if (i > 0 && i + 1 < path.size()) {
      // At a bend the two segments' normals meet: their mean, lengthened to keep the distance.
      const PixelPoint before = normal(i - 1);
      // Dividing the sum by its projection on one normal puts the vertex where the two moved
      // segments meet. Going right and then down at (10,0), the normals (0,-1) and (1,0) give
      // (1,-1), so an offset of 2 moves the corner to (12,-2).
      PixelPoint mean{before.x + n.x, before.y + n.y};
      const double dot = mean.x * n.x + mean.y * n.y;
      // When the path nearly doubles back the projection nears 0 and the corner would shoot far
      // out; the next segment's own normal is kept then.
      if (dot > 0.1) n = {mean.x / dot, mean.y / dot};
    }
    moved.push_back({path[i].x + n.x * offset, path[i].y + n.y * offset});
  }
  return moved;
}

// The vertices run anticlockwise on the screen and the first is not repeated at the end. Four
// sides at angle 0 give the right, top, left and bottom points; no sides give an empty ring.
PixelPath RegularRing(PixelPoint centre, double radius, int sides, double angle) {
  PixelPath ring;
  for (int i = 0; i < sides; ++i) {
    const double a = Radians(angle + 360.0 * i / sides);
    ring.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
  }
  return ring;
}

// Goes round the edges once, keeping the vertices on the wanted side and adding a point where an
// edge crosses the line. A ring wholly on the other side comes back empty.
PixelPath ClipRing(const PixelPath& ring, double nx, double ny, double c) {
  PixelPath clipped;
  for (size_t i = 0; i < ring.size(); ++i) {
    const PixelPoint& a = ring[i];
    const PixelPoint& b = ring[(i + 1) % ring.size()];
    const double da = a.x * nx + a.y * ny - c, db = b.x * nx + b.y * ny - c;
    if (da >= 0) clipped.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The signed distances give the crossing: from x = 0 to x = 10 with the limit at 4 they are
      // -4 and 6, so t is 0.4. As their signs differ, the divisor is not 0.
      const double t = da / (da - db);
      clipped.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return clipped;
}

// A point 10 to the right of the centre turned by 90 lands 10 above it, at a smaller y. The
// negative angle undoes the turn, which TurnedBitmap uses to find source pixels.
PixelPoint Turned(PixelPoint point, PixelPoint centre, double angle) {
  const double a = Radians(angle), c = std::cos(a), s = std::sin(a);
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  return {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
}

void PathBounds(const PixelPath& path, double* left, double* top, double* right, double* bottom) {
  *left = *top = *right = *bottom = 0;
  // An empty path leaves all four bounds at 0.
  if (path.empty()) return;
  *left = *right = path.front().x;
  *top = *bottom = path.front().y;
  for (const PixelPoint& p : path) {
    *left = std::min(*left, p.x);
    *right = std::max(*right, p.x);
    *top = std::min(*top, p.y);
    *bottom = std::max(*bottom, p.y);
  }
}

// Counts the edges crossed by a ray going right from the point; an odd count is inside. Comparing
// one end with > and the other alike counts a vertex at the ray's height consistently and passes
// over level edges, which would divide by zero.
bool InsideRing(const PixelPath& ring, PixelPoint point) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const PixelPoint& a = ring[i];
    const PixelPoint& b = ring[j];
    if ((a.y > point.y) != (b.y > point.y) &&
        point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Turns the ring so that the lines become level, cuts it at each line's y and turns the pieces
// back. A positive angle makes the lines run down to the right on the screen.
std::vector<RingSegment> RingLines(const PixelPath& ring, double spacing, double angle,
                                   double offset) {
  std::vector<RingSegment> segments;
  if (ring.size() < 3) return segments;
  // The ring turned by -angle about its first vertex, so that the lines run along x.
  const double c = std::cos(Radians(angle)), s = std::sin(Radians(angle));
  const double ox = ring.front().x, oy = ring.front().y;
  PixelPath turned;
  for (const PixelPoint& p : ring) {
    const double dx = p.x - ox, dy = p.y - oy;
    turned.push_back({dx * c + dy * s, -dx * s + dy * c});
  }
  double top = turned.front().y, bottom = top;
  for (const PixelPoint& p : turned) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const double step = std::max(spacing, 1.0);
  // Limits the number of lines that a huge ring could ask for; beyond it none are returned.
  if ((bottom - top) / step > kFarthestPixel) return segments;
  // The double remainder brings a negative offset into the range from 0 up to one step: -3 with a
  // step of 10 gives 7.
  const double first = top + std::fmod(std::fmod(offset, step) + step, step);
  std::vector<double> crossings;
  for (double y = first; y < bottom; y += step) {
    crossings.clear();
    for (size_t i = 0; i < turned.size(); ++i) {
      const PixelPoint& a = turned[i];
      const PixelPoint& b = turned[(i + 1) % turned.size()];
      // One end counts as above when it lies on the line, the other by the same test, so a closed
      // ring has an even number of crossings and level edges none.
      if ((a.y <= y) != (b.y <= y))
        crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    const double place = bottom > top ? (y - top) / (bottom - top) : 0.0;
    auto back = [&](double x) { return PixelPoint{ox + x * c - y * s, oy + x * s + y * c}; };
    // Sorted crossings enter and leave the ring in turn: 0, 4, 6 and 10 give the pieces 0 to 4 and
    // 6 to 10, with the gap of a notch between them.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      segments.push_back({back(crossings[i]), back(crossings[i + 1]), place});
  }
  return segments;
}

}  // namespace display
