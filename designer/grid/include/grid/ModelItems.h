// Reading the schematic model's lists and names, for the tree and its editor.
#pragma once

#include <string>
#include <vector>

#include "com/ComError.h"
#include "com/ComPtr.h"

namespace designer {

// Every item of a model list, in its order.
template <class IItem, class IList>
std::vector<com::ComPtr<IItem>> Items(IList* list) {
  std::vector<com::ComPtr<IItem>> items;
  LONG count = 0;
  if (list) com::ThrowIfFailed(list->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IItem> item;
    com::ThrowIfFailed(list->Item(i, item.ReleaseAndGetAddressOf()));
    items.push_back(item);
  }
  return items;
}

template <class I>
std::string NameOf(I* object) {
  com::Bstr name;
  com::ThrowIfFailed(object->Name(&name));
  return name.str();
}

}  // namespace designer
