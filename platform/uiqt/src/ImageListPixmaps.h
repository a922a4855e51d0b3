// ImageListPixmaps: the images of an image list as Qt pixmaps, for the kinds that show them
// beside their items (tree nodes, list views, tabs, image combos, toolbars), and a picture name
// as an icon (tabs, buttons).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string>
#include <string_view>

#include "ui/ImageList.h"

namespace uiqt {

// The picture name of the image an item names: a key of the list, else a 1-based position
// written as digits; "" when the list is null or holds no such image.
std::string ImageListPicture(const ui::ImageList* list, std::string_view keyOrPosition);
// The picture's pixels at the list's image size; null when the name shows nothing.
QPixmap ImageListPixmap(const ui::ImageList& list, const std::string& picture);
// The artwork registered for a picture no resource backs (ui::PictureArtwork) at `size`: the
// theme's icon, else the SVG drawing; null when it has none.
QPixmap ArtworkPixmap(std::string_view picture, QSize size);
// A picture name's pixels: its resource's at their own size, else its artwork at `size`; null
// when it shows nothing.
QPixmap PicturePixmap(const std::string& picture, QSize size);
// The same as an icon (tabs, buttons).
QIcon PictureIcon(const std::string& picture, QSize size);
// Both steps: the image an item names, as a pixmap; null when it shows nothing.
QPixmap ImageListPixmap(const ui::ImageList* list, std::string_view keyOrPosition);

}  // namespace uiqt
