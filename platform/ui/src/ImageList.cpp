/*
 * Holds pictures in a keyed list on a control that is hidden and takes no tab stop, so other code
 * can look them up.
 */
#include "ui/ImageList.h"

namespace ui {

ImageList::ImageList(Control& container, std::string name)
    : Control(container, name), images_(name) {
  SetVisible(false);
  SetTabStop(false);
}

ListImage& ImageList::Add(int32_t index, std::string key, std::string picture) {
  return images_.Insert(index, std::move(key), std::make_unique<ListImage>(std::move(picture)));
}

// Returns 0 when no image has the key.
int32_t ImageList::IndexOfKey(std::string_view key) const {
  const ListImage* image = images_.Find(key);
  return image ? image->Index() : 0;
}

void ImageList::SetImageSize(int32_t width, int32_t height) {
  imageWidth_ = width;
  imageHeight_ = height;
}

}  // namespace ui
