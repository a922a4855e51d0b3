// The walk of a component category, one new object of each registered class after the other,
// as the category factory hands them out. Private to the module.
#pragma once

#include <functional>
#include <string>

#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"

namespace designer::PlexisUtil {

// The category is named by its class id text, set as a class identifier.
template <class I>
void WalkCategory(const std::string& categoryText,
                  const std::function<void(com::ComPtr<I>)>& take) {
  com::ComPtr<com::ClassIdentifier> category;
  com::ThrowIfFailed(com::MakeObject(&category));
  com::ThrowIfFailed(category->SetValue(com::Variant(categoryText)));
  CATID catid = GUID_NULL;
  com::ThrowIfFailed(category->Guid(&catid, nullptr));
  com::CategoryClassEnumerator factory(catid);
  com::ComPtr<I> next;
  while (factory.CreateNext(&next)) take(next);
}

}  // namespace designer::PlexisUtil
