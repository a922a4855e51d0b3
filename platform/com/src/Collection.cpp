/*
 * Keeps a list of Variants in order, each with an optional text key. Item, Remove and the before
 * and after arguments of Add go through Resolve, which turns a key or a 1-based position into a
 * vector index. Errors are thrown as ComError within ComCall, so that callers receive an HRESULT.
 */
#include "com/Collection.h"
#include "com/OutParam.h"

#include <algorithm>

#include "com/EnumVariant.h"
#include "com/VbError.h"
#include "win/Text.h"

namespace com {

namespace {
bool IsOmitted(const Variant& v) {
  return v.IsEmpty() || v.IsMissing();
}
}  // namespace

std::vector<Collection::Element>::const_iterator Collection::FindKey(std::string_view key) const {
  return std::find_if(elements_.begin(), elements_.end(),
                      [&](const Element& e) { return e.key && win::EqualsNoCase(*e.key, key); });
}

size_t Collection::Resolve(const Variant& index) const {
  // Text is taken as a key even when it looks like a number: "2" finds the key "2", not the second
  // element.
  if (index.vt == VT_BSTR) {
    auto found = FindKey(index.bstrVal);
    if (found == elements_.end()) throw VbError(kVbInvalidProcedureCall);
    return static_cast<size_t>(found - elements_.begin());
  }
  Variant position;
  if (FAILED(VariantChangeType(&position, &index, 0, VT_I4)))
    throw VbError(kVbInvalidProcedureCall);
  // With three elements, 1 to 3 pass and give 0 to 2. Testing for less than 1 first keeps a
  // negative number from being cast to a huge size_t.
  if (position.lVal < 1 || static_cast<size_t>(position.lVal) > elements_.size())
    throw VbError(kVbSubscriptOutOfRange);
  return static_cast<size_t>(position.lVal - 1);
}

HRESULT Collection::Add(const Variant& item, const Variant& key, const Variant& before,
                        const Variant& after) {
  return ComCall([&] {
    if (!IsOmitted(before) && !IsOmitted(after)) throw VbError(kVbInvalidProcedureCall);
    std::optional<std::string> keyText;
    if (!IsOmitted(key)) {
      keyText = ToText(key);
      if (FindKey(*keyText) != elements_.end()) throw VbError(kVbDuplicateKey);
    }
    size_t at = elements_.size();
    // In a list of three, before 2 inserts at index 1, after 2 at index 2, and neither appends at
    // 3.
    if (!IsOmitted(before))
      at = Resolve(before);
    else if (!IsOmitted(after))
      at = Resolve(after) + 1;
    // Copying comes first, so a failed VariantCopy leaves the list unchanged.
    Variant copy;
    ThrowIfFailed(VariantCopy(&copy, &item));
    elements_.insert(elements_.begin() + static_cast<ptrdiff_t>(at),
                     Element{std::move(copy), std::move(keyText)});
  });
}

HRESULT Collection::Count(LONG* count) {
  return com::Out(count, static_cast<LONG>(elements_.size()));
}

HRESULT Collection::Item(const Variant& index, Variant* item) {
  if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
  return ComCall([&] { ThrowIfFailed(VariantCopy(item, &elements_[Resolve(index)].item)); });
}

HRESULT Collection::Remove(const Variant& index) {
  return ComCall([&] {
    auto at = elements_.begin() + static_cast<ptrdiff_t>(Resolve(index));
    // The element goes out of the list before its value is released, since
    // releasing an object may run code that uses this collection.
    Element removed = std::move(*at);
    elements_.erase(at);
  });
}

HRESULT Collection::NewEnum(IUnknown** enumerator) {
  if (HRESULT hr = com::CheckOut(enumerator); FAILED(hr)) return hr;
  // The enumerator gets its own copy of the items, so later changes to the collection do not
  // disturb a running loop.
  std::vector<Variant> items;
  items.reserve(elements_.size());
  for (const Element& e : elements_) items.push_back(e.item);
  ComPtr<EnumVariant> made;
  if (HRESULT hr = MakeObject(&made, std::move(items)); FAILED(hr)) return hr;
  *enumerator = static_cast<IEnumVARIANT*>(made.Detach());
  return S_OK;
}

}  // namespace com
