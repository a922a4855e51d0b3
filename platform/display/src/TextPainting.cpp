// The text symbol's drawing at a point: its background, shadow, halo and text, aligned to the
// point (0 left / top, 1 centre, 2 right / baseline, 3 full / bottom) and turned by its angle.
// Lines break at new lines, apart by the line height plus the leading (points); the character
// spacing (a percentage of the font size) goes between the characters of a line.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SymbolPainting.h"
#include "display/ClassIds.h"
#include "win/Text.h"

namespace display {
namespace {

enum HorizontalAlignment { kLeft, kCentre, kRight, kFull };
enum VerticalAlignment { kTop, kMiddle, kBaseline, kBottom };
// Text cases (1 is not offered).
enum TextCase { kAllCaps = 2, kSmallCaps = 3 };

// The ring with a wedge to `target` from its edge whose middle is nearest, as wide as a third
// of that edge (a balloon's pointer); the ring as it is where the target lies inside it.
PixelPath WithPointer(const PixelPath& ring, PixelPoint target) {
  if (ring.size() < 3 || InsideRing(ring, target)) return ring;
  size_t nearest = 0;
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i < ring.size(); ++i) {
    const PixelPoint& a = ring[i];
    const PixelPoint& b = ring[(i + 1) % ring.size()];
    const double d = std::hypot((a.x + b.x) / 2 - target.x, (a.y + b.y) / 2 - target.y);
    if (d < best) best = d, nearest = i;
  }
  PixelPath pointed;
  if (ring.size() <= 8) {
    // A box: the wedge's base is the middle third of the edge.
    for (size_t i = 0; i < ring.size(); ++i) {
      pointed.push_back(ring[i]);
      if (i != nearest) continue;
      const PixelPoint& a = ring[i];
      const PixelPoint& b = ring[(i + 1) % ring.size()];
      pointed.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
      pointed.push_back(target);
      pointed.push_back({a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
    }
    return pointed;
  }
  // An oval of many short edges: the base spans an eighth of it, the vertices between left out.
  const size_t spread = ring.size() / 16;
  const size_t from = (nearest + ring.size() - spread) % ring.size();
  for (size_t i = 0; i < ring.size(); ++i) {
    const size_t past = (i + ring.size() - from) % ring.size();
    if (past > 0 && past <= 2 * spread) continue;
    pointed.push_back(ring[i]);
    if (i == from) pointed.push_back(target);
  }
  return pointed;
}

// The leader from the frame's corner or edge middle nearest to `target`, where the target lies
// outside the frame by more than the callout's tolerance.
HRESULT PaintLeader(const Properties& values, SymbolCanvas& canvas, const PixelPath& frame,
                    PixelPoint target) {
  if (frame.size() < 3 || InsideRing(frame, target)) return S_OK;
  PixelPoint from = frame.front();
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i < frame.size(); ++i) {
    const PixelPoint& a = frame[i];
    const PixelPoint& b = frame[(i + 1) % frame.size()];
    for (const PixelPoint p : {a, PixelPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}}) {
      const double d = std::hypot(p.x - target.x, p.y - target.y);
      if (d < best) best = d, from = p;
    }
  }
  if (best <= canvas.Pixels(NumberIn(values, "LeaderTolerance"))) return S_OK;
  return PaintSymbol(ObjectIn(values, "LeaderLine").Get(), canvas,
                     {PixelShape::kLine, {from, target}});
}

// The background (a callout or a marker) behind the text's box (`box`: left, top, right, bottom
// unturned around `centre`); a callout's leader points at `target`.
HRESULT PaintBackground(IUnknown* background, SymbolCanvas& canvas, PixelPoint centre,
                        const double box[4], double angle, PixelPoint target) {
  com::ComPtr<IPropertyObject> object;
  if (!background ||
      FAILED(background->QueryInterface(IPropertyObject::kIid, object.ReleaseAndGetVoidAddress())))
    return S_OK;
  const Properties& values = object->Values();
  const double left = box[0] - canvas.Pixels(NumberIn(values, "LeftMargin"));
  const double top = box[1] - canvas.Pixels(NumberIn(values, "TopMargin"));
  const double right = box[2] + canvas.Pixels(NumberIn(values, "RightMargin"));
  const double bottom = box[3] + canvas.Pixels(NumberIn(values, "BottomMargin"));
  PixelPath frame;
  for (PixelPoint corner : {PixelPoint{left, top}, {right, top}, {right, bottom}, {left, bottom}})
    frame.push_back(Turned(corner, centre, angle));
  const CLSID& kind = object->ClassId();
  if (kind == kClsidMarkerTextBackground) {
    const com::ComPtr<IUnknown> marker = ObjectIn(values, "Symbol");
    com::ComPtr<IPropertyObject> markerObject;
    if (marker && FlagIn(values, "ScaleToFit") &&
        SUCCEEDED(marker->QueryInterface(IPropertyObject::kIid,
                                         markerObject.ReleaseAndGetVoidAddress()))) {
      // Scaled to the text: a marker of the box's larger side.
      Properties fitted = markerObject->Values();
      fitted.insert_or_assign(
          "Size", std::max(right - left, bottom - top) / std::max(canvas.Pixels(1), 1e-9));
      if (const Painter painter = PainterOf(markerObject->ClassId()))
        return painter(fitted, canvas, {PixelShape::kPoint, {centre}});
    }
    return PaintSymbol(marker.Get(), canvas, {PixelShape::kPoint, {centre}});
  }
  if (kind == kClsidBalloonCallout) {
    // Style 2 is an oval around the box.
    if (IntegerIn(values, "Style") == 2) {
      PixelPath oval;
      for (const PixelPoint& p : RegularRing({0, 0}, 1, 64))
        oval.push_back(Turned({centre.x + p.x * (right - left) / std::sqrt(2.0),
                               centre.y + p.y * (bottom - top) / std::sqrt(2.0)},
                              centre, angle));
      frame = oval;
    }
    const bool pointed = std::hypot(target.x - centre.x, target.y - centre.y) >
                         canvas.Pixels(NumberIn(values, "LeaderTolerance"));
    return PaintSymbol(ObjectIn(values, "Symbol").Get(), canvas,
                       {PixelShape::kRing, pointed ? WithPointer(frame, target) : frame});
  }
  if (kind == kClsidLineCallout) {
    if (HRESULT hr = PaintLeader(values, canvas, frame, target); FAILED(hr)) return hr;
    if (HRESULT hr =
            PaintSymbol(ObjectIn(values, "Border").Get(), canvas, {PixelShape::kRing, frame});
        FAILED(hr))
      return hr;
    // The accent bar runs down the box's left side.
    return PaintSymbol(ObjectIn(values, "AccentBar").Get(), canvas,
                       {PixelShape::kLine, {frame[0], frame[3]}});
  }
  if (kind == kClsidSimpleLineCallout) return PaintLeader(values, canvas, frame, target);
  return S_OK;
}

// The text as its case shows it: all caps and small caps as capitals.
std::string CasedText(const Properties& values) {
  const int32_t textCase = IntegerIn(values, "Case");
  return textCase == kAllCaps || textCase == kSmallCaps ? win::ToUpper(TextIn(values, "Text"))
                                                        : TextIn(values, "Text");
}

// The glyphs' colour: the text fill symbol's where it has one, else the symbol's own.
win::COLORREF GlyphColor(const Properties& values) {
  com::ComPtr<IPropertyObject> fill;
  const com::ComPtr<IUnknown> held = ObjectIn(values, "TextFillSymbol");
  if (held &&
      SUCCEEDED(held->QueryInterface(IPropertyObject::kIid, fill.ReleaseAndGetVoidAddress())) &&
      ColorIn(fill->Values(), "Color") != win::CLR_INVALID)
    return ColorIn(fill->Values(), "Color");
  return ColorIn(values, "Color");
}

// The text laid out unturned around its box's centre: each piece of text (a line, or a
// character of a spaced line) and its centre.
struct Piece {
  std::string text;
  PixelPoint centre;
};
struct Layout {
  std::vector<Piece> pieces;
  double width = 0;
  double height = 0;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

// The characters of a line (UTF-8: a character keeps its continuation bytes).
std::vector<std::string> Characters(const std::string& line) {
  std::vector<std::string> characters;
  for (char c : line) {
    if (characters.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80)
      characters.emplace_back();
    characters.back() += c;
  }
  return characters;
}

Layout LaidOut(const std::string& text, const win::LOGFONTW& font, win::HDC dc, double spacing,
               double leading, int alignment) {
  struct Line {
    std::vector<std::string> pieces;
    std::vector<double> widths;
    double width = 0;
  };
  std::vector<Line> lines;
  const double lineHeight = TextExtent(dc, "X", font).cy;
  Layout layout;
  for (const std::string& shownLine : Lines(text)) {
    Line line;
    // Unspaced, a line is drawn whole so the font's own spacing holds.
    line.pieces = spacing == 0 ? std::vector<std::string>{shownLine} : Characters(shownLine);
    for (const std::string& piece : line.pieces) {
      line.widths.push_back(TextExtent(dc, piece, font).cx);
      line.width += line.widths.back();
    }
    if (line.pieces.size() > 1) line.width += spacing * (line.pieces.size() - 1);
    layout.width = std::max(layout.width, line.width);
    lines.push_back(std::move(line));
  }
  const double pitch = lineHeight + leading;
  layout.height = lineHeight + pitch * (lines.size() - 1);
  for (size_t row = 0; row < lines.size(); ++row) {
    const Line& line = lines[row];
    double x = -layout.width / 2;
    if (alignment == kCentre) x = -line.width / 2;
    if (alignment == kRight) x = layout.width / 2 - line.width;
    const double y = -layout.height / 2 + lineHeight / 2 + pitch * row;
    for (size_t i = 0; i < line.pieces.size(); ++i) {
      if (!line.pieces[i].empty())
        layout.pieces.push_back({line.pieces[i], {x + line.widths[i] / 2, y}});
      x += line.widths[i] + spacing;
    }
  }
  return layout;
}

// The laid out text drawn around `centre`, turned by `angle`.
void DrawLayout(const Layout& layout, SymbolCanvas& canvas, const win::LOGFONTW& font,
                win::COLORREF color, PixelPoint centre, double angle) {
  for (const Piece& piece : layout.pieces)
    canvas.Text(piece.text, font, color,
                Turned({centre.x + piece.centre.x, centre.y + piece.centre.y}, centre, angle),
                angle);
}

}  // namespace

HRESULT PaintText(const Properties& values, SymbolCanvas& canvas, const PixelShape& shape) {
  const std::string shown = CasedText(values);
  const double size = NumberIn(values, "Size");
  if (shape.kind != PixelShape::kPoint || shape.points.empty() || shown.empty() || size <= 0)
    return S_OK;
  const win::LOGFONTW font = FontIn(values, "Font", canvas, size);
  const int32_t alignment = IntegerIn(values, "HorizontalAlignment");
  const Layout layout = LaidOut(shown, font, canvas.Dc(),
                                canvas.Pixels(size) * NumberIn(values, "CharacterSpacing") / 100.0,
                                canvas.Pixels(NumberIn(values, "Leading")), alignment);
  const double angle = NumberIn(values, "Angle");
  const PixelPoint anchor = MarkerCentre(values, canvas, shape.points.front());
  // The box's centre from the anchor, unturned.
  double dx = 0, dy = 0;
  switch (alignment) {
    case kLeft:
    case kFull:
      dx = layout.width / 2.0;
      break;
    case kRight:
      dx = -layout.width / 2.0;
      break;
    default:
      break;
  }
  switch (IntegerIn(values, "VerticalAlignment")) {
    case kTop:
      dy = layout.height / 2.0;
      break;
    case kBaseline:
    case kBottom:
      dy = -layout.height / 2.0;
      break;
    default:
      break;
  }
  const PixelPoint centre = Turned({anchor.x + dx, anchor.y + dy}, anchor, angle);
  const double box[4] = {centre.x - layout.width / 2.0, centre.y - layout.height / 2.0,
                         centre.x + layout.width / 2.0, centre.y + layout.height / 2.0};
  // A callout points at the place the text is for (a sample's second point: a place beside it).
  const PixelPoint target = shape.points.size() > 1 ? shape.points[1] : shape.points.front();
  if (HRESULT hr =
          PaintBackground(ObjectIn(values, "Background").Get(), canvas, centre, box, angle, target);
      FAILED(hr))
    return hr;
  const double shadowX = canvas.Pixels(NumberIn(values, "ShadowXOffset"));
  const double shadowY = canvas.Pixels(NumberIn(values, "ShadowYOffset"));
  const win::COLORREF shadow = ColorIn(values, "ShadowColor");
  if ((shadowX != 0 || shadowY != 0) && shadow != win::CLR_INVALID)
    DrawLayout(layout, canvas, font, shadow, {centre.x + shadowX, centre.y - shadowY}, angle);
  if (IntegerIn(values, "MaskStyle") == 1) {
    // A halo: the text in the mask's colour (white without a mask symbol) all round it.
    const double halo = std::clamp(canvas.Pixels(NumberIn(values, "MaskSize")), 0.0, 64.0);
    win::COLORREF color = win::RGB(255, 255, 255);
    com::ComPtr<IPropertyObject> mask;
    if (const com::ComPtr<IUnknown> held = ObjectIn(values, "MaskSymbol");
        held &&
        SUCCEEDED(held->QueryInterface(IPropertyObject::kIid, mask.ReleaseAndGetVoidAddress())) &&
        ColorIn(mask->Values(), "Color") != win::CLR_INVALID)
      color = ColorIn(mask->Values(), "Color");
    if (halo > 0)
      for (const PixelPoint& around : RegularRing(centre, halo, 8))
        DrawLayout(layout, canvas, font, color, around, angle);
  }
  const win::COLORREF color = GlyphColor(values);
  if (color != win::CLR_INVALID) DrawLayout(layout, canvas, font, color, centre, angle);
  return S_OK;
}

}  // namespace display
