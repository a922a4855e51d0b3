// NameIndex: the objects of one list by their case-folded name, so that a
// lookup by name costs the same however many objects the list holds.
//
// Names compare as win::EqualsNoCase does (upper-case code points). The index
// follows its list lazily: it is built again when the list's size changed or
// after Invalidate, which owners call when an object is renamed or removed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "com/ComPtr.h"
#include "win/Text.h"

namespace schematic {

template <class T>
class NameIndex {
 public:
  // The first object of `items` named `name` ignoring case, or null.
  T* Find(const std::vector<com::ComPtr<T>>& items, std::string_view name) {
    if (stale_ || size_ != items.size()) Rebuild(items);
    auto it = byName_.find(win::ToUpper(name));
    return it == byName_.end() ? nullptr : it->second;
  }
  void Invalidate() { stale_ = true; }
  // `item` was appended to the list.
  void Added(T* item) {
    if (stale_) return;
    byName_.emplace(win::ToUpper(item->NameText()), item);
    ++size_;
  }

 private:
  void Rebuild(const std::vector<com::ComPtr<T>>& items) {
    byName_.clear();
    byName_.reserve(items.size());
    for (const auto& item : items) byName_.emplace(win::ToUpper(item->NameText()), item.Get());
    size_ = items.size();
    stale_ = false;
  }

  std::unordered_map<std::string, T*> byName_;
  size_t size_ = 0;
  bool stale_ = true;
};

}  // namespace schematic
