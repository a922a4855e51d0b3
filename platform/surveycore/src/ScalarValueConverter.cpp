/*
 * Converts values from one reference to another by way of their common root. The first conversion
 * resolves both chains and, where the mappings are kept, copies their scales and offsets into
 * settled_; later ones need only arithmetic until an edit or a new pair of references.
 */
#include "surveycore/ScalarValueConverter.h"

#include <memory>

#include "LinearMapping.h"
#include "com/OutParam.h"

namespace surveycore {

// The constructor and destructor are defined here because unique_ptr needs the complete
// ResolvedMappings for both.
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
  // The edit count alone would not reveal a new pair, and Convert would go on with the old
  // numbers.
  settled_.valid = false;
  return S_OK;
}

HRESULT ScalarValueConverter::Convert(const com::Variant& /*options*/, double value,
                                      double* result) {
  if (HRESULT hr = com::CheckOut(result); FAILED(hr)) return hr;
  if (!from_ || !to_) return E_UNEXPECTED;
  // A reference may be edited after SetReferences: the mappings follow every edit.
  if (!settled_.valid || settled_.edits != ScalarReferenceEdits()) {
    const LinearMapping* from = nullptr;
    const LinearMapping* to = nullptr;
    bool kept = false;
    if (HRESULT hr = mappings_->Resolve(from_.Get(), to_.Get(), &from, &to, &kept); FAILED(hr))
      return hr;
    // Without a common root, as from a length to an angle, settled_ is not refreshed, so the next
    // call resolves again.
    if (!from->SharesRootWith(*to)) return E_FAIL;
    if (!kept) {
      *result = to->FromRoot(from->ToRoot(value));
      return S_OK;
    }
    // From feet to meters these are 0.3048, 0, 1 and 0, so 10 becomes (10 * 0.3048 + 0 - 0) / 1 =
    // 3.048.
    settled_ = {true, ScalarReferenceEdits(), from->scale, from->offset, to->scale, to->offset};
  }
  // As LinearMapping's ToRoot and FromRoot.
  *result =
      (value * settled_.fromScale + settled_.fromOffset - settled_.toOffset) / settled_.toScale;
  return S_OK;
}

}  // namespace surveycore
