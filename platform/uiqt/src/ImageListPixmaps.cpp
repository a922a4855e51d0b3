#include "ImageListPixmaps.h"

#include <algorithm>
#include <cctype>

#include "Replay.h"
#include "ui/Pictures.h"

namespace uiqt {

std::string ImageListPicture(const ui::ImageList* list, std::string_view keyOrPosition) {
  if (!list || keyOrPosition.empty()) return {};
  const auto& images = list->ListImages();
  if (const ui::ListImage* image = images.Find(keyOrPosition)) return image->Picture();
  if (keyOrPosition.size() > 9 ||
      !std::all_of(keyOrPosition.begin(), keyOrPosition.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
    return {};
  const int32_t position = std::stoi(std::string(keyOrPosition));
  if (position < 1 || position > images.Count()) return {};
  return images.Item(position).Picture();
}

QPixmap ImageListPixmap(const ui::ImageList& list, const std::string& picture) {
  const auto pixels = picture.empty() ? nullptr : ui::PicturePixels(picture);
  if (!pixels) return {};
  QPixmap pixmap = QPixmap::fromImage(ImageOf(*pixels));
  const QSize size(list.ImageWidth(), list.ImageHeight());
  if (pixmap.size() != size && !size.isEmpty())
    pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

QPixmap ImageListPixmap(const ui::ImageList* list, std::string_view keyOrPosition) {
  return list ? ImageListPixmap(*list, ImageListPicture(list, keyOrPosition)) : QPixmap();
}

}  // namespace uiqt
