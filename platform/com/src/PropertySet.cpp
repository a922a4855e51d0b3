#include "com/PropertySet.h"
#include "com/OutParam.h"

#include <algorithm>

#include "com/ComError.h"
#include "win/Text.h"

namespace com {

std::vector<PropertySet::Property>::iterator PropertySet::Find(std::string_view name) {
  return std::find_if(properties_.begin(), properties_.end(),
                      [&](const Property& p) { return win::EqualsNoCase(p.name, name); });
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
  auto found = Find(name);
  if (found == properties_.end()) return ReportMissing(name);
  return VariantCopy(value, &found->value);
}

HRESULT PropertySet::SetValue(const Bstr& name, const Variant& value) {
  Variant copy;
  if (HRESULT hr = VariantCopy(&copy, &value); FAILED(hr)) return hr;
  auto found = Find(name);
  if (found != properties_.end())
    found->value = std::move(copy);
  else
    properties_.push_back({name.str(), std::move(copy)});
  return S_OK;
}

HRESULT PropertySet::GetAllValues(Variant* names, Variant* values) {
  if (HRESULT hr = com::CheckOut(names, values); FAILED(hr)) return hr;
  auto count = static_cast<uint32_t>(properties_.size());
  auto nameArray = SafeArray::Create1D(VT_BSTR, count);
  auto valueArray = SafeArray::Create1D(VT_VARIANT, count);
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
  auto found = Find(name);
  if (found == properties_.end()) return ReportMissing(name);
  properties_.erase(found);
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
