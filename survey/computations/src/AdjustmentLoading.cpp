// CAdjustmentMethod's loading of the engine: station records in the order of the point setups
// (each setup point, then the new targets of its polar measurements), observation records
// numbered from 1 in the same order.
//
// Every length goes to the engine in metres, the unit its settings name: heights by the
// coordinate's height unit, the cofactors of the position by the squared metres per unit of its
// projected system and Qzz by the squared height unit, instrument heights by their own unit,
// slope distances and rod heights through a CoordUtil working in metres, and the slope distance
// correction (given in the coordinates' unit) by the setup point's projected unit.
#include <algorithm>

#include <fmt/printf.h>

#include "AdjustmentAccuracy.h"
#include "CAdjustmentMethod.h"
#include "MeasurementEntries.h"
#include "SpatialReferenceUnits.h"
#include "SurveyDataConventions.h"
#include "ValueFlags.h"
#include "adjustengine/Move3.h"
#include "com/ClassRegistry.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/ObservationCorrection.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// The engine's control level a target of `role` asks for; 0 for no control point.
int32_t ControlLevel(int32_t role) {
  switch (role) {
    case 1:
      return 3;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}

// A value of the own interface when it gives a number, else the method's own of the same place,
// else 0.0.
template <class I>
double StandardDeviation(I* own, I* method, HRESULT (I::*get)(com::Variant*)) {
  // Both variables are fresh for each source, so a failed read of the first leaves nothing behind
  // for the second.
  for (I* source : {own, method}) {
    com::Variant value;
    double number = 0.0;
    if (source && SUCCEEDED((source->*get)(&value)) && ReadNumber(value, &number)) return number;
  }
  return 0.0;
}

// Pairs a getter with the record field its value goes to, so one loop in FillStandardDeviations
// serves the whole table.
struct SetupSigma {
  HRESULT (IStdDevInstrumentSetup::*get)(com::Variant*);
  Field<double> field;
};
constexpr SetupSigma kSetupSigmas[] = {
    {&IStdDevInstrumentSetup::StdDevInstrument1, _OBSERVATION::SetupSigma1},
    {&IStdDevInstrumentSetup::StdDevInstrument2, _OBSERVATION::SetupSigma2},
};

struct PolarSigma {
  HRESULT (IStdDevPolarMeasurement::*get)(com::Variant*);
  Field<double> field;
};
// These values reach the record without conversion, so they must already be in the unit the record
// uses; ApplyDeviceParameters, for example, turns arc seconds into radians before it stores the
// angles.
constexpr PolarSigma kPolarSigmas[] = {
    {&IStdDevPolarMeasurement::StdDevTarget1, _OBSERVATION::PolarSigma1},
    {&IStdDevPolarMeasurement::StdDevTarget2, _OBSERVATION::PolarSigma2},
    {&IStdDevPolarMeasurement::StdDevHzAngle, _OBSERVATION::PolarSigma3},
    {&IStdDevPolarMeasurement::StdDevHzAngle2, _OBSERVATION::PolarSigma4},
    {&IStdDevPolarMeasurement::StdDevVAngle, _OBSERVATION::PolarSigma5},
    {&IStdDevPolarMeasurement::StdDevVAngle2, _OBSERVATION::PolarSigma6},
    {&IStdDevPolarMeasurement::StdDevDistance, _OBSERVATION::PolarSigma7},
    {&IStdDevPolarMeasurement::StdDevDistance2, _OBSERVATION::PolarSigma8},
};

}  // namespace

// Fills the station and observation arrays from the used setups and then hands them to the engine
// in the order settings, stations, observations. Both arrays must be allocated beforehand, for
// stationCount_ stations and for observation indexes up to observationCount_. A measurement whose
// record cannot be filled is set aside, while a problem with a station, a missing target or a
// missing instrument height ends the load.
HRESULT CAdjustmentMethod::LoadEngineStationsAndObservations() {
  if (!pointSetups_ || !stations_ || !observations_) return E_FAIL;
  std::vector<UsedSetup> used;
  // A success code other than S_OK ends the load here with S_OK, without a call to the engine.
  if (HRESULT hr = GetUsedSetups(&used); hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
  com::ComPtr<IObservationCorrection> correction;
  if (corrections_) correction = corrections_.As<IObservationCorrection>();
  // This must come before the records are filled, because FillStandardDeviations reads the values
  // these two calls store. Their results are ignored, so a failure here does not stop the load.
  if (useDeviceInfo_) {
    ApplySetupDeviceAccuracies();
    ApplyDefaultDeviceAccuracies();
  }
  // Lengths in metres: the working frame of a coordinate without spatial reference.
  com::ComPtr<ISurveyCoordinate> meterBase;
  if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &meterBase))) return E_UNEXPECTED;
  // The loop below converts instrument heights, polar values and height units through meters_, so
  // its frame must be set first.
  meters_.SetCoordinate(meterBase.Get());

  // The lists run alongside the engine arrays: stationList_[i] belongs to stations_[i], and
  // observationList_[i] to observations_[i + 1].
  stationList_.clear();
  observationList_.clear();
  // nextStation is a zero-based index and so also the number of stations filled; e is the
  // one-based index of the next free observation, so e - 1 are filled.
  int32_t nextStation = 0, e = 1, controlLevel = 0, setupNumber = 0;
  for (const auto& [setup, instrument] : used) {
    // Counted for each used setup, even one that yields no observation, so the numbers in the
    // records can have gaps.
    ++setupNumber;
    com::ComPtr<ISurveyCoordinate> coordinate;
    int32_t role = 0, from = 0;
    setup->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), &role);
    if (!coordinate) return E_FAIL;
    if (HRESULT hr = LoadStation(coordinate.Get(), role, &nextStation, &from); FAILED(hr))
      return hr;

    com::Variant heightValue, height;
    instrument->InstrumentHeight(&heightValue);
    // An empty variant has to be caught here, because VariantChangeType would turn it into 0.0
    // without an error.
    if (heightValue.IsEmpty() || heightValue.IsNull()) return E_FAIL;
    if (HRESULT hr = VariantChangeType(&height, &heightValue, 0, VT_R8); FAILED(hr)) return hr;
    double instrumentHeight = height.dblVal;
    meters_.ConvertInstrumentHeight(instrument.Get(), &instrumentHeight);

    const double lengthFactor = MetersPerUnit(coordinate.Get());
    for (const MeasurementEntry& entry : MeasurementEntries(setup.Get())) {
      const auto& [measurement, polar, measurementRole, target, targetRole] = entry;
      // Other kinds of measurement are passed over, but a polar one without a target ends the
      // whole load.
      if (!polar) continue;
      if (!target) return E_FAIL;
      // The highest level among the targets wins: roles 2 and 3 ask for 1 and 2 and give 2. A
      // measurement skipped further down still counts, and the role of the setup point itself does
      // not.
      controlLevel = std::max(controlLevel, ControlLevel(targetRole));
      int32_t to = 0;
      if (HRESULT hr = LoadStation(target.Get(), targetRole, &nextStation, &to); FAILED(hr))
        return hr;

      // Slots 1 to observationCount_ exist. With a count of 5, e reaches 6 once all are filled,
      // and a further measurement must stop before it writes past the end.
      if (e == observationCount_ + 1) return E_UNEXPECTED;
      _OBSERVATION& record = observations_[e];
      record.Set(_OBSERVATION::FromStation, from);
      record.Set(_OBSERVATION::ToStation, to);
      record.Set(_OBSERVATION::InstrumentHeight, instrumentHeight);
      // Two point setups at one station are two sets with their own orientations, even with
      // one instrument height.
      record.Set(_OBSERVATION::SetupNumber, setupNumber);
      // Both end points must be set before FillObservationRecord asks for the corrections; it adds
      // the date itself.
      if (correction) {
        correction->SetFromCoordinate(coordinate.Get());
        correction->SetToCoordinate(target.Get());
      }
      if (FAILED(FillObservationRecord(&record, correction.Get(), instrument.Get(),
                                       measurement.Get(), lengthFactor))) {
        // The measurement is remembered in skipped_ and e stays as it is, so the next one
        // overwrites this record and a skipped last one falls outside the count given to the
        // engine. Its target station stays loaded. An exception from the insertion must not leave
        // this method, which reports errors as HRESULT.
        try {
          skipped_.emplace(polar.Get(), polar);
        } catch (...) {
          return E_OUTOFMEMORY;
        }
        continue;
      }
      observationList_.push_back({setup, polar, target});
      ++e;
    }
  }
  // Without a control point among the targets the level is 3, the same as for role 1.
  settings_.Set(_SETTINGS::ControlLevel, controlLevel ? controlLevel : 3);

  if (Move3::Initialize(settings_) != 1) return E_FAIL;
  HRESULT hr = E_FAIL;
  // The observations refer to stations by number, so they are handed over second, and not at all
  // if the stations are refused.
  if (Move3::SetStations(stations_.get(), nextStation) == 1 &&
      Move3::SetObservations(observations_.get(), e - 1) == 1)
    hr = S_OK;
  // The engine has copied its input; these fields now hold its results.
  for (int32_t k = 1; k <= observationCount_; ++k)
    for (std::size_t c = 0; c < _OBSERVATION::Residual.count; ++c)
      observations_[k].Set(_OBSERVATION::Residual[c], 0.0);
  // The residual fields are cleared even when the engine refused its input, so they hold no values
  // from the load.
  return hr;
}

// Gives the one-based engine number of a coordinate and fills its station record on the first
// meeting. Later calls for the same coordinate return the same number and ignore their role, so
// the role of the first call decides. The coordinate must already be in points_.
HRESULT CAdjustmentMethod::LoadStation(ISurveyCoordinate* coordinate, int32_t role, int32_t* next,
                                       int32_t* number) {
  auto found = points_.find(coordinate);
  if (found == points_.end()) return E_FAIL;
  PointEntry& entry = found->second;
  // A negative station marks a point without a record. Entries must start out negative, since a
  // number of 0 or more is taken as already loaded and the record is not filled again.
  if (entry.station < 0) {
    if (*next == stationCount_) return E_UNEXPECTED;
    _STATION& record = stations_[*next];
    record.Set(_STATION::StationKind,
               entry.setupPoint ? _STATION::kSetupPoint : _STATION::kTargetOnly);
    // On failure neither the index nor the entry changes, so the half-filled record is not
    // counted.
    if (FAILED(FillStationRecord(&record, coordinate, role))) return E_FAIL;
    stationList_.push_back(entry.coordinate);
    entry.station = (*next)++;
  }
  *number = entry.station + 1;
  return S_OK;
}

// Gives the metres per unit of the position and of the height, which can differ. A coordinate that
// names no height unit gets the factor 1.0, so its heights are taken as metres.
void CAdjustmentMethod::GetLengthFactors(ISurveyCoordinate* coordinate, double* position,
                                         double* height) {
  *position = MetersPerUnit(coordinate);
  *height = 1.0;
  com::ComPtr<IScalarReference> heightUnit;
  if (auto units = com::ComPtr<ISurveyCoordinate>(coordinate).As<ISurveyCoordinateUnitDef>())
    units->HeightUnit(heightUnit.ReleaseAndGetAddressOf());
  // Converting a length of 1.0 in place yields the factor itself: for a height unit of
  // international feet, 1.0 becomes 0.3048.
  if (heightUnit) meters_.ConvertLength(heightUnit.Get(), height);
}

// Fills one station record: position in the engine's system, height in metres, name, accuracy,
// value flags and the components held fixed. LoadStation sets the station kind beforehand. A
// failure here ends the load, unlike a failure in FillObservationRecord.
HRESULT CAdjustmentMethod::FillStationRecord(_STATION* record, ISurveyCoordinate* coordinate,
                                             int32_t role) {
  if (!record || !engineSystem_ || !projectionPoint_) return E_FAIL;
  com::ComPtr<ISpatialReference> reference;
  coordinate->SpatialReference(reference.ReleaseAndGetAddressOf());
  // Without a known system there is nothing to project from, so such a point is refused even if it
  // has a height alone.
  if (!reference || reference.As<IUnknownCoordinateSystem>()) return E_FAIL;

  com::Variant value;
  double easting = 0.0, northing = 0.0, height = 0.0;
  coordinate->Easting(&value);
  const bool hasEasting = ReadNumber(value, &easting);
  coordinate->Northing(&value);
  const bool hasNorthing = ReadNumber(value, &northing);
  coordinate->Height(&value);
  const bool hasHeight = ReadNumber(value, &height);
  int32_t flags = (hasNorthing ? _STATION::kNorthingGiven : 0) |
                  (hasEasting ? _STATION::kEastingGiven : 0) |
                  (hasHeight ? _STATION::kHeightGiven : 0);

  // Projection needs both coordinates, so with one of them the latitude and longitude are not
  // written.
  if (hasEasting && hasNorthing) {
    auto engineReference = engineSystem_.As<ISpatialReference>();
    projectionPoint_->PutCoords(easting, northing);
    // The point must carry its own reference before Project, which converts from that system to
    // the engine's. Easting goes in as x and northing as y, and longitude and latitude come out in
    // the same places.
    projectionPoint_->SetSpatialReference(reference.Get());
    if (HRESULT hr = projectionPoint_->Project(engineReference.Get()); FAILED(hr)) return hr;
    // The geometry reports a point it cannot project by leaving it empty.
    VARIANT_BOOL empty = VARIANT_TRUE;
    // Starting from true makes a failed query count as an empty point.
    projectionPoint_->IsEmpty(&empty);
    if (empty) return E_FAIL;
    double longitude = 0.0, latitude = 0.0;
    projectionPoint_->QueryCoords(&longitude, &latitude);
    record->Set(_STATION::Latitude, latitude);
    record->Set(_STATION::Longitude, longitude);
  }

  double positionFactor = 1.0, heightFactor = 1.0;
  GetLengthFactors(coordinate, &positionFactor, &heightFactor);
  if (hasHeight) record->Set(_STATION::Height, height * heightFactor);

  auto found = points_.find(coordinate);
  if (found == points_.end()) return E_FAIL;
  com::Bstr name;
  if (auto info = com::ComPtr<ISurveyCoordinate>(coordinate).As<ISurveyPointInfo>())
    info->PointName(&name);
  record->Set(_STATION::Name,
              name.str().empty() ? fmt::sprintf("ID: %d", found->second.id) : name.str());

  // A value that cannot be read leaves its field untouched. With 0.3048 metres per unit, a Qxx of
  // 4.0 becomes 4.0 * 0.09290304, about 0.3716, while M0 goes over unscaled.
  for (const AccuracyField& accuracy : kAccuracyFields) {
    double number = 0.0;
    if (SUCCEEDED((coordinate->*accuracy.get)(&value)) && ReadNumber(value, &number))
      record->Set(accuracy.field, number * accuracy.Factor(positionFactor, heightFactor));
  }

  record->Set(_STATION::ValueFlags, flags);
  record->Set(_STATION::Fixed62, 18);
  switch (role) {
    case 1:
    case 2:
    case 3: {
      // Roles 1 and 3 look only at the Northing: the engine holds no more than the value flags
      // give.
      const bool present = role == 2 ? hasHeight : hasNorthing;
      // Role 2 holds the height, role 3 the position and role 1 both.
      const int32_t held = role == 2   ? _STATION::kHoldHeight
                           : role == 3 ? _STATION::kHoldPosition
                                       : _STATION::kHoldPositionAndHeight;
      record->Set(_STATION::Status, present ? _STATION::kControl : _STATION::kFree);
      if (present) record->Set(_STATION::HeldComponents, held);
      return S_OK;
    }
    case 4:
      // This replaces the flags set above, whatever coordinates the point really had.
      record->Set(_STATION::ValueFlags, 7);
      record->Set(_STATION::Status, _STATION::kFree);
      return S_OK;
    default:
      // Other roles, including the 0 a caller starts from, are refused although most of the record
      // is already filled.
      return E_FAIL;
  }
}

// Fills the measured values, corrections and standard deviations of one observation; the caller
// has already set the stations, instrument height and setup number. A null correction is allowed
// and means no corrections. On failure the caller skips the measurement and reuses the record.
HRESULT CAdjustmentMethod::FillObservationRecord(_OBSERVATION* record,
                                                 IObservationCorrection* correction,
                                                 IInstrumentSetup* instrument,
                                                 IUnknown* measurement, double lengthFactor) {
  com::ComPtr<IPolarMeasurement> polar;
  if (measurement) polar = com::ComPtr<IUnknown>(measurement).As<IPolarMeasurement>();
  if (!record || !instrument || !polar) return E_FAIL;
  for (std::size_t i = 0; i < _OBSERVATION::Types.count; ++i) {
    record->Set(_OBSERVATION::Types[i], static_cast<int16_t>(i + 1));
    record->Set(_OBSERVATION::ReservedTypes[i], int16_t{0});
  }

  double hzCorrection = 0.0, vCorrection = 0.0, distanceCorrection = 0.0;
  if (correction) {
    com::Variant date;
    polar->Date(&date);
    correction->SetDate(date);
    // A correction the object does not produce stays 0.0.
    if (FAILED(correction->HzAngleCorrection(&hzCorrection))) hzCorrection = 0.0;
    if (FAILED(correction->VAngleCorrection(&vCorrection))) vCorrection = 0.0;
    if (FAILED(correction->SlopeDistanceCorrection(&distanceCorrection))) distanceCorrection = 0.0;
    // The distance correction alone is a length and needs the factor; the two angle corrections
    // stay as they are. A correction of 0.5 at 0.3048 metres per unit becomes 0.1524.
    distanceCorrection *= lengthFactor;
  }

  double hz = 0.0, v = 0.0, distance = 0.0, rod = 0.0;
  int32_t flags = 0;
  if (HRESULT hr = meters_.GetPolarValues(polar.Get(), &hz, &v, &distance, &rod, &flags);
      FAILED(hr))
    return hr;
  const struct {
    int32_t flag;
    double value;
    double correction;
    Field<int16_t> missing;
    Field<double> field;
  } kValues[] = {
      {kHzAngleGiven, hz, hzCorrection, _OBSERVATION::HzMissing, _OBSERVATION::HzAngle},
      {kSlopeDistanceGiven, distance, distanceCorrection, _OBSERVATION::DistanceMissing,
       _OBSERVATION::SlopeDistance},
      {kVAngleGiven, v, vCorrection, _OBSERVATION::ZenithMissing, _OBSERVATION::ZenithAngle},
  };
  // A correction is added just to a value that was measured. A distance of 100.0 with a correction
  // of 0.02 gives 100.02 and missing 0; without a distance the field is 0.0 and missing is 1, so
  // the correction is dropped.
  for (const auto& item : kValues) {
    const bool given = flags & item.flag;
    record->Set(item.field, given ? item.value + item.correction : 0.0);
    record->Set(item.missing, static_cast<int16_t>(given ? 0 : 1));
  }
  // The rod height gets no missing mark, so an absent one counts as 0.0.
  record->Set(_OBSERVATION::RodHeight, flags & kRodHeightGiven ? rod : 0.0);
  FillStandardDeviations(record, instrument, polar.Get());
  return S_OK;
}

// Looks up each deviation on the instrument setup or measurement first and then on this method,
// which implements the same two interfaces and may hold the default devices' values.
void CAdjustmentMethod::FillStandardDeviations(_OBSERVATION* record, IInstrumentSetup* instrument,
                                               IPolarMeasurement* measurement) {
  com::ComPtr<IStdDevInstrumentSetup> setupOwn;
  // The result needs no check: if the interface is not supported the pointer stays null, and
  // StandardDeviation passes over a null source.
  instrument->QueryInterface(IStdDevInstrumentSetup::kIid, setupOwn.ReleaseAndGetVoidAddress());
  IStdDevInstrumentSetup* setupMethod = static_cast<CStdDevInstrumentSetup*>(this);
  for (const auto& sigma : kSetupSigmas)
    record->Set(sigma.field, StandardDeviation(setupOwn.Get(), setupMethod, sigma.get));

  com::ComPtr<IStdDevPolarMeasurement> polarOwn;
  measurement->QueryInterface(IStdDevPolarMeasurement::kIid, polarOwn.ReleaseAndGetVoidAddress());
  IStdDevPolarMeasurement* polarMethod = static_cast<CStdDevPolarMeasurement*>(this);
  for (const auto& sigma : kPolarSigmas)
    record->Set(sigma.field, StandardDeviation(polarOwn.Get(), polarMethod, sigma.get));
}

}  // namespace survey
