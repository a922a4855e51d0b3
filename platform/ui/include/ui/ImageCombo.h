// ImageCombo: a combo box whose items (ComboItems, 1-based, keyed) carry a picture of an image
// list. Selecting an item, by the user or by code, raises Click.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Control.h"
#include "ui/KeyedList.h"

namespace ui {

class ImageList;

class ComboItem : public KeyedItem {
 public:
  explicit ComboItem(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Image() const { return image_; }
  void SetImage(std::string image) { image_ = std::move(image); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int16_t Indentation() const { return indentation_; }
  void SetIndentation(int16_t value) { indentation_ = value; }

 private:
  std::string text_;
  std::string image_;
  std::string tag_;
  int16_t indentation_ = 0;
};

class ImageCombo : public Control {
 public:
  ImageCombo(Control& container, std::string name);

  std::string_view ClassName() const override { return "ImageCombo"; }
  bool CanHaveFocus() const override { return true; }

  KeyedList<ComboItem>& ComboItems() { return items_; }
  const KeyedList<ComboItem>& ComboItems() const { return items_; }
  // Adds at the 1-based `index` (0: at the end); `image` is a key or position in ImageList.
  ComboItem& Add(int32_t index, std::string key, std::string text, std::string image = {});
  void Remove(int32_t index);
  void Clear();

  ComboItem* SelectedItem() const { return selected_; }
  // Selects by code (null: none); raises Click when the selection changes.
  void SetSelectedItem(ComboItem* item);
  // Selects the item with that key (error 35601 when absent).
  void SelectKey(std::string_view key) { SetSelectedItem(&items_.Item(key)); }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }
  ImageList* ImageListRef() const { return imageList_; }
  void SetImageList(ImageList* list) { imageList_ = list; }

  bool UserSelect(ComboItem& item);

  void Render(WindowTextWriter& out) const override;

 private:
  KeyedList<ComboItem> items_;
  ComboItem* selected_ = nullptr;
  std::string text_;
  bool locked_ = false;
  ImageList* imageList_ = nullptr;
};

}  // namespace ui
