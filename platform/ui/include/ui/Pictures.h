// Pictures: the pixels behind the picture names controls carry (PictureBox, Image,
// CommandButton, an image list's images). A module registers each name with a bitmap or icon of
// its resources; a display draws those pixels. A name nothing registered shows no picture.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "win/Gdi.h"
#include "win/StringTable.h"

namespace ui {

// The name stands for the module's bitmap (IMAGE_BITMAP) or icon (IMAGE_ICON) resource `id`;
// registering a name again replaces it.
void RegisterPicture(std::string name, const std::string& module, win::UINT id, win::UINT type);
// The picture's pixels at its own size; null for a name without a picture, or a resource that
// holds no pixels.
std::shared_ptr<const win::BitmapData> PicturePixels(std::string_view name);

// What a display draws for a name no resource backs: an icon of the freedesktop icon theme by
// its standard name (a standard action: open, save, delete...), else the program's own SVG
// drawing. Headless, the name alone is kept.
struct PictureArtwork {
  std::string themeIcon;
  std::string svg;
};
void RegisterPictureArtwork(std::string name, PictureArtwork artwork);
std::optional<PictureArtwork> FindPictureArtwork(std::string_view name);

}  // namespace ui
