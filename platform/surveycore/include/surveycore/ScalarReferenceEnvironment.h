// ScalarReferenceEnvironment: the bases "Length" and "Angle" and the
// predefined units (UnitCode.h) on them.
#pragma once

#include <map>

#include "com/Object.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace surveycore {

// Holds its references in counted pointers, the two bases in fields of their own and the units in
// a map by code, so that repeated asks can share one object. An edit made through one holder of a
// shared reference therefore shows to all its holders.
class ScalarReferenceEnvironment : public com::ComObject<IScalarReferenceEnvironment> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{FFA0F32B-42F1-11D4-BA17-8C0219000000}");
  static constexpr bool kAggregatable = false;

  // Returns an HRESULT, so a failure during set-up can be reported, which a constructor has no
  // return value for.
  HRESULT FinalConstruct() override;

  HRESULT BaseReferenceByName(const com::Bstr& name, IScalarReference** base) override;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT PredefinedReference(int32_t code, IScalarReference** reference) override;

 private:
  com::ComPtr<IScalarReference> length_;
  com::ComPtr<IScalarReference> angle_;
  // Indexing with [] would add a null entry for an unknown code; find leaves the map unchanged.
  std::map<int32_t, com::ComPtr<IScalarReference>> predefined_;
};

}  // namespace surveycore
