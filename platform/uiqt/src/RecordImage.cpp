/*
 * Turns recorded drawing calls into pixels in memory by replaying them with a QPainter on an RGB32
 * image, and saves pixels as PNG. Text goes over a copy of the bitmap's own pixels, a whole record
 * onto a fresh white image. Pixels are converted one by one on the way, because COLORREF and QRgb
 * keep red and blue in opposite places. The text function is registered during static
 * initialisation, so it can be called before a Qt application exists, and then it leaves the
 * bitmap alone.
 */
#include "uiqt/RecordImage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "Replay.h"

namespace uiqt {
namespace {

// Text written into the toolkit's bitmaps (list thumbnails, off-screen previews) gets its
// glyphs from Qt while a Qt application runs: the part of the bitmap under the text's
// rectangle is painted as a window would be, and put back.
void RasterizeText(win::BitmapData& target, const win::DrawCall& call,
                   const std::optional<win::RECT>& clip) {
  if (!QGuiApplication::instance()) return;
  // Cut to the bitmap and then to the clip, so that x and y below stay within its width and
  // height: text from -5 to 40 in a bitmap 30 wide gives 0 to 30.
  win::RECT area{std::max(call.rect.left, win::LONG{0}), std::max(call.rect.top, win::LONG{0}),
                 std::min(call.rect.right, target.width),
                 std::min(call.rect.bottom, target.height)};
  if (clip)
    area = {std::max(area.left, clip->left), std::max(area.top, clip->top),
            std::min(area.right, clip->right), std::min(area.bottom, clip->bottom)};
  if (area.right <= area.left || area.bottom <= area.top) return;
  const auto at = [&](win::LONG x, win::LONG y) {
    return static_cast<size_t>(y) * target.width + x;
  };
  QImage part(area.right - area.left, area.bottom - area.top, QImage::Format_RGB32);
  // The glyphs' smoothed edges blend with what lies under them, so the old pixels must be in place
  // first.
  for (win::LONG y = area.top; y < area.bottom; ++y)
    for (win::LONG x = area.left; x < area.right; ++x)
      part.setPixel(x - area.left, y - area.top, ColorOf(target.pixels[at(x, y)]).rgb());
  {
    QPainter painter(&part);
    // The call keeps the bitmap's coordinates; the shift brings the area's corner to the image's
    // origin.
    painter.translate(-area.left, -area.top);
    ReplayCalls(painter, {call});
  }
  for (win::LONG y = area.top; y < area.bottom; ++y)
    for (win::LONG x = area.left; x < area.right; ++x) {
      const QRgb pixel = part.pixel(x - area.left, y - area.top);
      target.pixels[at(x, y)] = win::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }
}

// Set as the Qt display's library loads.
[[maybe_unused]] const bool kTextRasterizerSet = (win::SetTextRasterizer(RasterizeText), true);

}  // namespace

win::BitmapData ReplayToPixels(const std::vector<win::DrawCall>& calls, int width, int height) {
  // A zero or negative size still gives one pixel, as a painter cannot draw on a null image.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    ReplayCalls(painter, calls);
  }
  win::BitmapData pixels;
  pixels.width = image.width();
  pixels.height = image.height();
  pixels.pixels.reserve(static_cast<size_t>(pixels.width) * pixels.height);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      pixels.pixels.push_back(win::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  return pixels;
}

bool SavePng(const win::BitmapData& pixels, const std::string& path) {
  return ImageOf(pixels).save(QString::fromStdString(path), "PNG");
}

}  // namespace uiqt
