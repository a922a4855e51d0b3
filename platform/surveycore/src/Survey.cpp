/*
 * Answers for one survey: its id, prefix and name come from its own fields, while spatial
 * reference, extent and the domain test are passed on to the dataset. It holds the dataset by a
 * counted pointer, so the dataset outlives it, and tells the dataset to forget its id when it
 * goes.
 */
#include "Survey.h"

#include "SurveyDataset.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "surveycore/SurveyDataMerger.h"

namespace surveycore {

Survey::Survey(surveycore::SurveyDataset* dataset, int32_t id, std::string prefix, std::string name)
    : dataset_(dataset), id_(id), prefix_(std::move(prefix)), name_(std::move(name)) {}

// The body runs before the members are destroyed, so dataset_ still holds the dataset during this
// call.
Survey::~Survey() {
  dataset_->ForgetSurvey(id_);
}

HRESULT Survey::SurveyDataset(ISurveyDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("Survey.SurveyDataset"); FAILED(hr)) return hr;
  return com::ComPtr<ISurveyDataset>(dataset_.Get()).CopyTo(dataset);
}

HRESULT Survey::ObjectID(int32_t* id) {
  return com::Out(id, id_);
}
HRESULT Survey::Prefix(com::Bstr* prefix) {
  return com::Out(prefix, com::Bstr(prefix_));
}
HRESULT Survey::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(name_));
}

HRESULT Survey::SpatialReference(ISpatialReference** reference) {
  if (HRESULT hr = com::InjectedResult("Survey.SpatialReference"); FAILED(hr)) return hr;
  return dataset_->SpatialReference(reference);
}

HRESULT Survey::Extent(IEnvelope** extent) {
  return dataset_->Extent(extent);
}

HRESULT Survey::CheckPosition(const com::Variant& easting, const com::Variant& northing,
                              const com::Variant& /*flag*/) {
  if (HRESULT hr = com::InjectedResult("Survey.CheckPosition"); FAILED(hr)) return hr;
  // A real is taken as it is, without a conversion made: an import checks every new position.
  auto real = [](const com::Variant& value, double* number) {
    if (value.vt == VT_R8) {
      *number = value.dblVal;
      return true;
    }
    // Any other type goes through a conversion; where either value has none, the answer is
    // E_INVALIDARG and the domain is not asked.
    com::Variant converted;
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return false;
    *number = converted.dblVal;
    return true;
  };
  double x = 0.0, y = 0.0;
  if (!real(easting, &x) || !real(northing, &y)) return E_INVALIDARG;
  return dataset_->InDomain(x, y) ? S_OK : kOutOfDomain;
}

HRESULT Survey::Complete(int32_t /*flag*/) {
  if (HRESULT hr = com::InjectedResult("Survey.Complete"); FAILED(hr)) return hr;
  // Counted after the injected result, so a call made to fail leaves the count as it was.
  ++completions_;
  return S_OK;
}

HRESULT Survey::CompletionCount(int32_t* count) {
  return com::Out(count, completions_);
}

}  // namespace surveycore
