// ImageList: pictures (named) by 1-based position and key, for the list views, tree views,
// toolbars and image combos that show them. Invisible at run time.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"
#include "ui/KeyedList.h"

namespace ui {

class ListImage : public KeyedItem {
 public:
  explicit ListImage(std::string picture) : picture_(std::move(picture)) {}
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture) { picture_ = std::move(picture); }

 private:
  std::string picture_;
};

class ImageList : public Control {
 public:
  ImageList(Control& container, std::string name);

  std::string_view ClassName() const override { return "ImageList"; }
  bool HasGeometry() const override { return false; }

  KeyedList<ListImage>& ListImages() { return images_; }
  const KeyedList<ListImage>& ListImages() const { return images_; }
  // Adds at the 1-based `index` (0: at the end).
  ListImage& Add(int32_t index, std::string key, std::string picture);
  // 1-based position of the key, 0 when no picture has it.
  int32_t IndexOfKey(std::string_view key) const;
  // Key of the 1-based position (error 35600 outside).
  const std::string& KeyOfIndex(int32_t index) const { return images_.Item(index).Key(); }
  int32_t ImageWidth() const { return imageWidth_; }
  int32_t ImageHeight() const { return imageHeight_; }
  void SetImageSize(int32_t width, int32_t height);
  // The handle the command bars take (the list's window handle).
  WindowHandle hImageList() const { return hWnd(); }

 private:
  KeyedList<ListImage> images_;
  int32_t imageWidth_ = 16;
  int32_t imageHeight_ = 16;
};

}  // namespace ui
