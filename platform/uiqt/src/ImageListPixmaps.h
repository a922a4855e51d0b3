// ImageListPixmaps: the pictures of an image list as Qt pixmaps, by the 1-based position or key
// its users name them with.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

namespace ui {
class ImageList;
}

namespace uiqt {

// The picture at the 1-based position, or of the key; a null pixmap when there is none.
QPixmap ImageListPixmap(const ui::ImageList* list, int32_t index);
QPixmap ImageListPixmap(const ui::ImageList* list, const std::string& key);
// A button's picture: its key, or its 1-based position written as digits.
QIcon ImageListIcon(const ui::ImageList* list, const std::string& keyOrIndex);

}  // namespace uiqt
