// The measurement records (TR, SS, SK, FD, FR, BD, BR): a polar measurement from the current
// setup to its target, its horizontal distance reduced to a slope distance, its note kept as
// remarks and as a feature code a survey feature, a point shot twice from one setup said; after a
// traverse leg a new setup at its foresight.
//
// Angles stay in the file's unit (packed DMS is read as decimal degrees). The trigonometry of
// the reductions takes them in radians: a derived zenith goes back in degrees or gon.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "TdsMessages.h"
#include "survey/converters/SetupShots.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"

namespace survey::tds {
namespace {

// Between the notes of one record kept as its remarks.
constexpr std::string_view kNoteSeparator = "; ";

// What a record gave for its reductions, and for the comparison of two shots of one point.
struct Reading {
  std::optional<double> direction;  // clockwise
  std::optional<double> distance;
  bool distanceIsSlope = true;
  std::optional<double> vertical;
  int32_t verticalType = 0;
  std::optional<double> elevationChange;
};

// The slope distance of a horizontal distance, or nullopt when it has no finite value.
std::optional<double> SlopeDistance(const Reading& r, double halfCircle) {
  const double toRadians = std::numbers::pi / halfCircle;
  const double hd = *r.distance;
  if (r.elevationChange) return std::hypot(hd, *r.elevationChange);
  if (!r.vertical) return std::nullopt;
  double divisor = 0;
  if (r.verticalType == kVAngleZenith) {
    // A zenith of 0 or a half circle sees no horizontal distance at all.
    if (std::fmod(*r.vertical, halfCircle) == 0) return std::nullopt;
    divisor = std::sin(*r.vertical * toRadians);
  } else if (r.verticalType == kVAngleElevation) {
    if (std::fmod(std::fabs(*r.vertical) + halfCircle / 2, halfCircle) == 0) return std::nullopt;
    divisor = std::cos(*r.vertical * toRadians);
  } else {
    return std::nullopt;
  }
  const double slope = hd / divisor;
  return std::isfinite(slope) ? std::optional<double>(slope) : std::nullopt;
}

}  // namespace

HRESULT TdsRawReader::ReadMeasurementRecord(const FieldRecord& record, Fields fields) {
  static constexpr uint16_t kCodes[] = {CodeKey("TR"), CodeKey("SS"), CodeKey("SK"), CodeKey("FD"),
                                        CodeKey("FR"), CodeKey("BD"), CodeKey("BR")};
  if (std::find(std::begin(kCodes), std::end(kCodes), CodeKey(record.code)) == std::end(kCodes))
    return E_INVALIDARG;
  const bool traverse = record.code == "TR";
  const double halfCircle = state_.angleFormat == kAngleGon ? 200.0 : 180.0;

  com::ComPtr<IDataObject> measurement;
  KnownPoint* target = nullptr;
  com::ComPtr<IDataObject> targetObject;
  std::string targetName;
  featureNotes_.clear();
  HRESULT fatal = S_OK;
  Reading reading;
  std::optional<double> slope;
  auto store = [&]() -> bool {
    com::ComPtr<IPolarMeasurement> polar;
    if (FAILED(CreateDataObject(kKindMeasurement, &measurement)) || FAILED(measurement.As(&polar)))
      return false;
    // One variant carries the record's numbers: one made and let go for each costs more than the
    // number.
    com::Variant number(0.0);
    auto numberOf = [&number](double value) -> const com::Variant& {
      number.dblVal = value;
      return number;
    };
    // The measurement is new: it reads the usual angle types, and putting the type it holds
    // would only cost a look at its record.
    int32_t hzType = kHzAngleClockwise, vType = kVAngleZenith;
    auto putHzType = [&](int32_t type) {
      if (type == hzType) return true;
      hzType = type;
      return SUCCEEDED(polar->SetHzAngleType(type));
    };
    auto putVType = [&](int32_t type) {
      if (type == vType) return true;
      vType = type;
      return SUCCEEDED(polar->SetVAngleType(type));
    };
    bool azimuthGiven = false;
    bool measured = false;               // a record cut before its first value carries none
    com::ComPtr<IDataObject> backsight;  // the setup's, which this measurement lets go
    std::string remarks;
    std::string converted;  // a text that was not UTF-8 already
    for (const FieldRecord& field : fields) {
      const uint16_t code = CodeKey(field.code);
      switch (code) {
        case CodeKey("OP"): {
          std::optional<std::string_view> name = TextValue(field.value, converted);
          if (!name) return false;
          if (state_.setupState != kSetupHeightChanged && *name == state_.currentStationName &&
              state_.currentSetup) {
            // The setup goes on; a BK after this measurement makes a new backsight.
            if (state_.setupState == kSetupOpened) backsight = std::move(state_.currentBacksight);
          } else if (StartSetup(*name) != S_OK) {
            return false;
          }
          state_.setupState = kSetupMeasuring;
          break;
        }
        case CodeKey("FP"): {
          std::optional<std::string_view> name = TextValue(field.value, converted);
          if (!name || FAILED(GetOrCreatePoint(*name, &target, &targetObject))) return false;
          targetName = *name;  // where a traverse goes on
          break;
        }
        case CodeKey("AR"):
        case CodeKey("AL"):
        case CodeKey("AZ"): {
          std::optional<double> angle = AngleValue(field.value);
          if (!angle || FAILED(polar->SetHzAngle(numberOf(*angle))) ||
              !putHzType(code == CodeKey("AL") ? kHzAngleCounterClockwise : kHzAngleClockwise))
            return false;
          reading.direction = code == CodeKey("AL") ? -*angle : *angle;
          azimuthGiven = azimuthGiven || code == CodeKey("AZ");
          measured = true;
          break;
        }
        case CodeKey("BE"): {
          std::optional<QuadrantBearing> bearing = ReadBearing(field.value);
          if (!bearing) return false;
          if (state_.angleFormat == kAngleDms) bearing->angle = PackedDmsToDegrees(bearing->angle);
          reading.direction = BearingToAzimuth(*bearing, halfCircle);
          if (FAILED(polar->SetHzAngle(numberOf(*reading.direction))) ||
              !putHzType(kHzAngleClockwise))
            return false;
          azimuthGiven = true;
          measured = true;
          break;
        }
        case CodeKey("ZE"):
        case CodeKey("VA"):
          reading.vertical = AngleValue(field.value);
          reading.verticalType = code == CodeKey("ZE") ? kVAngleZenith : kVAngleElevation;
          reading.elevationChange.reset();
          if (!reading.vertical || FAILED(polar->SetVAngle(numberOf(*reading.vertical))) ||
              !putVType(reading.verticalType))
            return false;
          measured = true;
          break;
        case CodeKey("CE"):
          reading.elevationChange = ReadNumber(field.value);
          reading.vertical = reading.elevationChange;
          reading.verticalType = kVAngleZenith;
          if (!reading.elevationChange ||
              FAILED(polar->SetVAngle(numberOf(*reading.elevationChange))) ||
              !putVType(kVAngleZenith))
            return false;
          measured = true;
          break;
        case CodeKey("SD"):
        case CodeKey("HD"):
          // An empty distance is unknown, not 0: the measurement goes without it.
          if (IsEmptyValue(field.value)) {
            AddLineMessage(kTextDistanceFieldEmpty, kLevelWarning, field.code);
            break;
          }
          reading.distance = ReadNumber(field.value);
          reading.distanceIsSlope = code == CodeKey("SD");
          // A horizontal distance is put once reduced, after the record's last field.
          if (!reading.distance || (reading.distanceIsSlope &&
                                    FAILED(polar->SetSlopeDistance(numberOf(*reading.distance)))))
            return false;
          measured = true;
          break;
        case CodeKey("--"): {
          // The measurement keeps its notes, a second added to the first; as feature codes they
          // wait for the record's target too.
          std::optional<std::string_view> note = TextValue(field.value, converted);
          if (!note) return false;
          if (!remarks.empty()) remarks += kNoteSeparator;
          remarks += *note;
          com::ComPtr<IQMXObjectInfo> info;
          if (FAILED(measurement.As(&info)) || FAILED(info->SetRemarks(remarks))) return false;
          if (state_.noteStorageMode == kNoteAsFeatureCode) featureNotes_.emplace_back(*note);
          break;
        }
        default:
          UnknownField(field);
      }
    }

    if (!measured) return false;

    // The first measurement of a setup decides whether its measurements carry azimuths.
    if (state_.azimuthState == kAzimuthUndecided) {
      if (azimuthGiven) {
        // The backsight's direction is then its azimuth too.
        if (!backsight) backsight = state_.currentBacksight;
        if (backsight) {
          com::ComPtr<IPolarMeasurement> polarBacksight;
          if (FAILED(backsight.As(&polarBacksight)) ||
              FAILED(polarBacksight->SetHzAngle(state_.backsightAzimuth)) ||
              FAILED(polarBacksight->SetHzAngleType(kHzAngleClockwise)))
            return false;
        }
        state_.azimuthState = kAzimuthBearings;
      } else {
        state_.azimuthState = kAzimuthAngles;
      }
    } else if ((state_.azimuthState == kAzimuthBearings) != azimuthGiven) {
      return false;
    }
    if (FAILED(polar->SetRodHeight(numberOf(state_.rodHeight)))) return false;

    slope = reading.distance;
    if (reading.distance && !reading.distanceIsSlope) {
      slope = SlopeDistance(reading, halfCircle);
      if (!slope || FAILED(polar->SetSlopeDistance(numberOf(*slope)))) return false;
    }
    if (reading.elevationChange) {
      // The zenith of the line; no slope distance, or one shorter than the height change, has
      // none.
      if (!slope || *slope == 0 || *slope < std::fabs(*reading.elevationChange)) return false;
      const double zenith =
          std::acos(*reading.elevationChange / *slope) * halfCircle / std::numbers::pi;
      if (FAILED(polar->SetVAngle(numberOf(zenith)))) return false;
      reading.vertical = zenith;
    }

    if (!state_.currentSetup || !state_.currentStationPoint || !target ||
        FAILED(measurement->AddParent(state_.currentSetup.Get(), kRoleObservation)) ||
        FAILED(measurement->AddParent(state_.currentStationPoint.Get(), kRoleStation)) ||
        FAILED(measurement->AddParent(targetObject.Get(), kRoleObservation)))
      return false;
    for (const std::string& note : featureNotes_)
      if (FAILED(fatal = StoreFeature(note, *target, targetObject.Get()))) return false;
    return true;
  };
  const bool stored = store();
  if (FAILED(fatal)) return fatal;
  if (!stored) {
    RemoveDataObject(kKindMeasurement, measurement);
    AddLineMessage(traverse ? kTextTraverseFailed : kTextSideshotFailed, kLevelWarning);
    return kDropped;
  }
  // A shot places its target where the book gives the point no position.
  if (reading.direction && slope && target->placedBy < 0) {
    const double toRadians = std::numbers::pi / halfCircle;
    converters::PolarShot shot{*reading.direction * toRadians, std::nullopt,
                               *slope * DistanceMeters(), state_.rodHeight * DistanceMeters()};
    if (reading.vertical)
      shot.zenith = (reading.verticalType == kVAngleZenith ? *reading.vertical
                                                           : halfCircle / 2 - *reading.vertical) *
                    toRadians;
    if (const std::optional<converters::ShotAgain> again =
            state_.setupShots.Add(target->id, state_.lineNumber, shot))
      WarnGivenTwice(kTextPointShotAgain, targetName, again->earlierLine, again->difference.apart,
                     again->difference.higher);
  }
  if (!traverse) return S_OK;

  // A traverse goes on at its foresight, looking back at the station it came from.
  const std::string from = state_.currentStationName;
  auto nextSetup = [&]() -> bool {
    if (StartSetup(targetName) != S_OK) return false;
    com::ComPtr<IDataObject> backsight;
    com::ComPtr<IPolarMeasurement> polar;
    KnownPoint* backsightPoint = nullptr;
    com::ComPtr<IDataObject> backsightObject;
    if (FAILED(CreateDataObject(kKindMeasurement, &backsight)) || FAILED(backsight.As(&polar)) ||
        FAILED(polar->SetHzAngle(0.0)) ||
        FAILED(GetOrCreatePoint(from, &backsightPoint, &backsightObject)) ||
        FAILED(backsight->AddParent(state_.currentSetup.Get(), kRoleObservation)) ||
        FAILED(backsight->AddParent(state_.currentStationPoint.Get(), kRoleStation)))
      return false;
    state_.currentBacksight = backsight;
    return SUCCEEDED(backsight->AddParent(backsightObject.Get(), kRoleObservation));
  };
  if (nextSetup()) return S_OK;
  AddLineMessage(kTextNewSetupFailed, kLevelWarning);
  return kDropped;
}

}  // namespace survey::tds
