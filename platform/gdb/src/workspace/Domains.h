// Attribute domains: coded values (a list of allowed codes with names) and
// ranges (a minimum and a maximum).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/Object.h"
#include "com/OutParam.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"

namespace gdb {

// What both kinds of domain share: name, description, field type and kind. Each kind answers
// IDomain's Name itself, since the coded value domain overloads it with its code names.
template <int32_t Kind, class Specific>
class DomainObject : public com::ComObject<IDomain, Specific> {
 public:
  HRESULT SetName(const com::Bstr& name) override {
    name_ = name.str();
    return S_OK;
  }
  HRESULT Type(int32_t* type) override { return com::Out(type, Kind); }
  HRESULT FieldType(int32_t* type) override { return com::Out(type, fieldType_); }
  HRESULT SetFieldType(int32_t type) override {
    fieldType_ = type;
    return S_OK;
  }
  HRESULT Description(com::Bstr* description) override {
    return com::Out(description, description_);
  }
  HRESULT SetDescription(const com::Bstr& description) override {
    description_ = description.str();
    return S_OK;
  }

 protected:
  std::string name_;
  std::string description_;
  int32_t fieldType_ = kFieldInteger;
};

class CodedValueDomain : public DomainObject<kDomainCodedValue, ICodedValueDomain> {
 public:
  static constexpr GUID kClsid = kClsidCodedValueDomain;
  static constexpr const char* kDescription = "CodedValueDomain Class";

  HRESULT Name(com::Bstr* name) override { return com::Out(name, name_); }
  HRESULT MemberOf(const com::Variant& value, VARIANT_BOOL* member) override;
  HRESULT CodeCount(int32_t* count) override;
  HRESULT Name(int32_t index, com::Bstr* name) override;
  HRESULT Value(int32_t index, com::Variant* value) override;
  HRESULT AddCode(const com::Variant& value, const com::Bstr& name) override;
  HRESULT DeleteCode(const com::Variant& value) override;

 private:
  int FindCode(const com::Variant& value) const;
  std::vector<std::pair<com::Variant, std::string>> codes_;
};

class RangeDomain : public DomainObject<kDomainRange, IRangeDomain> {
 public:
  static constexpr GUID kClsid = kClsidRangeDomain;
  static constexpr const char* kDescription = "RangeDomain Class";

  HRESULT Name(com::Bstr* name) override { return com::Out(name, name_); }
  HRESULT MemberOf(const com::Variant& value, VARIANT_BOOL* member) override;
  HRESULT MinValue(com::Variant* value) override;
  HRESULT SetMinValue(const com::Variant& value) override;
  HRESULT MaxValue(com::Variant* value) override;
  HRESULT SetMaxValue(const com::Variant& value) override;

 private:
  com::Variant min_;
  com::Variant max_;
};

}  // namespace gdb
