// The items and names of the schematic model's 1-based lists, as the object dialogs fill their
// own lists from them. Private to designer/dialogs.
#pragma once

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/VbError.h"

namespace designer {

// Every item of `list` (an IVx...List of `Item`), in order; no list is the error of using
// nothing.
template <class Item, class List>
std::vector<com::ComPtr<Item>> ListedItems(List* list) {
  if (!list) throw com::VbError(com::kVbObjectNotSet);
  LONG count = 0;
  com::ThrowIfFailed(list->Count(&count));
  std::vector<com::ComPtr<Item>> items;
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<Item> item;
    com::ThrowIfFailed(list->Item(i, item.ReleaseAndGetAddressOf()));
    if (!item) throw com::VbError(com::kVbObjectNotSet);
    items.push_back(std::move(item));
  }
  return items;
}

// The name of a named model object.
template <class Item>
std::string NameOfListed(Item& item) {
  com::Bstr name;
  com::ThrowIfFailed(item.Name(&name));
  return name.str();
}

// The names of the items of `list`, in order.
template <class Item, class List>
std::vector<std::string> ListedNames(List* list) {
  std::vector<std::string> names;
  for (const com::ComPtr<Item>& item : ListedItems<Item>(list))
    names.push_back(NameOfListed(*item.Get()));
  return names;
}

}  // namespace designer
