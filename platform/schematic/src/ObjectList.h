// ObjectList: the one implementation of every typed list of the model.
#pragma once

#include <vector>

#include "Member.h"
#include "com/Object.h"
#include "schematic/Lists.h"

namespace schematic {

// Holds reference-counted items in a vector and serves them through a list interface whose
// positions start at 1. Interface methods run their bodies through Member under a name built from
// kName, and At does the range check and the shift to the vector's base of 0. HandOutList,
// ListItems and NewList carry items between such lists and plain vectors.
template <class IList, class IItem, const char* kName>
class ObjectList : public com::ComObject<IList> {
 public:
  HRESULT Count(LONG* count) override {
    return Member(Name("Count").c_str(), [&] {
      com::RequireOut(count);
      *count = static_cast<LONG>(items_.size());
    });
  }

  HRESULT ItemUnknown(LONG index, IUnknown** item) override {
    return Member(Name("ItemUnknown").c_str(), [&] {
      com::RequireOut(item);
      *item = nullptr;
      com::ThrowIfFailed(At(index)->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(item)));
    });
  }

  HRESULT Item(LONG index, IItem** item) override {
    return Member(Name("Item").c_str(), [&] {
      com::RequireOut(item);
      *item = nullptr;
      com::ThrowIfFailed(At(index).CopyTo(item));
    });
  }

  HRESULT Add(IItem* item) override {
    return Member(Name("Add").c_str(), [&] {
      // Null is refused because ItemUnknown calls through the stored pointer without testing it.
      if (!item) Refuse(E_INVALIDARG, "Nothing to add.");
      items_.emplace_back(item);
    });
  }

  HRESULT Remove(LONG index) override {
    return Member(Name("Remove").c_str(), [&] {
      // Called for its range check alone: position 0 would otherwise erase before the first item.
      // In a list of three, position 3 erases begin() + 2.
      At(index);
      items_.erase(items_.begin() + (index - 1));
    });
  }

  HRESULT Clear() override {
    return Member(Name("Clear").c_str(), [&] { items_.clear(); });
  }

  // Direct access for C++ code, which goes round the null check in Add.
  std::vector<com::ComPtr<IItem>>& Items() { return items_; }

 private:
  static std::string Name(const char* member) { return std::string(kName) + "." + member; }

  const com::ComPtr<IItem>& At(LONG index) const {
    if (index < 1 || index > static_cast<LONG>(items_.size()))
      Refuse(E_INVALIDARG, "Invalid procedure call or argument: no item at that position.");
    return items_[index - 1];
  }

  std::vector<com::ComPtr<IItem>> items_;
};

// Builds a new list of class `ListClass` holding `items`, and hands it out.
template <class ListClass, class IList, class Range>
void HandOutList(const Range& items, IList** out) {
  com::RequireOut(out);
  *out = nullptr;
  com::ComPtr<ListClass> list;
  com::ThrowIfFailed(com::MakeObject(&list));
  // The new list takes its own references, so adding to it or removing from it later does not
  // change `items`.
  for (const auto& item : items) list->Items().emplace_back(item.Get());
  *out = static_cast<IList*>(list.Detach());
}

// Reads every item of any typed list into a vector (an empty one for null).
template <class IItem, class IList>
std::vector<com::ComPtr<IItem>> ListItems(IList* list) {
  std::vector<com::ComPtr<IItem>> items;
  if (!list) return items;
  LONG count = 0;
  // The count is read once, so the list must not shrink during the loop; a failing Item throws and
  // the partly filled vector is dropped.
  com::ThrowIfFailed(list->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IItem> item;
    com::ThrowIfFailed(list->Item(i, item.ReleaseAndGetAddressOf()));
    items.push_back(item);
  }
  return items;
}

}  // namespace schematic

namespace schematic {

// A new, empty list of class `ListClass`, held by its interface.
template <class ListClass>
auto NewList() {
  com::ComPtr<ListClass> list;
  com::ThrowIfFailed(com::MakeObject(&list));
  return list;
}

}  // namespace schematic
