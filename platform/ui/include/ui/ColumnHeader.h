// ColumnHeader: a column of a list view in report view. Position is the 1-based display
// order; Left is computed by the list view from the widths of the columns shown before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/KeyedList.h"

namespace ui {

class ListView;

class ColumnHeader : public KeyedItem {
 public:
  ColumnHeader(ListView& owner, std::string text, int32_t width, int16_t alignment)
      : owner_(&owner), text_(std::move(text)), width_(width), alignment_(alignment) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);
  // 0 left, 1 right, 2 centre.
  int16_t Alignment() const { return alignment_; }
  void SetAlignment(int16_t value) { alignment_ = value; }
  int32_t Position() const { return position_ > 0 ? position_ : Index(); }
  void SetPosition(int32_t position) { position_ = position; }
  int32_t Left() const;
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

 private:
  ListView* owner_;
  std::string text_;
  int32_t width_;
  int16_t alignment_;
  int32_t position_ = 0;
  std::string tag_;
};

class ColumnHeaders : public KeyedList<ColumnHeader> {
 public:
  ColumnHeaders(ListView& owner, std::string ownerName)
      : KeyedList(std::move(ownerName)), owner_(&owner) {}
  // Adds at the 1-based `index` (0: at the end).
  ColumnHeader& Add(int32_t index = 0, std::string key = {}, std::string text = {},
                    int32_t width = 1440, int16_t alignment = 0) {
    return Insert(index, std::move(key),
                  std::make_unique<ColumnHeader>(*owner_, std::move(text), width, alignment));
  }

 private:
  ListView* owner_;
};

}  // namespace ui
