/*
 * Keeps the settings of an import between calls: a spatial reference, a transformation, a
 * separator text and a default coordinate. The setters of objects refuse null, so through them a
 * held object can be replaced but not cleared, and the matching getters fail until one is set. The
 * separator has no such unset state.
 */
#include "survey/converters/ConverterImportSettings.h"

#include "com/OutParam.h"

namespace survey::converters {
namespace {

// A get of a held object: E_POINTER without an out, E_FAIL while none is held.
template <class I>
HRESULT HeldSetting(const com::ComPtr<I>& held, I** out) {
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  if (!held) return E_FAIL;
  return com::Out(out, held);
}

}  // namespace

HRESULT ConverterImportSettings::SetSourceSpatialReference(ISpatialReference* reference) {
  if (!reference) return E_INVALIDARG;
  // The smart pointer holds a reference of its own, so the caller may release its pointer after
  // the call.
  settingsReference_ = reference;
  return S_OK;
}

HRESULT ConverterImportSettings::SourceSpatialReference(ISpatialReference** reference) {
  return HeldSetting(settingsReference_, reference);
}

HRESULT ConverterImportSettings::SetTransformation(IUnknown* transformation) {
  if (!transformation) return E_INVALIDARG;
  settingsObject_ = transformation;
  return S_OK;
}

HRESULT ConverterImportSettings::Transformation(IUnknown** transformation) {
  return HeldSetting(settingsObject_, transformation);
}

HRESULT ConverterImportSettings::PrefixSeparator(com::Bstr* separator) {
  if (!separator) return E_INVALIDARG;
  *separator = settingsText_;
  return S_OK;
}

HRESULT ConverterImportSettings::SetPrefixSeparator(const com::Bstr& separator) {
  // Any text is taken, an empty one included.
  settingsText_ = separator;
  return S_OK;
}

// A null `coordinate` and a setting not yet made both answer E_FAIL. Otherwise the held object's
// QueryInterface decides the result, and on success the caller owns the reference it gets.
HRESULT ConverterImportSettings::DefaultStdDevCoordinate(IStdDevSurveyCoordinate** coordinate) {
  if (!coordinate || !settingsCoordinate_) return E_FAIL;
  return settingsCoordinate_->QueryInterface(IStdDevSurveyCoordinate::kIid,
                                             reinterpret_cast<void**>(coordinate));
}

HRESULT ConverterImportSettings::SetDefaultStdDevCoordinate(IStdDevSurveyCoordinate* coordinate) {
  if (!coordinate) return E_POINTER;
  settingsCoordinate_ = coordinate;
  return S_OK;
}

}  // namespace survey::converters
