/*
 * Keeps named values in the order they were first added, with a map from the case-folded name to
 * the position in that list. Lookups go through the map and enumeration walks the list, so both
 * must change together. Names that differ only in case reach the same property.
 */
#include "com/PropertySet.h"
#include "com/OutParam.h"

#include "com/ComError.h"
#include "win/Text.h"

namespace com {

// Returns properties_.size(), which is no valid position, when the name is absent.
size_t PropertySet::Find(std::string_view name) const {
  auto found = positions_.find(win::CaseFoldedKey(name));
  return found == positions_.end() ? properties_.size() : found->second;
}

HRESULT PropertySet::ReportMissing(std::string_view name) {
  return ComError(E_FAIL, "The property set has no property \"" + std::string(name) + "\".")
      .Report();
}

HRESULT PropertySet::Count(LONG* count) {
  return com::Out(count, static_cast<LONG>(properties_.size()));
}

HRESULT PropertySet::GetValue(const Bstr& name, Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  const size_t found = Find(name);
  if (found == properties_.size()) return ReportMissing(name);
  return VariantCopy(value, &properties_[found].value);
}

HRESULT PropertySet::SetValue(const Bstr& name, const Variant& value) {
  // Copied before anything changes, so a failed copy leaves the set as it was.
  Variant copy;
  if (HRESULT hr = VariantCopy(&copy, &value); FAILED(hr)) return hr;
  std::u32string key = win::CaseFoldedKey(name);
  if (auto found = positions_.find(key); found != positions_.end()) {
    // Only the value is replaced: the property keeps its place and the spelling it was first added
    // with.
    properties_[found->second].value = std::move(copy);
    return S_OK;
  }
  properties_.push_back({name.str(), std::move(copy)});
  positions_.emplace(std::move(key), properties_.size() - 1);
  return S_OK;
}

HRESULT PropertySet::GetAllValues(Variant* names, Variant* values) {
  if (HRESULT hr = com::CheckOut(names, values); FAILED(hr)) return hr;
  auto count = static_cast<uint32_t>(properties_.size());
  auto nameArray = SafeArray::Create1D(VT_BSTR, count);
  auto valueArray = SafeArray::Create1D(VT_VARIANT, count);
  // The outputs are assigned only after both arrays are filled, so a failure halfway never
  // delivers names without values.
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t index = static_cast<int32_t>(i);
    if (HRESULT hr = nameArray->PutElement({index}, Variant(properties_[i].name)); FAILED(hr))
      return hr;
    if (HRESULT hr = valueArray->PutElement({index}, properties_[i].value); FAILED(hr)) return hr;
  }
  *names = Variant(std::move(nameArray));
  *values = Variant(std::move(valueArray));
  return S_OK;
}

HRESULT PropertySet::RemoveValue(const Bstr& name) {
  auto found = positions_.find(win::CaseFoldedKey(name));
  if (found == positions_.end()) return ReportMissing(name);
  const size_t removed = found->second;
  positions_.erase(found);
  properties_.erase(properties_.begin() + static_cast<ptrdiff_t>(removed));
  // Closes the gap in the map as erase did in the list. With positions 0, 1 and 2 and position 1
  // removed, the entry at 2 must become 1, or it would point past the end.
  for (auto& entry : positions_)
    if (entry.second > removed) --entry.second;
  return S_OK;
}

namespace {
// Part of the platform: creatable by class identifier from the start.
const bool kPropertySetRegistered = [] {
  RegisterClass(ClassInfoOf<PropertySet>());
  return true;
}();
}  // namespace

}  // namespace com
