#include "surveycore/ScalarValueConverter.h"

#include <memory>

#include "LinearMapping.h"
#include "com/OutParam.h"

namespace surveycore {

ScalarValueConverter::ScalarValueConverter() : mappings_(std::make_unique<ResolvedMappings>()) {}
ScalarValueConverter::~ScalarValueConverter() = default;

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
  // A reference may be edited after SetReferences: the mappings follow every edit.
  const LinearMapping* from = nullptr;
  const LinearMapping* to = nullptr;
  if (HRESULT hr = mappings_->Resolve(from_.Get(), to_.Get(), &from, &to); FAILED(hr)) return hr;
  if (!from->SharesRootWith(*to)) return E_FAIL;
  *result = to->FromRoot(from->ToRoot(value));
  return S_OK;
}

}  // namespace surveycore
