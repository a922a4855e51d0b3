// KeyedList: the 1-based collection with optional unique keys that the common controls share
// (list items, column headers, nodes, tabs, panels, images, buttons, bands). Keys compare
// ignoring case; an empty key is no key. Positions are renumbered after an insert or removal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Errors.h"
#include "win/Text.h"

namespace ui {

template <class T>
class KeyedList;

class KeyedItem {
 public:
  virtual ~KeyedItem() = default;
  int32_t Index() const { return index_; }  // 1-based position in its collection
  const std::string& Key() const { return key_; }

 private:
  template <class T>
  friend class KeyedList;
  int32_t index_ = 0;
  std::string key_;
};

template <class T>
class KeyedList {
 public:
  explicit KeyedList(std::string owner) : owner_(std::move(owner)) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  T& Item(int32_t index) const {
    if (index < 1 || index > Count()) ThrowUiError(UiError::IndexOutOfBounds, owner_);
    return *items_[index - 1];
  }
  T& Item(std::string_view key) const {
    T* found = Find(key);
    if (!found) ThrowUiError(UiError::ElementNotFound, owner_);
    return *found;
  }
  T* Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const auto& item : items_) {
      if (win::EqualsNoCase(item->key_, key)) return item.get();
    }
    return nullptr;
  }

  // Inserts at the 1-based `index` (0: at the end).
  T& Insert(int32_t index, std::string key, std::unique_ptr<T> item) {
    if (index == 0) index = Count() + 1;
    if (index < 1 || index > Count() + 1) ThrowUiError(UiError::IndexOutOfBounds, owner_);
    if (Find(key)) ThrowUiError(UiError::KeyNotUnique, owner_);
    item->key_ = std::move(key);
    T& added = *item;
    items_.insert(items_.begin() + (index - 1), std::move(item));
    Renumber(index - 1);
    return added;
  }

  std::unique_ptr<T> Take(int32_t index) {
    Item(index);
    std::unique_ptr<T> taken = std::move(items_[index - 1]);
    items_.erase(items_.begin() + (index - 1));
    Renumber(index - 1);
    return taken;
  }
  void Remove(int32_t index) { Take(index); }
  void Remove(std::string_view key) { Take(Item(key).Index()); }
  void Clear() { items_.clear(); }

  // Reorders by a strict weak ordering, keeping equal items in their order.
  template <class Less>
  void StableSort(Less less) {
    std::stable_sort(
        items_.begin(), items_.end(),
        [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
    Renumber();
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  // Only the items from `from` on move, so that appending stays cheap in long lists.
  void Renumber(int32_t from = 0) {
    for (size_t i = static_cast<size_t>(from); i < items_.size(); ++i) {
      items_[i]->index_ = static_cast<int32_t>(i + 1);
    }
  }

  std::string owner_;
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace ui
