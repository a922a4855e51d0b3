#include "ImageListPixmaps.h"

#include <charconv>

#include "Replay.h"
#include "ui/ImageList.h"
#include "ui/Pictures.h"

namespace uiqt {

QPixmap ImageListPixmap(const ui::ImageList* list, int32_t index) {
  if (!list || index < 1 || index > list->ListImages().Count()) return {};
  auto pixels = ui::PicturePixels(list->ListImages().Item(index).Picture());
  if (!pixels) return {};
  QImage image = ImageOf(*pixels);
  if (image.width() != list->ImageWidth() || image.height() != list->ImageHeight())
    image = image.scaled(list->ImageWidth(), list->ImageHeight());
  return QPixmap::fromImage(image);
}

QPixmap ImageListPixmap(const ui::ImageList* list, const std::string& key) {
  return list ? ImageListPixmap(list, list->IndexOfKey(key)) : QPixmap();
}

QIcon ImageListIcon(const ui::ImageList* list, const std::string& keyOrIndex) {
  if (!list || keyOrIndex.empty()) return {};
  QPixmap pixmap = ImageListPixmap(list, keyOrIndex);
  int32_t index = 0;
  const char* end = keyOrIndex.data() + keyOrIndex.size();
  if (pixmap.isNull() && std::from_chars(keyOrIndex.data(), end, index).ptr == end)
    pixmap = ImageListPixmap(list, index);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace uiqt
