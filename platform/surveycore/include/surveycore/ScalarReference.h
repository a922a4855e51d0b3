// ScalarReference: a named unit defined by a factor and an offset on a base.
#pragma once

#include "com/Object.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace surveycore {

class ScalarReference : public com::ComObject<IScalarReference, IScalarReferenceEdit> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{FFA0F326-42F1-11D4-BA17-8C0219000000}");
  static constexpr bool kAggregatable = false;

  // A base: no base of its own, factor 1, offset 0, carrying `category`.
  static HRESULT MakeBase(const com::Bstr& name, REFGUID category, IScalarReference** base);
  // A unit on `base`: v units are v * factor + offset base units.
  static HRESULT MakeUnit(const com::Bstr& name, IScalarReference* base, double factor,
                          double offset, IScalarReference** unit);

  HRESULT Name(com::Bstr* name) override;
  HRESULT UnitCategory(GUID* category) override;
  HRESULT Base(IScalarReference** base) override;
  HRESULT Factor(double* factor) override;
  HRESULT Offset(double* offset) override;
  HRESULT IsEqual(IScalarReference* other, VARIANT_BOOL* equal) override;

  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT SetBase(IScalarReference* base) override;
  HRESULT SetFactor(double factor) override;
  HRESULT SetOffset(double offset) override;

  // A mapping kept by a converter passes through this reference: its edits are counted from now.
  void NoteMapped() { mapped_ = true; }

 private:
  void Edited();

  com::Bstr name_;
  com::ComPtr<IScalarReference> base_;
  double factor_ = 1.0;
  double offset_ = 0.0;
  GUID category_ = GUID_NULL;  // of a base only
  bool mapped_ = false;
};

}  // namespace surveycore
