// A property set for the page tests: the platform's set, or one that refuses every put.
#pragma once

#include <string>
#include <vector>

#include "com/PropertySet.h"

namespace serverpages::testing {

// Refuses every put and knows no key, counting the puts it refused.
class RefusingPropertySet : public com::ComObject<IPropertySet> {
 public:
  HRESULT Count(LONG* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetValue(const com::Bstr&, com::Variant*) override { return E_FAIL; }
  HRESULT SetValue(const com::Bstr&, const com::Variant&) override {
    ++refusedPuts;
    return E_ACCESSDENIED;
  }
  HRESULT GetAllValues(com::Variant*, com::Variant*) override { return E_NOTIMPL; }
  HRESULT RemoveValue(const com::Bstr&) override { return E_FAIL; }
  int refusedPuts = 0;
};

// The names of the set in listing order (the order they were first set in).
std::vector<std::string> NamesOf(IPropertySet& properties);
// The text under `name`, "<none>" when the set has none.
std::string TextOf(IPropertySet& properties, const std::string& name);

}  // namespace serverpages::testing
