// PropertySet: an ordered set of named values.
//
// Names compare without regard to letter case. Setting a name already present
// replaces its value in place, so the listing keeps the order in which names
// were first set; callers that store pairs of entries rely on that order.
// Values are copied as VARIANTs, so an object value is shared, not duplicated.
// A hash of the case-folded names finds a name in constant time, so a set of
// many names loads in time linear in its size.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "com/ClassDeclaration.h"
#include "com/Variant.h"

struct IPropertySet : IUnknown {
  COM_INTERFACE_ID("{A864A858-BBF3-4814-8774-3C8C24DA8966}");
  virtual HRESULT Count(LONG* count) = 0;
  // The value under `name`; E_FAIL with error information when the set has none.
  virtual HRESULT GetValue(const com::Bstr& name, com::Variant* value) = 0;
  virtual HRESULT SetValue(const com::Bstr& name, const com::Variant& value) = 0;
  // All names (VT_ARRAY | VT_BSTR) and values (VT_ARRAY | VT_VARIANT), both
  // 0-based and in listing order; empty arrays for an empty set.
  virtual HRESULT GetAllValues(com::Variant* names, com::Variant* values) = 0;
  // Fails as GetValue does when the set has no such name.
  virtual HRESULT RemoveValue(const com::Bstr& name) = 0;
};

namespace com {

class PropertySet : public ComObject<IPropertySet> {
 public:
  static constexpr GUID kClsid = GuidLiteral("{15B61446-71B2-4428-B09B-A8BA60644AA1}");
  static constexpr const char* kDescription = "PropertySet Class";

  HRESULT Count(LONG* count) override;
  HRESULT GetValue(const Bstr& name, Variant* value) override;
  HRESULT SetValue(const Bstr& name, const Variant& value) override;
  HRESULT GetAllValues(Variant* names, Variant* values) override;
  HRESULT RemoveValue(const Bstr& name) override;

 private:
  struct Property {
    std::string name;
    Variant value;
  };
  // The position of `name` in properties_, or properties_.size().
  size_t Find(std::string_view name) const;
  static HRESULT ReportMissing(std::string_view name);

  std::vector<Property> properties_;
  std::unordered_map<std::u32string, size_t> positions_;  // case-folded name -> position
};

}  // namespace com
