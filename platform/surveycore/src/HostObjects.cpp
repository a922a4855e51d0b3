/*
 * Keeps in memory what its callers hand over: the calls made to an operation handler, a spatial
 * reference, and a list of survey objects that can be enumerated by kind. Enumeration copies the
 * matches into a list of its own, so objects added later do not appear in it.
 */
#include "surveycore/HostObjects.h"

#include "ListEnumerator.h"
#include "SurveyObject.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace surveycore {

HRESULT OperationCodeHandler::Interpret(IDataExchangeContainer* container, int32_t code,
                                        ITrackCancel* tracker) {
  // Recorded before the result is chosen, so a call that injection makes fail is listed too.
  calls_.push_back(
      {com::ComPtr<IDataExchangeContainer>(container), code, com::ComPtr<ITrackCancel>(tracker)});
  return com::InjectedResult("OperationCodeHandler.Interpret");
}

HRESULT SurveyDef::SetSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}

HRESULT SurveyDef::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, reference_);
}

HRESULT SurveyObjectCollection::ObjectsOfKind(int32_t kind, IEnumSurveyObject** objects) {
  if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
  std::vector<com::ComPtr<ISurveyObject>> found;
  for (const com::ComPtr<ISurveyObject>& object : objects_) {
    SurveyObjectCore* core = CoreOf(object.Get());
    com::ComPtr<ISurveyClass> surveyClass;
    // An object whose class cannot be had keeps -1, and so matches only a request for kind -1.
    int32_t objectKind = -1;
    if (core)
      objectKind = core->Kind();
    else if (SUCCEEDED(object->SurveyClass(surveyClass.ReleaseAndGetAddressOf())) && surveyClass)
      surveyClass->Kind(&objectKind);
    if (objectKind == kind) found.push_back(object);
  }
  return ListEnumerator<IEnumSurveyObject, ISurveyObject>::Make(std::move(found), objects);
}

HRESULT SurveyObjectCollection::Add(ISurveyObject* object) {
  if (!object) return E_INVALIDARG;
  objects_.emplace_back(object);
  return S_OK;
}

}  // namespace surveycore
