/*
 * Turns the name of a picture into something Qt can draw. A key or position in an image list is
 * first resolved to the picture's name; the name then yields its pixels or, failing that, artwork
 * from the icon theme or an SVG. A step that finds nothing returns an empty string or a null
 * pixmap or icon, which the next step accepts.
 */
#include "ImageListPixmaps.h"

#include <QIcon>
#include <QPainter>
#include <QStandardPaths>
#include <QStringList>
#include <QSvgRenderer>
#include <algorithm>
#include <cctype>

#include "Mirror.h"
#include "Replay.h"
#include "ui/Pictures.h"

namespace uiqt {

std::string ImageListPicture(const ui::ImageList* list, std::string_view keyOrPosition) {
  if (!list || keyOrPosition.empty()) return {};
  const auto& images = list->ListImages();
  // Keys go first, so an image with the key "2" is found before the second image.
  if (const ui::ListImage* image = images.Find(keyOrPosition)) return image->Picture();
  // At most nine digits, so std::stoi cannot overflow: 999999999 still fits in an int32_t.
  if (keyOrPosition.size() > 9 ||
      !std::all_of(keyOrPosition.begin(), keyOrPosition.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
    return {};
  const int32_t position = std::stoi(std::string(keyOrPosition));
  if (position < 1 || position > images.Count()) return {};
  return images.Item(position).Picture();
}

QPixmap ArtworkPixmap(std::string_view picture, QSize size) {
  const std::optional<ui::PictureArtwork> artwork = ui::FindPictureArtwork(picture);
  if (!artwork || size.isEmpty()) return {};
  if (!artwork->themeIcon.empty()) {
    // Qt looks in the platform's theme; without one (offscreen, a bare session) in Debian's
    // own, under the system's data folders.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") {
      QStringList paths = QIcon::themeSearchPaths();
      for (const QString& data :
           QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (!paths.contains(data + "/icons")) paths << data + "/icons";
      QIcon::setThemeSearchPaths(paths);
      QIcon::setThemeName("breeze");
    }
    const QIcon icon = QIcon::fromTheme(ToQt(artwork->themeIcon));
    // A theme without this icon falls through to the SVG.
    if (!icon.isNull()) return icon.pixmap(size);
  }
  if (artwork->svg.empty()) return {};
  QSvgRenderer renderer(QByteArray::fromStdString(artwork->svg));
  if (!renderer.isValid()) return {};
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QPixmap PicturePixmap(const std::string& picture, QSize size) {
  if (picture.empty()) return {};
  // Pixels keep their own size here; `size` matters only for artwork.
  if (const auto pixels = ui::PicturePixels(picture)) return QPixmap::fromImage(ImageOf(*pixels));
  return ArtworkPixmap(picture, size);
}

QIcon PictureIcon(const std::string& picture, QSize size) {
  const QPixmap pixmap = PicturePixmap(picture, size);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap ImageListPixmap(const ui::ImageList& list, const std::string& picture) {
  const auto pixels = picture.empty() ? nullptr : ui::PicturePixels(picture);
  if (!pixels) return ArtworkPixmap(picture, QSize(list.ImageWidth(), list.ImageHeight()));
  QPixmap pixmap = QPixmap::fromImage(ImageOf(*pixels));
  const QSize size(list.ImageWidth(), list.ImageHeight());
  // Unlike PicturePixmap, this stretches pixels to the list's image size, without keeping their
  // proportions: 32 by 16 in a 16 by 16 list is squeezed to half its width. An empty list size
  // leaves them as they are.
  if (pixmap.size() != size && !size.isEmpty())
    pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

QPixmap ImageListPixmap(const ui::ImageList* list, std::string_view keyOrPosition) {
  return list ? ImageListPixmap(*list, ImageListPicture(list, keyOrPosition)) : QPixmap();
}

}  // namespace uiqt
