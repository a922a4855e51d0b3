// The markers' drawing: each at every point of the shape (a point, or a line's or ring's
// vertices), moved by its offsets and turned by its angle.
#include <algorithm>
#include <cmath>

#include "SymbolPainting.h"
#include "win/Text.h"

namespace display {
namespace {

// The numbers are those held under "Style" and are compared with the integer read there, so their
// order is part of the data. 0 is the circle, which is also the default, and a number outside 0 to
// 4 is drawn as a circle too, because the circle is the last branch.
enum SimpleMarkerStyle { kCircle, kSquare, kCross, kX, kDiamond };

// A cross's bars: two lines through the centre, `angle` the first one's direction.
std::vector<PixelPath> CrossBars(PixelPoint centre, double half, double angle) {
  std::vector<PixelPath> bars;
  // With the centre at (10, 10), half 4 and angle 0, the first bar runs from (6, 10) to (14, 10)
  // and the second, a quarter turn on, along x = 10 from y 6 to 14.
  for (double turn : {0.0, 90.0}) {
    bars.push_back({Turned({centre.x - half, centre.y}, centre, angle + turn),
                    Turned({centre.x + half, centre.y}, centre, angle + turn)});
  }
  return bars;
}

void PaintSimpleMarkerAt(const Properties& values, SymbolCanvas& canvas, PixelPoint at) {
  const double size = canvas.Pixels(NumberIn(values, "Size"));
  const win::COLORREF color = ColorIn(values, "Color");
  // A marker without size draws nothing, not even its outline.
  if (size <= 0) return;
  const PixelPoint centre = MarkerCentre(values, canvas, at);
  const double angle = NumberIn(values, "Angle");
  const double half = size / 2;
  PixelPen outline;
  // The outline needs both the flag and a real colour. Either one missing turns it off for all
  // styles below.
  const bool outlined =
      FlagIn(values, "Outline") && ColorIn(values, "OutlineColor") != win::CLR_INVALID;
  if (outlined) {
    outline.color = ColorIn(values, "OutlineColor");
    outline.width = canvas.Pixels(NumberIn(values, "OutlineSize"));
    // Flat ends stop the wider line under a cross's bar at the bar's own ends, and the miter join
    // keeps the corners of squares and diamonds sharp.
    outline.style = win::PS_SOLID | win::PS_ENDCAP_FLAT | win::PS_JOIN_MITER;
  }
  const int32_t style = IntegerIn(values, "Style");
  if (style == kCross || style == kX) {
    PixelPen bar;
    bar.color = color;
    // An eighth of the size, but at least one pixel: size 24 gives bars 3 wide, size 4 gives 1
    // rather than a half.
    bar.width = std::max(1.0, size / 8);
    const auto bars = CrossBars(centre, half, angle + (style == kX ? 45.0 : 0.0));
    // Both bars' outlines go down before either bar's colour. Drawn bar by bar, the second outline
    // would cut across the first bar at the centre.
    for (const PixelPath& path : bars) {
      if (outlined) {
        PixelPen under = outline;
        under.width = bar.width + 2 * outline.width;
        canvas.Polyline(path, under);
      }
    }
    if (color != win::CLR_INVALID)
      for (const PixelPath& path : bars) canvas.Polyline(path, bar);
    return;
  }
  PixelPath ring;
  // The ring is given by the distance to its corners. A square of side 10 has half 5 and corners
  // 7.07 from the centre, and the extra 45 degrees lays its sides level at angle 0. A diamond
  // keeps the plain half, so its corners are what span the size.
  if (style == kSquare)
    ring = RegularRing(centre, half * std::sqrt(2.0), 4, angle + 45);
  else if (style == kDiamond)
    ring = RegularRing(centre, half, 4, angle);
  else
    ring = RegularRing(centre, half, std::clamp(static_cast<int>(size * 2), 12, 96), angle);
  canvas.Polygon(ring, color, outlined ? &outline : nullptr);
}

// The character of a code point as UTF-8; empty for none.
std::string CharacterText(int32_t index) {
  // Zero, numbers past the last code point and the surrogate range stand for no character by
  // themselves, so the caller gets an empty text and draws nothing.
  if (index <= 0 || index > 0x10FFFF || (index >= 0xD800 && index <= 0xDFFF)) return {};
  std::u16string text;
  if (index < 0x10000) {
    text.push_back(static_cast<char16_t>(index));
  } else {
    // Above 0xFFFF the code point needs a surrogate pair. For 0x1F600 the rest is 0xF600, its
    // upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    const int32_t rest = index - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (rest >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (rest & 0x3FF)));
  }
  return win::ToUtf8(text);
}

}  // namespace

HRESULT PaintSimpleMarker(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  for (const PixelPoint& at : MarkerPoints(shape)) PaintSimpleMarkerAt(values, canvas, at);
  return S_OK;
}

HRESULT PaintCharacterMarker(const Properties& values, SymbolCanvas& canvas,
                             const PixelShape& shape) {
  // The marker's size is the font's, its Y scale heightens the glyph and its X scale widens it.
  const double xScale = std::abs(NumberIn(values, "XScale", 1));
  // The scales count by their magnitude, so a negative one doesn't mirror the glyph.
  const double yScale = std::abs(NumberIn(values, "YScale", 1));
  // Unlike the other markers' sizes, this one isn't put through canvas.Pixels here; FontIn gets it
  // together with the canvas.
  const double size = NumberIn(values, "Size") * yScale;
  const std::string glyph = CharacterText(IntegerIn(values, "CharacterIndex"));
  const win::COLORREF color = ColorIn(values, "Color");
  // A Y scale of zero makes the size zero and ends here, which keeps the division by yScale below
  // from ever meeting a zero.
  if (size <= 0 || xScale <= 0 || glyph.empty() || color == win::CLR_INVALID) return S_OK;
  const win::LOGFONTW font = FontIn(values, "Font", canvas, size);
  for (const PixelPoint& at : MarkerPoints(shape))
    canvas.Text(glyph, font, color, MarkerCentre(values, canvas, at), NumberIn(values, "Angle"),
                xScale / yScale);
  return S_OK;
}

// Length runs along the angle and width across the base. With length 8, width 6 and angle 0 around
// (0, 0), the tip is at (4, 0) and the base corners at (-4, -3) and (-4, 3).
HRESULT PaintArrowMarker(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const double length = canvas.Pixels(NumberIn(values, "Length"));
  const double width = canvas.Pixels(NumberIn(values, "Width"));
  const win::COLORREF color = ColorIn(values, "Color");
  if (length <= 0 || width <= 0) return S_OK;
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint c = MarkerCentre(values, canvas, at);
    const double angle = NumberIn(values, "Angle");
    // The tip points along the angle; the arrow is centred on the point.
    canvas.Polygon({Turned({c.x + length / 2, c.y}, c, angle),
                    Turned({c.x - length / 2, c.y - width / 2}, c, angle),
                    Turned({c.x - length / 2, c.y + width / 2}, c, angle)},
                   color);
  }
  return S_OK;
}

HRESULT PaintPictureMarker(const Properties& values, SymbolCanvas& canvas,
                           const PixelShape& shape) {
  const double size = canvas.Pixels(NumberIn(values, "Size"));
  if (size <= 0) return S_OK;
  // Made once for all points, and it must outlive the loop: a recoloured bitmap belongs to it and
  // is deleted with it.
  const PictureInColors picture(values);
  // A picture 40 by 20 drawn at size 10 comes out 20 wide. Without picture data, or with a height
  // of zero, the box is a square.
  const win::BitmapData* data = picture.Data();
  // The size is the picture's height; its width keeps the picture's proportions.
  const double width =
      data && data->height > 0 ? size * data->width / static_cast<double>(data->height) : size;
  for (const PixelPoint& at : MarkerPoints(shape)) {
    const PixelPoint c = MarkerCentre(values, canvas, at);
    // The box is left unturned. Bitmap receives the angle along with it, whereas the frame's
    // corners are turned one by one below.
    const PixelPath box{{c.x - width / 2, c.y - size / 2}, {c.x + width / 2, c.y + size / 2}};
    if (data) {
      canvas.Bitmap(picture.Bitmap(), box, picture.Transparent(), NumberIn(values, "Angle"));
    } else {
      // No picture: its frame.
      PixelPen frame;
      // A colour of none becomes 0, black, so that a missing picture still shows its frame.
      frame.color = ColorIn(values, "Color") == win::CLR_INVALID ? 0 : ColorIn(values, "Color");
      const double angle = NumberIn(values, "Angle");
      canvas.Polygon({Turned(box[0], c, angle), Turned({box[1].x, box[0].y}, c, angle),
                      Turned(box[1], c, angle), Turned({box[0].x, box[1].y}, c, angle)},
                     win::CLR_INVALID, &frame);
    }
  }
  return S_OK;
}

}  // namespace display
