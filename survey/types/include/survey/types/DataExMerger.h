// The data exchange merger: writes the data sets of a data exchange container into a survey of a
// survey dataset, and exports survey objects into data sets. The field data converters create it
// by class identifier and hand it their coordinate import settings.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"
#include "com/Variant.h"

struct IDataExchangeContainer;
struct IMessageLog;
struct IOperationCodeHandler;
struct ISpatialReference;
struct IStdDevSurveyCoordinate;
struct ISurvey;
struct ISurveyObjectCollection;
struct ITrackCancel;

// What a converter tells the merger about the coordinates it imported. A get of an object
// property fails (E_FAIL) while the property was never put.
struct ICoordinateImportSettings : IUnknown {
  COM_INTERFACE_ID("{66D74704-987D-4FFB-A999-AC878CB3D59D}");
  // The spatial reference the imported coordinates are given in.
  virtual HRESULT SetSourceSpatialReference(ISpatialReference* reference) = 0;
  virtual HRESULT SourceSpatialReference(ISpatialReference** reference) = 0;
  // The transformation into the survey's system: a 3-D rotation transformation for local
  // coordinates, or a geographic transformation for the projection.
  virtual HRESULT SetTransformation(IUnknown* transformation) = 0;
  virtual HRESULT Transformation(IUnknown** transformation) = 0;
  // Joins a survey's prefix to a point name ("A_101").
  virtual HRESULT PrefixSeparator(com::Bstr* separator) = 0;
  virtual HRESULT SetPrefixSeparator(const com::Bstr& separator) = 0;
  // The accuracy an imported coordinate without one takes.
  virtual HRESULT DefaultStdDevCoordinate(IStdDevSurveyCoordinate** coordinate) = 0;
  virtual HRESULT SetDefaultStdDevCoordinate(IStdDevSurveyCoordinate* coordinate) = 0;
};

// What a converter tells the merger of its book's lines, so that a warning of the merge names one:
// the line of the last coordinate of the point `name` (as the book names it) that gave it a
// position, or with `height` set the last that gave it a height. S_FALSE, 0, where none did.
struct IBookPointLines : IUnknown {
  COM_INTERFACE_ID("{7C1E9A52-3D4B-4E8F-9A61-2B5D8C0F4E37}");
  virtual HRESULT PointLine(const com::Bstr& name, VARIANT_BOOL height, int32_t* line) = 0;
};

// What a converter tells the merger of the lines its measurements were read at, so that a
// warning of a sight names its line: the line of the measurement data object `id` of the
// book's measurement set. S_FALSE, 0, for one it does not know.
struct IBookMeasurementLines : IUnknown {
  COM_INTERFACE_ID("{3B8E5F21-6C7A-4D90-8E13-5A2F9C4D7B60}");
  virtual HRESULT MeasurementLine(int32_t id, int32_t* line) = 0;
};

// What a converter tells the merger of its book's angles, so that a warning gives an angle as the
// book does: the radians of the book's angle unit, and whether the book writes degrees as
// degrees, minutes and seconds. S_FALSE where no book was read.
struct IBookAngleUnit : IUnknown {
  COM_INTERFACE_ID("{5D2A7C94-1E6B-4F38-B0C7-9A4E2D61F853}");
  virtual HRESULT AngleUnit(double* radiansPerUnit, VARIANT_BOOL* sexagesimal) = 0;
};

namespace survey {

// How the merger writes into a survey dataset of a remote database workspace. A stored value
// outside these acts as kDirectMerge.
enum DataMergeMode : int32_t {
  kDirectMerge = 0,       // no transaction and no edit session of the merger's own
  kTransactionMerge = 1,  // one transaction around the merge
  kVersionedMerge = 2,    // one edit session and operation around the merge
};

// Versioned mode is required, but the survey dataset is not registered as versioned.
inline constexpr HRESULT kMergeNeedsVersionedDataset = static_cast<HRESULT>(0x80040356u);

}  // namespace survey

struct ITLDataExMerger : IUnknown {
  COM_INTERFACE_ID("{4F5DAB18-C21B-11D4-91FF-00508B48AE82}");
  // E_INVALIDARG without an out; E_FAIL while none is held.
  virtual HRESULT MessageLog(IMessageLog** log) = 0;
  virtual HRESULT SetMessageLog(IMessageLog* log) = 0;
  virtual HRESULT ImportSettings(ICoordinateImportSettings** settings) = 0;
  // Takes copies of the source spatial reference, default accuracy and transformation now; the
  // prefix separator is read each time it is needed.
  virtual HRESULT SetImportSettings(ICoordinateImportSettings* settings) = 0;
  // Makes a container on the first get when none was put.
  virtual HRESULT DataContainer(IDataExchangeContainer** container) = 0;
  virtual HRESULT SetDataContainer(IDataExchangeContainer* container) = 0;
  // The single merges run in whatever edit state the caller set up.
  virtual HRESULT MergePoints(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) = 0;
  virtual HRESULT MergeSetups(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) = 0;
  virtual HRESULT MergeFeatures(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) = 0;
  // Reads the settings, starts the session the workspace calls for, merges everything and
  // finishes the session. `handler` may be null.
  virtual HRESULT MergeAll(ISurvey* target, IOperationCodeHandler* handler, ITrackCancel* tracker,
                           VARIANT_BOOL flag) = 0;
  // Copies survey objects into new data sets of the data container. `reserved` is not read.
  virtual HRESULT ExportSurveyObjects(ISurveyObjectCollection* objects,
                                      const com::Variant& reserved, ITrackCancel* tracker) = 0;
  // The settings under HKCU "Software\Ovra\Tallis\DataExchange\Importer"; a put writes all
  // three and answers S_OK whatever the write gives.
  virtual HRESULT SetPreferredDataMergeMode(int32_t mode) = 0;
  virtual HRESULT PreferredDataMergeMode(int32_t* mode) = 0;
  virtual HRESULT SetReconcileRetries(int32_t retries) = 0;
  virtual HRESULT ReconcileRetries(int32_t* retries) = 0;
};

// Fieldora's merger ("ovraSurveyDX.TLDataExMerger.1").
inline constexpr CLSID CLSID_TLDataExMerger =
    com::GuidLiteral("{4F5DAB19-C21B-11D4-91FF-00508B48AE82}");
