/*
 * Draws a small preview of an item into a device context from the effects its owner has set.
 * DrawPreview splits the rectangle into a shape part and a caption part, then draws a line for
 * links, the symbol when one is given, or else a square with its fill. Effects are read through
 * EffectOf and turned into numbers, colours or codes, with a default for what is unset or
 * unusable. GDI objects made here are deselected before they are deleted, so the context gets its
 * earlier objects back.
 */
#include "PreviewDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "com/Variant.h"
#include "schematic/TypeInterfaces.h"
#include "win/Text.h"

namespace schematic {
namespace {

// Hatch lines this many pixels apart, as the desktop's hatch brushes draw them.
constexpr int kHatchSpacing = 6;
// An OLE colour with this bit names a system colour by its low byte.
constexpr uint32_t kSystemColorBit = 0x80000000u;

std::optional<double> NumberEffect(IEffectOwner* owner, LONG code) {
  const std::optional<com::Variant> value = EffectOf(owner, code);
  com::Variant number;
  // The conversion also accepts numbers stored as text or as other numeric types; what cannot be
  // converted counts as unset.
  if (!value || FAILED(VariantChangeType(&number, &*value, 0, VT_R8))) return std::nullopt;
  const double read = com::ToDouble(number);
  return std::isfinite(read) ? std::optional<double>(read) : std::nullopt;
}

win::COLORREF ColorEffect(IEffectOwner* owner, LONG code, win::COLORREF fallback) {
  const std::optional<double> value = NumberEffect(owner, code);
  // The range spans signed and unsigned 32-bit values, because a colour with the top bit set may
  // be stored as a negative number.
  if (!value || *value < INT32_MIN || *value > UINT32_MAX) return fallback;
  // Goes through int64_t because converting a negative double straight to an unsigned type is
  // undefined. For example, -2147483633 becomes 0x8000000F, which is system colour 15.
  const auto color = static_cast<uint32_t>(static_cast<int64_t>(*value));
  return color & kSystemColorBit ? win::GetSysColor(static_cast<int>(color & 0xFF))
                                 : color & 0xFFFFFF;
}

LONG CodeEffect(IEffectOwner* owner, LONG code, LONG fallback) {
  const std::optional<double> value = NumberEffect(owner, code);
  // The bound keeps the rounded number within a 32-bit LONG. A stored 2.6 gives 3, and 5e9 gives
  // the fallback.
  return value && std::abs(*value) < 1e9 ? static_cast<LONG>(std::lround(*value)) : fallback;
}

// The line's pen: its colour, width (pixels, at least 1) and style (1 solid, 2 dashed, 3
// dotted, 4 dash-dot, 5 dash-dot-dot), the dashes in multiples of the width.
win::HPEN LinePen(IEffectOwner* owner) {
  // An unset width gives 1, a width of 0.3 rounds to 0 and is raised to 1, and 200 is cut to 64.
  const int width = static_cast<int>(
      std::clamp(std::lround(NumberEffect(owner, kEffectLineWidth).value_or(1)), 1L, 64L));
  const win::COLORREF color = ColorEffect(owner, kEffectLineColor, win::RGB(0, 0, 0));
  const auto w = static_cast<win::DWORD>(width);
  std::vector<win::DWORD> dashes;
  // Lengths alternate between dash and gap. At width 2 the dashed style gives 12 pixels drawn and
  // 6 left out; an unknown style leaves the list empty and the line solid.
  switch (CodeEffect(owner, kEffectLineStyle, 1)) {
    case 2:
      dashes = {6 * w, 3 * w};
      break;
    case 3:
      dashes = {w, 2 * w};
      break;
    case 4:
      dashes = {6 * w, 2 * w, w, 2 * w};
      break;
    case 5:
      dashes = {6 * w, 2 * w, w, 2 * w, w, 2 * w};
      break;
    default:
      break;
  }
  // Flat caps keep the dashes at their stated length; round or square caps would run into the
  // gaps. The user style is chosen just when there are dashes to pass.
  const int style = win::PS_GEOMETRIC | win::PS_ENDCAP_FLAT | win::PS_JOIN_MITER |
                    (dashes.empty() ? win::PS_SOLID : win::PS_USERSTYLE);
  return win::ExtCreatePen(style, width, color, std::move(dashes));
}

// Lines across the box in the hatch's direction, kept inside it by the clip.
void DrawHatch(win::HDC dc, const win::RECT& box, LONG hatch, win::COLORREF color) {
  const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
  const win::HGDIOBJ old = win::SelectObject(dc, pen);
  // Saved after the pen is selected, so RestoreDC takes back the clip and leaves the pen in place
  // for the explicit deselection below.
  const int saved = win::SaveDC(dc);
  win::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  const int width = box.right - box.left, height = box.bottom - box.top;
  auto line = [&](int x1, int y1, int x2, int y2) {
    const win::POINT points[] = {{x1, y1}, {x2, y2}};
    win::Polyline(dc, points, 2);
  };
  if (hatch == kHatchHorizontal) {
    // Starting half a spacing in keeps the first line off the border: a box from 10 to 30 gets
    // lines at 13, 19 and 25.
    for (int y = box.top + kHatchSpacing / 2; y < box.bottom; y += kHatchSpacing)
      line(box.left, y, box.right, y);
  } else if (hatch == kHatchVertical) {
    for (int x = box.left + kHatchSpacing / 2; x < box.right; x += kHatchSpacing)
      line(x, box.top, x, box.bottom);
  } else {
    // 45 degrees rises to the right; 135 falls to the right.
    for (int d = -height; d < width + height; d += kHatchSpacing) {
      // Each line runs as far across as the box is high, so starts begin at -height to reach the
      // left corner. In a box 20 by 20, the line at d = -20 ends on the left edge, and what lies
      // outside is clipped. Codes other than the three tested draw rising lines.
      if (hatch == kHatch135)
        line(box.left + d, box.top, box.left + d + height, box.bottom);
      else
        line(box.left + d, box.bottom, box.left + d + height, box.top);
    }
  }
  win::RestoreDC(dc, saved);
  win::SelectObject(dc, old);
  win::DeleteObject(pen);
}

void DrawCaption(win::HDC dc, const win::RECT& box, IEffectOwner* owner,
                 const std::string& caption) {
  if (caption.empty()) return;
  win::LOGFONTW font;
  const double points = std::clamp(NumberEffect(owner, kEffectTextSize).value_or(8), 1.0, 72.0);
  // A negative height asks GDI for the character height without internal leading. 8 points at 96
  // dots per inch is 10.67, so the height is -11.
  font.lfHeight = -static_cast<LONG>(
      std::lround(points * std::max(win::GetDeviceCaps(dc, win::LOGPIXELSY), 1) / 72.0));
  // Stays in use when the font effect is unset, is not convertible to text or is empty.
  std::u16string face = u"Arial";
  if (const std::optional<com::Variant> named = EffectOf(owner, kEffectTextFont)) {
    com::Variant text;
    if (SUCCEEDED(VariantChangeType(&text, &*named, 0, VT_BSTR)) && !com::ToText(text).empty())
      face = win::ToUtf16(com::ToText(text));
  }
  // Cuts long names to leave the last place of the fixed array for the terminating zero.
  face.resize(std::min<size_t>(face.size(), win::LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), font.lfFaceName);
  const win::HFONT made = win::CreateFontIndirect(font);
  const win::HGDIOBJ old = win::SelectObject(dc, made);
  const win::COLORREF oldColor =
      win::SetTextColor(dc, ColorEffect(owner, kEffectTextColor, win::RGB(0, 0, 0)));
  const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
  win::DrawText(dc, caption, box, win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE);
  // Mode, colour and font go back to what the caller had; the font must be out of the context
  // before it is deleted.
  win::SetBkMode(dc, oldMode);
  win::SetTextColor(dc, oldColor);
  win::SelectObject(dc, old);
  win::DeleteObject(made);
}

}  // namespace

std::optional<com::Variant> EffectOf(IEffectOwner* owner, LONG code) {
  VARIANT_BOOL set = VARIANT_FALSE;
  com::Variant value;
  // A null owner, an unset effect and a failing call look the same to callers, so their defaults
  // cover all three. IsEffectSet is asked first, so a value that GetEffect may report for an unset
  // effect is not taken as set.
  if (!owner || FAILED(owner->IsEffectSet(code, &set)) || set == VARIANT_FALSE ||
      FAILED(owner->GetEffect(code, &value)))
    return std::nullopt;
  return value;
}

void DrawPreview(win::HDC dc, const win::RECT& rect, IEffectOwner* owner, LONG kind,
                 const std::string& caption, ISymbol* symbol) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 4 || height <= 4) return;
  // The shape in the upper part, the caption in the lower quarter.
  const int captionHeight = caption.empty() ? 0 : std::max(12, height / 4);
  // The largest square that fits, less 4 pixels on each side. A rectangle of 100 by 80 with a
  // caption has 20 for the caption and min(100, 60) - 8 = 52 for the square. In a low rectangle
  // this can be negative, hence the tests for room > 0 below.
  const int room = std::min(width, height - captionHeight) - 8;
  const int cx = rect.left + width / 2, cy = rect.top + (height - captionHeight) / 2;
  const win::RECT shape{cx - room / 2, cy - room / 2, cx + room / 2, cy + room / 2};
  // With no owner the caption takes the whole rectangle in the default font and colour. Leaving
  // before the pen is made means there is nothing to release.
  if (!owner) return DrawCaption(dc, rect, nullptr, caption);
  const win::HPEN pen = LinePen(owner);
  const win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
  // Links come first, so a symbol passed with one is not drawn; the line needs no square and is
  // drawn even when room is negative.
  if (kind == kVxLink || kind == kVxSubLink) {
    const win::POINT across[] = {{rect.left + 4, cy}, {rect.right - 4, cy}};
    win::Polyline(dc, across, 2);
  } else if (symbol && room > 0) {
    // A drawing that fails to draw leaves the place empty, as a symbol the library lacks would.
    symbol->DrawInRectangle(dc, nullptr, shape);
  } else if (room > 0) {
    const LONG fill = CodeEffect(owner, kEffectFillStyle, kFillSolid);
    const win::COLORREF fillColor = ColorEffect(owner, kEffectFillColor, win::RGB(255, 255, 255));
    const win::POINT ring[] = {{shape.left, shape.top},
                               {shape.right, shape.top},
                               {shape.right, shape.bottom},
                               {shape.left, shape.bottom}};
    // Polygon fills with the brush and outlines with the selected line pen in one call. A
    // kVxDrawing item is not filled even when its style is solid, which is also the default, and
    // gets just its outline.
    if (fill == kFillSolid && kind != kVxDrawing) {
      const win::HBRUSH brush = win::CreateSolidBrush(fillColor);
      const win::HGDIOBJ oldBrush = win::SelectObject(dc, brush);
      win::Polygon(dc, ring, 4);
      win::SelectObject(dc, oldBrush);
      win::DeleteObject(brush);
    } else {
      // Hatch lines in the fill's colour, else in the line's.
      if (fill == kFillHatch)
        DrawHatch(dc, shape, CodeEffect(owner, kEffectHatchStyle, kHatchHorizontal),
                  ColorEffect(owner, kEffectFillColor,
                              ColorEffect(owner, kEffectLineColor, win::RGB(0, 0, 0))));
      // Polyline does not join the last point to the first, so the first corner is repeated to
      // close the square.
      const win::POINT closed[] = {ring[0], ring[1], ring[2], ring[3], ring[0]};
      win::Polyline(dc, closed, 5);
    }
  }
  // The line pen has to leave the context before DeleteObject, and the caption does not need it.
  win::SelectObject(dc, oldPen);
  win::DeleteObject(pen);
  // An empty caption makes this strip zero high, and DrawCaption returns at once.
  DrawCaption(dc, {rect.left, rect.bottom - captionHeight, rect.right, rect.bottom}, owner,
              caption);
}

}  // namespace schematic
