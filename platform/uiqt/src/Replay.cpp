/*
 * Paints lists of recorded drawing calls with a QPainter, and collects such lists from windows.
 * ReplayCalls takes the calls in order and picks the Qt operation by each call's name, passing
 * over names it does not know; small helpers translate rectangles, pens, fonts and text flags.
 * Clips and saved states carry over from one call to the next, so the order of a list matters.
 * Lists come from the display's last painting or from running the model's own drawing inside a
 * dispatch, and RecordWidget replays its list over its picture at each paint event.
 */
#include "Replay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>

#include "ui/EventDispatch.h"
#include "win/Painting.h"
#include "win/Text.h"

namespace uiqt {
namespace {

// A RECT's right and bottom lie just outside it, while a QRect made of two points includes both:
// left 10 and right 30 become 10 to 29, 20 pixels wide.
QRect RectOf(const win::RECT& rect) {
  return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// DrawText's format as Qt's text flags.
int TextFlagsOf(win::UINT format) {
  int flags = Qt::AlignLeft;
  if (format & win::DT_CENTER) flags = Qt::AlignHCenter;
  // Replaces the centre flag, so right alignment wins where both are set.
  if (format & win::DT_RIGHT) flags = Qt::AlignRight;
  flags |= (format & win::DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
  if (format & win::DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & win::DT_NOCLIP) flags |= Qt::TextDontClip;
  return flags;
}

void ApplyFont(QPainter& painter, const win::LOGFONTW& logFont) {
  // Starts from the painter's own font, so an empty face name or a zero height keeps what is
  // already set.
  QFont font = painter.font();
  const std::u16string face(logFont.lfFaceName);
  if (!face.empty()) font.setFamily(QString::fromStdU16String(face));
  // A negative height is the character height in pixels.
  if (logFont.lfHeight != 0) font.setPixelSize(std::abs(logFont.lfHeight));
  // Semi-bold (600) and heavier show as bold, 500 and lighter as normal.
  font.setBold(logFont.lfWeight >= 600);
  font.setItalic(logFont.lfItalic != 0);
  font.setUnderline(logFont.lfUnderline != 0);
  font.setStrikeOut(logFont.lfStrikeOut != 0);
  painter.setFont(font);
}

// The call's pen as a Qt pen: its width, dashes (Qt counts them in pen widths), end cap and join.
QPen PenOf(const win::DrawCall& call) {
  // Also the divisor for the dashes below, so it must not be zero.
  const int width = std::max(1, call.penWidth);
  QPen pen(ColorOf(call.penColor), width);
  if (!call.dashes.empty()) {
    QList<qreal> pattern;
    // A dash of 6 pixels with a pen 2 wide becomes 3.
    for (win::DWORD length : call.dashes) pattern.push_back(static_cast<qreal>(length) / width);
    // Qt reads dashes and gaps in pairs, so an odd list ends with an empty gap: 3, 1, 3 becomes 3,
    // 1, 3, 0.
    if (pattern.size() % 2 == 1) pattern.push_back(0);
    pen.setDashPattern(pattern);
  }
  if (call.penStyle & win::PS_GEOMETRIC) {
    switch (call.penStyle & win::PS_ENDCAP_MASK) {
      case win::PS_ENDCAP_FLAT:
        pen.setCapStyle(Qt::FlatCap);
        break;
      case win::PS_ENDCAP_SQUARE:
        pen.setCapStyle(Qt::SquareCap);
        break;
      default:
        pen.setCapStyle(Qt::RoundCap);
    }
    switch (call.penStyle & win::PS_JOIN_MASK) {
      case win::PS_JOIN_MITER:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
      case win::PS_JOIN_BEVEL:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
      default:
        pen.setJoinStyle(Qt::RoundJoin);
    }
  } else if (!call.dashes.empty()) {
    // QPen's default square cap would lengthen each dash by half the pen's width at both ends and
    // eat into the gaps.
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

// False for a call without a pen colour or with the null pen; lines are then left out and polygons
// lose their outline.
bool HasPen(const win::DrawCall& call) {
  return call.penColor != win::CLR_INVALID && (call.penStyle & win::PS_STYLE_MASK) != win::PS_NULL;
}

QPolygon PolygonOf(const std::vector<win::POINT>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const win::POINT& p : points) polygon.push_back(QPoint(p.x, p.y));
  return polygon;
}

void ReplayText(QPainter& painter, const win::DrawCall& call, const QRect& rect) {
  // Font, pen and transform all change below and must not reach the next call.
  painter.save();
  if (call.font) ApplyFont(painter, *call.font);
  painter.setPen(ColorOf(call.color == win::CLR_INVALID ? 0 : call.color));
  QRectF at = rect;
  // An escapement (tenths of a degree, anticlockwise) turns the text about the rectangle's
  // centre; a width (an "x"'s, in pixels) other than the face's own widens or narrows it there.
  const bool turned = call.font && call.font->lfEscapement % 3600 != 0;
  // Measured after ApplyFont, so that it is the width of the call's own face and size. An "x" 8
  // wide with a wanted width of 12 gives a stretch of 1.5.
  const int ownWidth = QFontMetrics(painter.font()).horizontalAdvance(QLatin1Char('x'));
  const double stretch = call.font && call.font->lfWidth > 0 && ownWidth > 0
                             ? call.font->lfWidth / double(ownWidth)
                             : 1.0;
  if (turned || stretch != 1.0) {
    // The painter applies the last transform first: the text is stretched along its own line, then
    // turned, then moved to the centre. In another order a turned text would be skewed.
    painter.translate(QRectF(rect).center());
    // Qt turns clockwise for positive angles, hence the minus: an escapement of 900 becomes -90
    // degrees.
    if (turned) painter.rotate(-call.font->lfEscapement / 10.0);
    painter.scale(stretch, 1.0);
    // Scaling brings the width back to the rectangle's: 120 at a stretch of 1.5 is laid out in 80.
    // The centring comes after, because setWidth moves only the right edge.
    at.setWidth(at.width() / stretch);
    at.moveCenter(QPointF(0, 0));
  }
  painter.drawText(at, TextFlagsOf(call.flags), ToQt(call.text));
  painter.restore();
}

}  // namespace

// Reads only the three colour bytes, so CLR_INVALID would come out white and has to be tested for
// beforehand.
QColor ColorOf(win::COLORREF color) {
  return QColor(win::GetRValue(color), win::GetGValue(color), win::GetBValue(color));
}

win::COLORREF ColorRefOf(int32_t oleColor) {
  const auto color = static_cast<win::COLORREF>(oleColor);
  // The low byte is then the system colour's index: 0x8000000F asks for colour 15.
  if (color & 0x80000000u) return win::GetSysColor(static_cast<int>(color & 0xFF));
  return color;
}

QImage ImageOf(const win::BitmapData& pixels) {
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  for (int y = 0; y < pixels.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels.width; ++x) {
      const size_t at = static_cast<size_t>(y) * pixels.width + x;
      // A pixel list shorter than width times height leaves the rest of the image white.
      line[x] = at < pixels.pixels.size() ? ColorOf(pixels.pixels[at]).rgb() : qRgb(255, 255, 255);
    }
  }
  return image;
}

void ReplayCalls(QPainter& painter, const std::vector<win::DrawCall>& calls) {
  // Only its size matters: it counts the SaveDC calls still open, so that a RestoreDC without one
  // does not undo a state the caller saved.
  std::vector<int> saved;
  for (const win::DrawCall& call : calls) {
    const QRect rect = RectOf(call.rect);
    if (call.name == "FillRect") {
      if (call.brushColor != win::CLR_INVALID) painter.fillRect(rect, ColorOf(call.brushColor));
    } else if (call.name == "FrameRect" || call.name == "Rectangle") {
      if (call.brushColor != win::CLR_INVALID && call.name == "Rectangle")
        painter.fillRect(rect, ColorOf(call.brushColor));
      // FrameRect draws its edge with the brush, Rectangle with the pen.
      const win::COLORREF edge = call.name == "FrameRect" ? call.brushColor : call.penColor;
      if (edge == win::CLR_INVALID) continue;
      painter.setPen(QPen(ColorOf(edge), 1));
      painter.setBrush(Qt::NoBrush);
      // A one-pixel outline reaches one pixel beyond a QRect's width and height, so the rectangle
      // shrinks by one to keep the edge inside.
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else if (call.name == "LineTo") {
      if (!HasPen(call)) continue;
      painter.setPen(PenOf(call));
      // Here the rectangle holds the line's two end points, not an area, so it is used without
      // RectOf and may run right to left or upwards.
      painter.drawLine(call.rect.left, call.rect.top, call.rect.right, call.rect.bottom);
    } else if (call.name == "Polygon" || call.name == "Polyline") {
      // A polyline is never filled, so without a pen it draws nothing; a polygon may still have
      // its fill.
      const bool filled = call.name == "Polygon" && call.brushColor != win::CLR_INVALID;
      if (!filled && !HasPen(call)) continue;
      painter.setPen(HasPen(call) ? PenOf(call) : QPen(Qt::NoPen));
      painter.setBrush(filled ? QBrush(ColorOf(call.brushColor)) : QBrush(Qt::NoBrush));
      if (call.name == "Polygon")
        painter.drawPolygon(PolygonOf(call.points), Qt::OddEvenFill);
      else
        painter.drawPolyline(PolygonOf(call.points));
    } else if (call.name == "DrawFocusRect") {
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else if (call.name == "DrawText") {
      ReplayText(painter, call, rect);
    } else if (call.name == "SetPixel") {
      painter.setPen(ColorOf(call.color));
      painter.drawPoint(call.rect.left, call.rect.top);
    } else if (call.pixels &&
               (call.name == "BitBlt" || call.name == "StretchBlt" || call.name == "DrawIconEx")) {
      painter.drawImage(rect, ImageOf(*call.pixels));
    } else if (call.pixels && call.name == "TransparentBlt") {
      // RGB32 has no alpha to clear, so the pixels move to a format that has.
      QImage image = ImageOf(*call.pixels).convertToFormat(QImage::Format_ARGB32);
      // For this call the flags field carries the colour to leave out.
      const QRgb transparent = ColorOf(call.flags).rgb();
      for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
          if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) line[x] = 0;
      }
      painter.drawImage(rect, image);
    } else if (call.name == "SaveDC") {
      painter.save();
      saved.push_back(1);
    } else if (call.name == "RestoreDC") {
      if (!saved.empty()) {
        painter.restore();
        saved.pop_back();
      }
    } else if (call.name == "IntersectClipRect") {
      // Can only narrow the clip; a later RestoreDC brings back the wider one.
      painter.setClipRect(rect, Qt::IntersectClip);
    }
  }
  // Closes saves the record left open, so the caller gets the painter back at the level it had.
  for (; !saved.empty(); saved.pop_back()) painter.restore();
}

std::vector<win::DrawCall> RecordOf(ui::Control& window, const DisplayContext& context) {
  if (const auto* painted = context.LastPaint(window.hWnd())) return *painted;
  return PrintOf(window);
}

std::vector<std::vector<win::DrawCall>> DrawnItemsOf(ui::ListControl& list, int32_t width,
                                                     int32_t height) {
  std::vector<std::vector<win::DrawCall>> items;
  ui::DispatchChain chain;
  ui::Dispatch([&] {
    for (int32_t i = 0; i < list.ListCount(); ++i)
      items.push_back(
          list.DrawnItem(i, i == list.ListIndex() ? win::ODS_SELECTED : 0, {0, 0, width, height}));
  });
  // One record for each item by the count after drawing: items without one get an empty record,
  // and surplus records are dropped.
  items.resize(static_cast<size_t>(list.ListCount()));
  return items;
}

std::vector<win::DrawCall> PrintOf(ui::Control& window) {
  const win::HDC dc = win::GetDC(window.hWnd());
  ui::DispatchChain chain;
  ui::Dispatch(
      [&] { window.HandleMessage(win::WM_PRINT, dc, win::PRF_CLIENT | win::PRF_ERASEBKGND); });
  // Copied before the device context is released, as the record is asked for by its handle.
  std::vector<win::DrawCall> calls = win::RecordedCalls(dc);
  win::ReleaseDC(window.hWnd(), dc);
  return calls;
}

void RecordWidget::SetPicture(QImage picture, bool stretch) {
  picture_ = std::move(picture);
  stretch_ = stretch;
  update();
}

void RecordWidget::SetCalls(std::vector<win::DrawCall> calls) {
  calls_ = std::move(calls);
  update();
}

void RecordWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture goes first, so that the recorded drawing lies on top of it.
  if (!picture_.isNull()) {
    if (stretch_)
      painter.drawImage(rect(), picture_);
    else
      painter.drawImage(QPoint(0, 0), picture_);
  }
  ReplayCalls(painter, calls_);
}

}  // namespace uiqt
