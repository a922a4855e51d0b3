#include "ImageListPixmaps.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Replay.h"
#include "ui/ImageList.h"
#include "ui/Pictures.h"

namespace uiqt {

QPixmap ImageListPixmap(const ui::ImageList* list, std::string_view image) {
  if (!list || image.empty()) return {};
  const bool digits = std::all_of(image.begin(), image.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  const int32_t index =
      digits && image.size() < 9 ? std::stoi(std::string(image)) : list->IndexOfKey(image);
  if (index < 1 || index > list->ListImages().Count()) return {};
  const auto pixels = ui::PicturePixels(list->ListImages().Item(index).Picture());
  if (!pixels) return {};
  return QPixmap::fromImage(ImageOf(*pixels));
}

}  // namespace uiqt
