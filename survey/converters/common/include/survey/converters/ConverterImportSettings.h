// ICoordinateImportSettings as both converters answer it: what the host puts is kept for the
// merger (and the writer) to read back.
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataExMerger.h"
#include "surveycore/StdDevSurveyCoordinate.h"

namespace survey::converters {

// A converter lists it among its interfaces in place of ICoordinateImportSettings.
class ConverterImportSettings : public ICoordinateImportSettings {
 public:
  // The object puts refuse none (E_INVALIDARG); their gets answer E_POINTER without an out and
  // E_FAIL while none is held.
  HRESULT SetSourceSpatialReference(ISpatialReference* reference) override;
  HRESULT SourceSpatialReference(ISpatialReference** reference) override;
  HRESULT SetTransformation(IUnknown* transformation) override;
  HRESULT Transformation(IUnknown** transformation) override;
  // E_INVALIDARG without an out; else a copy, empty until one is put.
  HRESULT PrefixSeparator(com::Bstr* separator) override;
  HRESULT SetPrefixSeparator(const com::Bstr& separator) override;
  // E_FAIL without an out or while none is held; the put refuses none with E_POINTER.
  HRESULT DefaultStdDevCoordinate(IStdDevSurveyCoordinate** coordinate) override;
  HRESULT SetDefaultStdDevCoordinate(IStdDevSurveyCoordinate* coordinate) override;

 protected:
  ~ConverterImportSettings() = default;

 private:
  com::ComPtr<ISpatialReference> settingsReference_;
  com::ComPtr<IUnknown> settingsObject_;
  com::Bstr settingsText_;
  com::ComPtr<IStdDevSurveyCoordinate> settingsCoordinate_;
};

}  // namespace survey::converters
