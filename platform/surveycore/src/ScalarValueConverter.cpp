#include "surveycore/ScalarValueConverter.h"

#include "LinearMapping.h"
#include "com/OutParam.h"

namespace surveycore {

HRESULT ScalarValueConverter::FromReference(IScalarReference** from) {
  return com::Out(from, from_);
}

HRESULT ScalarValueConverter::ToReference(IScalarReference** to) {
  return com::Out(to, to_);
}

HRESULT ScalarValueConverter::SetReferences(IScalarReference* from, IScalarReference* to) {
  if (!from || !to) return E_INVALIDARG;
  from_ = from;
  to_ = to;
  return S_OK;
}

HRESULT ScalarValueConverter::Convert(const com::Variant& /*options*/, double value,
                                      double* result) {
  if (HRESULT hr = com::CheckOut(result); FAILED(hr)) return hr;
  if (!from_ || !to_) return E_UNEXPECTED;
  // Resolved at every call: a reference may be edited after SetReferences.
  LinearMapping from;
  LinearMapping to;
  if (HRESULT hr = LinearMapping::Resolve(from_.Get(), &from); FAILED(hr)) return hr;
  if (HRESULT hr = LinearMapping::Resolve(to_.Get(), &to); FAILED(hr)) return hr;
  if (!from.SharesRootWith(to)) return E_FAIL;
  *result = to.FromRoot(from.ToRoot(value));
  return S_OK;
}

}  // namespace surveycore
