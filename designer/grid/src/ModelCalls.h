// Calls on the schematic model that designer/grid makes the same way everywhere: an object that
// must be there, an object seen through another of its interfaces, calls whose failures are
// ignored, and the 1-based lists.
// Private to designer/grid.
#pragma once

#include <functional>
#include <type_traits>

#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"

namespace designer {

// The object, or the error of using nothing (91).
template <class Object>
Object& Required(Object* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

// The object through its interface `I`, or null (also for no object).
template <class I>
com::ComPtr<I> As(IUnknown* object) {
  com::ComPtr<I> viewed;
  if (object) object->QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress());
  return viewed;
}

// The object through its interface `I`; fails as the model answers when it lacks it.
template <class I>
com::ComPtr<I> Viewed(IUnknown& object) {
  com::ComPtr<I> viewed;
  com::ThrowIfFailed(object.QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress()));
  return viewed;
}

// Runs `body`; a failure gives `fallback` and leaves no error information behind, as the
// operations that ignore every failure do.
template <class Result>
Result Quietly(Result fallback, const std::function<Result()>& body) {
  Result result = fallback;
  try {
    result = body();
  } catch (const std::exception&) {
    result = fallback;
  }
  SetErrorInfo(0, nullptr);
  return result;
}

// Calls `each` with every item of `list` (an IVx...List of `Item`), in order; an empty slot
// fails as a use of nothing does. An `each` answering a Boolean stops the walk with false;
// whether the walk went through.
template <class Item, class List, class Each>
bool ForEachItem(List& list, Each&& each) {
  LONG count = 0;
  com::ThrowIfFailed(list.Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<Item> item;
    com::ThrowIfFailed(list.Item(i, item.ReleaseAndGetAddressOf()));
    if constexpr (std::is_same_v<decltype(each(*item.Get())), bool>) {
      if (!each(Required(item.Get()))) return false;
    } else {
      each(Required(item.Get()));
    }
  }
  return true;
}

}  // namespace designer
