// ClassIdentifier: the UID object, a value holder for one class or interface
// identifier, shared by every library that passes identifiers as objects.
//
// The value is read and written as registry text through IClassIdentifier and
// as a GUID through IUID; both views show the same value. A new object holds
// no value, which reads as the empty text and the null GUID.
#pragma once

#include <optional>

#include "com/ClassDeclaration.h"
#include "com/Variant.h"

struct IClassIdentifier : IUnknown {
  COM_INTERFACE_ID("{1714D59B-FB22-11D1-94A2-080009EEBECB}");
  // The identifier as braced upper-case registry text; "" when none is held.
  virtual HRESULT Value(com::Variant* value) = 0;
  // Takes text: a braced identifier in any letter case or a registered ProgID.
  // Empty or "" clears the value. Malformed text fails with CO_E_CLASSSTRING,
  // a value that is not text with DISP_E_TYPEMISMATCH; either keeps the old value.
  virtual HRESULT SetValue(const com::Variant& value) = 0;
  // Whether `other` holds the same identifier (and sub-type).
  virtual HRESULT Compare(IClassIdentifier* other, VARIANT_BOOL* equal) = 0;
};

struct IUID : IUnknown {
  COM_INTERFACE_ID("{3B916CDD-E139-11D2-9F38-00C04F6BC61A}");
  virtual HRESULT SetGuid(REFCLSID clsid, LONG subType) = 0;
  // `subType` may be null.
  virtual HRESULT Guid(CLSID* clsid, LONG* subType) = 0;
};

namespace com {

class ClassIdentifier : public ComObject<IClassIdentifier, IUID> {
 public:
  static constexpr GUID kClsid = GuidLiteral("{78FF7FA1-FB2F-11D1-94A2-080009EEBECB}");
  static constexpr const char* kDescription = "ClassIdentifier Class";

  HRESULT Value(Variant* value) override;
  HRESULT SetValue(const Variant& value) override;
  HRESULT Compare(IClassIdentifier* other, VARIANT_BOOL* equal) override;
  HRESULT SetGuid(REFCLSID clsid, LONG subType) override;
  HRESULT Guid(CLSID* clsid, LONG* subType) override;

 private:
  std::optional<GUID> value_;
  LONG subType_ = 0;
};

}  // namespace com
