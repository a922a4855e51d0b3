/*
 * Works out standard deviations for objects that hold M0 and the cofactors themselves: a get loads
 * these values into the kept quality object and asks it, a put also copies its results back.
 */
#include "FieldCoordinate.h"

#include "com/ClassRegistry.h"

namespace survey {

HRESULT GetQualityObject(com::ComPtr<IStdDevSurveyCoordinate>& kept,
                         com::ComPtr<IStdDevSurveyCoordinate>* quality) {
  if (!kept) {
    if (HRESULT hr =
            CoCreateInstance(CLSID_SurveyCoordinate, nullptr,
                             CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                             IStdDevSurveyCoordinate::kIid, kept.ReleaseAndGetVoidAddress());
        FAILED(hr))
      return hr;
  }
  *quality = kept;
  return S_OK;
}

HRESULT GetStdDev(IStdDevSurveyCoordinate* self, com::ComPtr<IStdDevSurveyCoordinate>& kept,
                  HRESULT (IStdDevSurveyCoordinate::*get)(com::Variant*), com::Variant* sigma) {
  com::ComPtr<IStdDevSurveyCoordinate> quality;
  if (HRESULT hr = GetQualityObject(kept, &quality); FAILED(hr)) return hr;
  // Loaded before each get, since the kept object still holds the values of the last call.
  if (HRESULT hr = quality->CopyStdDevFrom(self); FAILED(hr)) return hr;
  return (quality.Get()->*get)(sigma);
}

HRESULT PutStdDev(IStdDevSurveyCoordinate* self, com::ComPtr<IStdDevSurveyCoordinate>& kept,
                  HRESULT (IStdDevSurveyCoordinate::*put)(const com::Variant&),
                  const com::Variant& sigma) {
  com::ComPtr<IStdDevSurveyCoordinate> quality;
  if (HRESULT hr = GetQualityObject(kept, &quality); FAILED(hr)) return hr;
  // The put starts from the present cofactors of `self`, not from those a former call left behind.
  if (HRESULT hr = quality->CopyStdDevFrom(self); FAILED(hr)) return hr;
  if (HRESULT hr = (quality.Get()->*put)(sigma); FAILED(hr)) return hr;
  // Reached when the quality object took the value, so a refused sigma leaves `self` unchanged.
  return self->CopyStdDevFrom(quality.Get());
}

}  // namespace survey
