/*
 * Describes a unit as a factor and an offset on another reference, the chain ending in a root that
 * carries the category. The factories build both kinds, and a reference without a base counts as a
 * root. Category and equality are worked out from the whole chain, flattened by LinearMapping, so
 * a change further down shows in the units above it. The base, factor and offset setters check
 * first, assign next and call Edited last, so a refused value leaves the reference as it was.
 */
#include "surveycore/ScalarReference.h"

#include <algorithm>
#include <cmath>

#include "LinearMapping.h"
#include "com/OutParam.h"

namespace surveycore {

namespace {

// Factors written as 2*pi/400 and pi/200 differ in the last bits; units that
// close together are one unit.
bool NearlyEqual(double a, double b) {
  // The tolerance is absolute, 1e-12, for magnitudes up to 1 and relative above: at 1000 it is
  // 1e-9.
  return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

HRESULT ScalarReference::MakeBase(const com::Bstr& name, REFGUID category,
                                  IScalarReference** base) {
  com::ComPtr<ScalarReference> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  made->name_ = name;
  made->category_ = category;
  return made->QueryInterface(IScalarReference::kIid, reinterpret_cast<void**>(base));
}

HRESULT ScalarReference::MakeUnit(const com::Bstr& name, IScalarReference* base, double factor,
                                  double offset, IScalarReference** unit) {
  com::ComPtr<ScalarReference> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  made->name_ = name;
  // Through the setters, so that their checks hold for new units too; on a refusal `made` frees
  // the half-built object.
  if (HRESULT hr = made->SetBase(base); FAILED(hr)) return hr;
  if (HRESULT hr = made->SetFactor(factor); FAILED(hr)) return hr;
  made->offset_ = offset;
  return made->QueryInterface(IScalarReference::kIid, reinterpret_cast<void**>(unit));
}

HRESULT ScalarReference::Name(com::Bstr* name) {
  return com::Out(name, name_);
}

HRESULT ScalarReference::UnitCategory(GUID* category) {
  if (HRESULT hr = com::CheckOut(category); FAILED(hr)) return hr;
  if (!base_) {
    *category = category_;
    return S_OK;
  }
  // A unit's own category_ is not consulted: the category is that of the root its chain ends in.
  LinearMapping mapping;
  if (HRESULT hr = LinearMapping::Resolve(this, &mapping); FAILED(hr)) return hr;
  *category = mapping.category;
  return S_OK;
}

HRESULT ScalarReference::Base(IScalarReference** base) {
  if (HRESULT hr = com::CheckOut(base); FAILED(hr)) return hr;
  base_.CopyTo(base);
  // S_FALSE is a success code, so a walk along the chain, as in SetBase, meets no error at the
  // root and ends on the null pointer.
  return base_ ? S_OK : S_FALSE;
}

HRESULT ScalarReference::Factor(double* factor) {
  return com::Out(factor, factor_);
}

HRESULT ScalarReference::Offset(double* offset) {
  return com::Out(offset, offset_);
}

// Compares what the references mean, not their names or identity: a unit of factor 12 on one of
// factor 0.0254 equals a unit of factor 0.3048 on the same root.
HRESULT ScalarReference::IsEqual(IScalarReference* other, VARIANT_BOOL* equal) {
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  if (!other) return E_INVALIDARG;
  LinearMapping mine;
  LinearMapping theirs;
  if (HRESULT hr = LinearMapping::Resolve(this, &mine); FAILED(hr)) return hr;
  if (HRESULT hr = LinearMapping::Resolve(other, &theirs); FAILED(hr)) return hr;
  bool same = mine.SharesRootWith(theirs) && NearlyEqual(mine.scale, theirs.scale) &&
              NearlyEqual(mine.offset, theirs.offset);
  *equal = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT ScalarReference::SetName(const com::Bstr& name) {
  name_ = name;
  // The name takes no part in a mapping, hence no Edited().
  return S_OK;
}

HRESULT ScalarReference::SetBase(IScalarReference* base) {
  // Walk the new base's chain: meeting this reference would make a loop.
  com::ComPtr<IScalarReference> step(base);
  for (int depth = 0; step; ++depth) {
    // Bounds the walk even where the chain loops without this reference. A chain of kMaxBaseChain
    // references passes; one more is refused.
    if (depth == kMaxBaseChain) return E_INVALIDARG;
    if (com::IsSameObject(step.Get(), static_cast<IScalarReference*>(this))) return E_INVALIDARG;
    // A separate pointer, since receiving into `step` would release the object whose Base is being
    // called.
    com::ComPtr<IScalarReference> next;
    if (HRESULT hr = step->Base(next.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    step = next;
  }
  base_ = base;
  Edited();
  return S_OK;
}

HRESULT ScalarReference::SetFactor(double factor) {
  // Converting from the root divides by the scale, so zero cannot be allowed; NaN passes the first
  // test and is caught by isfinite.
  if (factor == 0.0 || !std::isfinite(factor)) return E_INVALIDARG;
  factor_ = factor;
  Edited();
  return S_OK;
}

HRESULT ScalarReference::SetOffset(double offset) {
  if (!std::isfinite(offset)) return E_INVALIDARG;
  offset_ = offset;
  Edited();
  return S_OK;
}

void ScalarReference::Edited() {
  // Tells holders of resolved mappings, such as ScalarValueConverter, that their numbers may be
  // out of date.
  if (mapped_) NoteScalarReferenceEdit();
}

}  // namespace surveycore
