// ImageListPixmaps: the pictures of an image list as Qt pixmaps, for the kinds that show an
// image list's pictures by key or position (tree nodes, list items, toolbar buttons).
#pragma once

#include <QPixmap>
#include <string_view>

namespace ui {
class ImageList;
}

namespace uiqt {

// The picture `image` names in `list`: a key, or a 1-based position written in digits. A null
// pixmap for no list, an empty name, a name the list lacks, or a picture without pixels.
QPixmap ImageListPixmap(const ui::ImageList* list, std::string_view image);

}  // namespace uiqt
