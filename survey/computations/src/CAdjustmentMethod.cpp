// CAdjustmentMethod's own operations, its statistics and the order of a run.
#include "CAdjustmentMethod.h"

#include <fmt/printf.h>

#include "ActiveWindow.h"
#include "adjustengine/Move3.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/ErrorInformation.h"
#include "survey/common/ServerModule.h"
#include "survey/types/PointSetup.h"
#include "survey/types/RejectedCoordinate.h"
#include "survey/types/RejectedPolarMeasurement.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Environment.h"
#include "win/StringTable.h"

namespace survey {
namespace {

// String ids of the failure messages. The first format takes two paths, the error file and the
// engine's .cg3 file; the second takes the error file alone.
constexpr win::UINT kProvisionalCoordinatesFailed = 8041;
constexpr win::UINT kAdjustmentFailed = 8043;

// These repeat the names FillAdjustmentSettings gives the engine; if they differ, the messages
// point to files that the engine did not write.
constexpr char kLogFileName[] = "AdjLog.txt";
constexpr char kErrorFileName[] = "AdjErr.txt";

}  // namespace

// File names are appended to the work directory without a separator, so it has to end with one. A
// projection point that could not be created stays null here and makes ExportAdjustedCoordinates
// fail later.
CAdjustmentMethod::CAdjustmentMethod() : workDirectory_(win::GetTempPath()) {
  com::CreateObject(geometry::kClsidPoint, &projectionPoint_);
}

CAdjustmentMethod::~CAdjustmentMethod() = default;

// Only 0 is refused at this point; FillAdjustmentSettings limits the dimension to 1 to 3 when a
// run starts.
HRESULT CAdjustmentMethod::SetDimension(int32_t dimension) {
  if (dimension == 0) return E_INVALIDARG;
  dimension_ = dimension;
  return S_OK;
}

HRESULT CAdjustmentMethod::Dimension(int32_t* dimension) {
  if (!dimension) return E_POINTER;
  *dimension = dimension_;
  return S_OK;
}

// Shared by both test value setters. The value is converted to a double before anything is stored,
// so a refused value leaves the old one and the dirty flag as they were. The slot keeps the
// converted variant: a value set as the integer 5 reads back as the double 5.0.
HRESULT CAdjustmentMethod::PutTestValue(const com::Variant& value, com::Variant* slot,
                                        double* number) {
  if (value.IsEmpty() || value.IsNull()) return E_FAIL;
  com::Variant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return E_FAIL;
  *slot = converted;
  *number = converted.dblVal;
  // The statistics at hand no longer belong to the test values, so the getters refuse them from
  // here on.
  dirty_ = true;
  return S_OK;
}

HRESULT CAdjustmentMethod::SetFirstTestValue(const com::Variant& value) {
  return PutTestValue(value, &firstTestValue_, &firstTest_);
}

HRESULT CAdjustmentMethod::FirstTestValue(com::Variant* value) {
  if (!value) return E_POINTER;
  *value = firstTestValue_;
  return S_OK;
}

HRESULT CAdjustmentMethod::SetSecondTestValue(const com::Variant& value) {
  return PutTestValue(value, &secondTestValue_, &secondTest_);
}

HRESULT CAdjustmentMethod::SecondTestValue(com::Variant* value) {
  if (!value) return E_POINTER;
  *value = secondTestValue_;
  return S_OK;
}

// Guard of the statistics getters. The null check comes first, so a null pointer gives E_POINTER
// even while the results are out of date; otherwise a set dirty flag gives E_FAIL.
HRESULT CAdjustmentMethod::StatisticsReadable(const void* out) const {
  if (!out) return E_POINTER;
  return dirty_ ? E_FAIL : S_OK;
}

HRESULT CAdjustmentMethod::Statistic1(com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  *value = statistics_.Get(_STATISTICS::VarianceFactor);
  return S_OK;
}

// The index counts from 1 here, unlike in Statistic3 and Statistic4, where it counts from 0: index
// 3 reads kFields[2], the largest W value.
HRESULT CAdjustmentMethod::Statistic2(int32_t index, com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  static constexpr Field<double> kFields[] = {_STATISTICS::CriticalVarianceFactor,
                                              _STATISTICS::CriticalW, _STATISTICS::LargestW,
                                              _STATISTICS::WeightedSquareSum};
  if (index < 1 || index > 4) return E_FAIL;
  *value = statistics_.Get(kFields[index - 1]);
  return S_OK;
}

// Index 0 gives the stations and 1 the observation records; anything else is E_FAIL with the
// output untouched.
HRESULT CAdjustmentMethod::Statistic3(int32_t index, com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  static constexpr Field<int16_t> kFields[] = {_STATISTICS::Stations,
                                               _STATISTICS::ObservationRecords};
  if (index < 0 || index > 1) return E_FAIL;
  *value = statistics_.Get(kFields[index]);
  return S_OK;
}

// The index follows the table's order: 0 directions, 1 distances, 2 zenith angles.
HRESULT CAdjustmentMethod::Statistic4(int32_t index, com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  static constexpr Field<int16_t> kFields[] = {_STATISTICS::RejectedDirections,
                                               _STATISTICS::RejectedDistances,
                                               _STATISTICS::RejectedZenithAngles};
  if (index < 0 || index > 2) return E_FAIL;
  *value = statistics_.Get(kFields[index]);
  return S_OK;
}

// The subtraction is unsigned so that it wraps instead of overflowing, and the last cast restores
// the sign. 40 components and 25 unknowns give 15; 25 and 40 give 0xFFF1 in the low 16 bits, which
// reads as -15.
HRESULT CAdjustmentMethod::Statistic5(com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  // The redundancy: observed components minus unknowns, kept to its low 16 bits as the
  // Windows engine's 16-bit result.
  const uint32_t difference = uint32_t(statistics_.Get(_STATISTICS::ObservedComponents)) -
                              uint32_t(statistics_.Get(_STATISTICS::Unknowns));
  *value = static_cast<int16_t>(static_cast<uint16_t>(difference));
  return S_OK;
}

HRESULT CAdjustmentMethod::Statistic6(com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  *value = statistics_.Get(_STATISTICS::SigmaZero);
  return S_OK;
}

HRESULT CAdjustmentMethod::Statistic7(com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  *value = statistics_.Get(_STATISTICS::MeanRedundancy);
  return S_OK;
}

HRESULT CAdjustmentMethod::Statistic8(com::Variant* value) {
  if (HRESULT hr = StatisticsReadable(value); FAILED(hr)) return hr;
  *value = statistics_.Get(_STATISTICS::LargestCorrection);
  return S_OK;
}

HRESULT CAdjustmentMethod::RejectedCoordinateCount(int32_t* count) {
  if (HRESULT hr = StatisticsReadable(count); FAILED(hr)) return hr;
  *count = static_cast<int32_t>(rejectedCoordinates_.size());
  return S_OK;
}

// The index is checked before the dirty flag, so a bad index gives E_INVALIDARG even when the
// results are out of date. The list is in ascending order of rejection value 2, as
// ImportRejectedObservations sorts it. QueryInterface adds a reference, which the caller has to
// release.
HRESULT CAdjustmentMethod::RejectedCoordinate(int32_t index, IRejectedCoordinate** coordinate) {
  if (!coordinate) return E_POINTER;
  if (index < 0 || index >= static_cast<int32_t>(rejectedCoordinates_.size())) return E_INVALIDARG;
  if (dirty_) return E_FAIL;
  return rejectedCoordinates_[index]->QueryInterface(IRejectedCoordinate::kIid,
                                                     reinterpret_cast<void**>(coordinate));
}

HRESULT CAdjustmentMethod::RejectedMeasurementCount(int32_t* count) {
  if (HRESULT hr = StatisticsReadable(count); FAILED(hr)) return hr;
  *count = static_cast<int32_t>(rejectedMeasurements_.size());
  return S_OK;
}

// Follows the same order of checks as RejectedCoordinate, but hands out a plain IUnknown, which
// the caller queries for the interface it needs.
HRESULT CAdjustmentMethod::RejectedMeasurement(int32_t index, IUnknown** measurement) {
  if (!measurement) return E_POINTER;
  if (index < 0 || index >= static_cast<int32_t>(rejectedMeasurements_.size())) return E_INVALIDARG;
  if (dirty_) return E_FAIL;
  return rejectedMeasurements_[index]->QueryInterface(IUnknown::kIid,
                                                      reinterpret_cast<void**>(measurement));
}

HRESULT CAdjustmentMethod::InterfaceSupportsErrorInfo(REFIID iid) {
  return iid == IAdjustmentMethod::kIid ? S_OK : S_FALSE;
}

// Drops what only a run needs. The statistics and the two rejected lists stay, because the getters
// read them after the run has ended.
void CAdjustmentMethod::ClearRun() {
  stations_.reset();
  observations_.reset();
  points_.clear();
  skipped_.clear();
  stationList_.clear();
  observationList_.clear();
}

// Runs the steps in a fixed order, each relying on the ones before it: counting, settings,
// loading, provisional coordinates, adjustment, then the three result steps. The first failure
// ends the chain and its code is returned.
HRESULT CAdjustmentMethod::RunAdjustment() {
  HRESULT hr = E_FAIL;
  // AddPoint does not count a point it finds in the map, so a leftover entry would make the
  // station array too small.
  points_.clear();
  skipped_.clear();
  try {
    // The engine's calls report success as 1 rather than by an HRESULT, so their failures are
    // turned into E_FAIL with an error text for the caller.
    const auto engineFailure = [](const std::string& text) {
      AppendErrorText(CLSID_AdjustmentMethod, IAdjustmentMethod::kIid, com::Bstr(text));
      return E_FAIL;
    };
    const std::string errorFile = workDirectory_ + kErrorFileName;
    const auto message = [](win::UINT id) { return win::LoadString(ResourceModule(), id); };
    // The empty branches are intended: the condition has already stored the failure in hr, and
    // taking the branch skips all later steps.
    if (hr = CollectAdjustmentPoints(); FAILED(hr)) {
    } else if (hr = FillAdjustmentSettings(); FAILED(hr)) {
    } else if (hr = LoadEngineStationsAndObservations(); FAILED(hr)) {
    } else if (Move3::COGO(0) != 1) {
      hr = engineFailure(fmt::sprintf(message(kProvisionalCoordinatesFailed), errorFile,
                                      workDirectory_ + kLogFileName + ".cg3"));
    } else if (Move3::Adjust(statistics_, ActiveWindow()) != 1) {
      hr = engineFailure(fmt::sprintf(message(kAdjustmentFailed), errorFile));
    } else if (hr = ExportAdjustedCoordinates(); FAILED(hr)) {
    } else if (hr = ImportAdjustmentResults(); FAILED(hr)) {
    } else {
      // Rejected entries are looked up by number in stationList_ and observationList_, so this has
      // to happen before ClearRun empties them.
      hr = ImportRejectedObservations();
    }
  } catch (...) {
    // An exception leaves hr at the result of the last finished step. If filling the settings
    // throws after a successful count, hr still holds S_OK and would report success; an earlier
    // failure code is kept.
    if (SUCCEEDED(hr)) hr = E_FAIL;
  }
  // Both cleanups come after the catch, so they happen on success, on failure and after an
  // exception, and only once the results have been read.
  Move3::Release();
  ClearRun();
  return hr;
}

}  // namespace survey
