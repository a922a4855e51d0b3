// The import driver: one SDR field book into a survey, each failing step logged at level 3, and
// the points the merge left without map geometry named.
#include <optional>
#include <string>

#include "com/ClassRegistry.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "survey/converters/PointsWithoutGeometry.h"
#include "survey/sdr/SDRFormatConverter.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataExMerger.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "surveycore/UnitCode.h"
#include "win/RegistryStore.h"

namespace survey::sdr {
namespace {

// The failure to answer for a step whose call succeeded without giving what it should.
HRESULT ImportStepFailure(HRESULT hr) {
  // A call may answer S_OK and still leave its pointer null. Callers go on unless FAILED is true,
  // so that S_OK is turned into E_FAIL here, while a real failure code is kept.
  return FAILED(hr) ? hr : E_FAIL;
}

// The base of the environment's reference of `code`; a missing reference or base is logged
// with its message.
HRESULT PredefinedReferenceBase(IScalarReferenceEnvironment* environment, int32_t code,
                                const char* noReference, const char* noBase, SdrReader& reader,
                                com::ComPtr<IScalarReference>* base) {
  com::ComPtr<IScalarReference> reference;
  HRESULT hr = environment->PredefinedReference(code, reference.ReleaseAndGetAddressOf());
  // The pointer decides, not hr, so a success code without a reference also stops the import.
  if (!reference) {
    reader.Log(noReference + SdrErrorCode(hr), kSdrError);
    return ImportStepFailure(hr);
  }
  hr = reference->Base(base->ReleaseAndGetAddressOf());
  if (!*base) {
    reader.Log(noBase + SdrErrorCode(hr), kSdrError);
    return ImportStepFailure(hr);
  }
  return S_OK;
}

}  // namespace

HRESULT SDRFormatConverter::Import(const com::Bstr& fileName, ISurvey* target,
                                   ITrackCancel* tracker, VARIANT_BOOL flag) {
  // Refused before anything is cleared, so such a call leaves the last import's container and
  // angle unit as they were.
  if (!target || !tracker) return E_INVALIDARG;
  // Reading and merging create their objects by class identifier: the registry is looked at once.
  win::RegistryOperation registryOperation;
  // PointLine, MeasurementLine and AngleUnit answer from these three members. They are emptied
  // before the reading, so a book that fails early cannot be answered for with the previous book's
  // values.
  bookLines_.Clear();
  measurementLines_.Clear();
  angleRadiansPerUnit_ = 0.0;
  if (HRESULT hr = ReadBook(fileName, target, tracker, flag != VARIANT_FALSE); FAILED(hr))
    return hr;

  const com::ComPtr<IOperationCodeHandler> handler = CurrentHandler();
  com::ComPtr<ITLDataExMerger> merger;
  if (HRESULT hr = com::CreateObject(CLSID_TLDataExMerger, &merger); !merger) {
    LogSdrMessage(log_.Get(),
                  "TLDataExchangeMerger could not be co-created. Error: " + SdrErrorCode(hr),
                  kSdrError);
    return ImportStepFailure(hr);
  }
  // The merger needs the filled container, the log and this object's settings before MergeAll.
  // Through the settings it can come back to this converter while it runs, so the line tables must
  // stay filled until MergeAll returns.
  merger->SetDataContainer(container_.Get());
  merger->SetMessageLog(log_.Get());
  merger->SetImportSettings(this);
  const HRESULT merged = merger->MergeAll(target, handler.Get(), tracker, flag);
  // Cleared before the result is looked at, so a failed merge leaves no lines behind either. The
  // angle factor stays until the next accepted Import resets it.
  bookLines_.Clear();
  measurementLines_.Clear();
  if (FAILED(merged)) return merged;
  // These checks run only after a merge that succeeded. Their warnings go to the log and leave the
  // merge's answer unchanged.
  if (std::optional<std::string> warning = converters::PointsWithoutGeometryWarning(
          container_.Get(), "A point got no map geometry."))
    LogSdrMessage(log_.Get(), *warning, kSdrWarning);
  for (const std::string& warning : converters::UnplacedSetupWarnings(container_.Get()))
    LogSdrMessage(log_.Get(), warning, kSdrWarning);
  return merged;
}

HRESULT SDRFormatConverter::ReadBook(const com::Bstr& fileName, ISurvey* target,
                                     ITrackCancel* tracker, bool keepLines) {
  // The previous import's sets and reading state are not this one's.
  container_->RemoveAll();
  SdrReader reader;
  // The reader writes straight into the converter's member, which outlives this local reader.
  // Measurement lines are thus kept whatever keepLines says, unlike point lines.
  reader.measurementLines = &measurementLines_;
  reader.container = container_;
  reader.log = log_;

  if (format_) {
    com::ComPtr<IFormatOrigin> origin;
    if (FAILED(format_.As(&origin))) return E_FAIL;
    const HRESULT hr =
        origin->SpatialReference(reader.originSpatialReference.ReleaseAndGetAddressOf());
    if (!reader.originSpatialReference) {
      reader.Log("No origin spatial reference found. Error: " + SdrErrorCode(hr), kSdrError);
      return ImportStepFailure(hr);
    }
  }
  if (!reader.originSpatialReference) {
    // Reached only without a format object: a format that yields no reference has already ended
    // the import above.
    const HRESULT hr =
        com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &reader.originSpatialReference);
    if (!reader.originSpatialReference) {
      reader.Log("UnknownCoordinateSystem could not be co-created. Error: " + SdrErrorCode(hr),
                 kSdrError);
      return ImportStepFailure(hr);
    }
  }

  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (HRESULT hr = com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment);
      !environment) {
    reader.Log("ScalarReferenceEnvironment could not be co-created. Error: " + SdrErrorCode(hr),
               kSdrError);
    return ImportStepFailure(hr);
  }
  // Both bases go directly into the reader's members and must be there before the reading, since
  // the header's unit codes are turned into units built on them.
  if (HRESULT hr = PredefinedReferenceBase(
          environment.Get(), surveycore::kUnitRadian,
          "Radians ScalarReference could not be created. Error: ",
          "Could not retrieve radians scalar reference base. Error: ", reader, &reader.radiansBase);
      FAILED(hr))
    return hr;
  if (HRESULT hr = PredefinedReferenceBase(
          environment.Get(), surveycore::kUnitMeter,
          "Meter ScalarReference could not be created. Error: ",
          "Could not retrieve meter scalar reference base. Error: ", reader, &reader.meterBase);
      FAILED(hr))
    return hr;

  com::ComPtr<IGeoDataset> dataset;
  if (FAILED(com::QueryTo(target, &dataset))) return E_FAIL;
  dataset->SpatialReference(reader.targetSpatialReference.ReleaseAndGetAddressOf());

  TextLineReader lines;
  if (HRESULT hr = lines.Open(fileName.str(), 0); FAILED(hr)) {
    reader.Log("Could not open source file.", kSdrError);
    return hr;
  }
  // Set before the reading because it is only the starting date: each header or note date that
  // reads replaces it for the records that follow.
  reader.currentDate = lines.GetCreationTime();
  const HRESULT read = reader.ReadSdrFile(lines, tracker);
  // ReadSdrFile worked on a copy of lines that shares the open file, so this one Close ends it for
  // both.
  lines.Close();
  // Every reading failure is answered as E_FAIL, including the E_ABORT of a tracker that says
  // stop.
  if (FAILED(read)) return E_FAIL;
  // This has to wait for the end of the reading, as the book's own header names the units and the
  // records create the sets.
  if (HRESULT hr = reader.SetFieldUnits(); FAILED(hr)) {
    reader.Log("Failed to set references. Error: " + SdrErrorCode(hr), kSdrError);
    return hr;
  }
  // The points and their lines live in the reader, which goes when this method returns, so they
  // are copied out now.
  if (keepLines) reader.KeepPointLines(bookLines_);
  // The factor is in radians per unit: about 0.01745 for a book in degrees, 0.01571 for one in
  // gon. Without a unit, or when Factor fails, it is put back to 0, which AngleUnit answers with
  // S_FALSE.
  if (IScalarReference* angle = reader.FileAngleUnit();
      !angle || FAILED(angle->Factor(&angleRadiansPerUnit_)))
    angleRadiansPerUnit_ = 0.0;
  return S_OK;
}

}  // namespace survey::sdr
