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
#include "survey/converters/BlankFieldTexts.h"
#include "survey/converters/BookAzimuth.h"
#include "survey/converters/SetupShots.h"
#include "survey/tds/TdsRawReader.h"
#include "survey/types/DataObjects.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::tds {
namespace {

// A blank field's warning, ending where the line number goes, as the table's texts do.
std::string BlankFieldLine(converters::BlankField field) {
  return std::string(converters::BlankFieldText(field)) + " Line: ";
}

}  // namespace

// What a record gave for its reductions, and for the comparison of two shots of one point.
struct MeasurementReading {
  std::optional<double> direction;  // clockwise
  std::optional<double> distance;
  bool distanceIsSlope = true;
  std::optional<double> vertical;
  int32_t verticalType = 0;
  std::optional<double> elevationChange;
};

// One measurement record while it is read: the measurement made for it and what its fields gave.
struct MeasurementInProgress {
  com::ComPtr<IDataObject> measurement;
  com::ComPtr<IPolarMeasurement> polar;
  KnownPoint* target = nullptr;
  com::ComPtr<IDataObject> targetObject;
  std::string targetName;  // where a traverse goes on
  MeasurementReading reading;
  std::optional<double> slope;
  bool azimuthGiven = false;
  bool verticalEmpty = false;          // the sight is then taken as level
  bool measured = false;               // a record cut before its first value carries none
  com::ComPtr<IDataObject> backsight;  // the setup's, which this measurement lets go
  std::string remarks;
  std::string converted;  // a text that was not UTF-8 already

  // One variant carries the record's numbers: one made and let go for each costs more than the
  // number.
  const com::Variant& Number(double value) {
    number.dblVal = value;
    return number;
  }
  // The measurement is new: it reads the usual angle types, and putting the type it holds
  // would only cost a look at its record.
  bool PutHzType(int32_t type) {
    if (type == hzType) return true;
    hzType = type;
    return SUCCEEDED(polar->SetHzAngleType(type));
  }
  bool PutVType(int32_t type) {
    if (type == vType) return true;
    vType = type;
    return SUCCEEDED(polar->SetVAngleType(type));
  }

 private:
  com::Variant number{0.0};
  int32_t hzType = kHzAngleClockwise, vType = kVAngleZenith;
};

namespace {

// Between the notes of one record kept as its remarks.
constexpr std::string_view kNoteSeparator = "; ";

// The slope distance of a horizontal distance, or nullopt when it has no finite value.
std::optional<double> SlopeDistance(const MeasurementReading& r, double halfCircle) {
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
  featureNotes_.clear();
  HRESULT fatal = S_OK;
  MeasurementInProgress measuring;
  // The instrument set up again at another height on the same station: its setup and backsight
  // are made before the record's measurement, so that the backsight comes first.
  auto setsUpAgain = [&] {
    if (state_.setupState != kSetupHeightChanged || !state_.currentSetup) return false;
    for (const FieldRecord& field : fields) {
      std::string converted;
      if (field.code != "OP") continue;
      const std::optional<std::string_view> name = TextValue(field.value, converted);
      return name && *name == state_.currentStationName;
    }
    return false;
  };
  auto store = [&]() -> bool {
    if (setsUpAgain() && !SetUpAgain()) return false;
    if (FAILED(CreateDataObject(kKindMeasurement, &measuring.measurement)) ||
        FAILED(measuring.measurement.As(&measuring.polar)))
      return false;
    for (const FieldRecord& field : fields)
      if (!ReadMeasurementField(measuring, field)) return false;
    if (!measuring.measured || !DecideAzimuths(measuring) || !ReduceMeasurement(measuring))
      return false;
    if (!state_.currentSetup || !state_.currentStationPoint || !measuring.target ||
        FAILED(measuring.measurement->AddParent(state_.currentSetup.Get(), kRoleObservation)) ||
        FAILED(measuring.measurement->AddParent(state_.currentStationPoint.Get(), kRoleStation)) ||
        FAILED(measuring.measurement->AddParent(measuring.targetObject.Get(), kRoleObservation)))
      return false;
    for (const std::string& note : featureNotes_)
      if (FAILED(fatal = StoreFeature(note, *measuring.target, measuring.targetObject.Get())))
        return false;
    return true;
  };
  const bool stored = store();
  // Let go once the record is read, as its measurement may be taken out of its set.
  measuring.polar.Reset();
  measuring.backsight.Reset();
  if (FAILED(fatal)) return fatal;
  if (!stored) {
    RemoveDataObject(kKindMeasurement, measuring.measurement);
    AddLineMessage(traverse ? kTextTraverseFailed : kTextSideshotFailed, kLevelWarning);
    return kDropped;
  }
  CompareWithEarlierShot(measuring);
  if (!traverse) return S_OK;
  if (GoOnAlongTraverse(measuring.targetName)) return S_OK;
  AddLineMessage(kTextNewSetupFailed, kLevelWarning);
  return kDropped;
}

bool TdsRawReader::ReadMeasurementField(MeasurementInProgress& measuring,
                                        const FieldRecord& field) {
  const uint16_t code = CodeKey(field.code);
  switch (code) {
    case CodeKey("OP"): {
      std::optional<std::string_view> name = TextValue(field.value, measuring.converted);
      if (!name) return false;
      if (state_.setupState != kSetupHeightChanged && *name == state_.currentStationName &&
          state_.currentSetup) {
        // The setup goes on; a BK after this measurement makes a new backsight.
        if (state_.setupState == kSetupOpened)
          measuring.backsight = std::move(state_.currentBacksight);
      } else if (StartSetup(*name) != S_OK) {
        return false;
      }
      state_.setupState = kSetupMeasuring;
      return true;
    }
    case CodeKey("FP"): {
      std::optional<std::string_view> name = TextValue(field.value, measuring.converted);
      if (!name || FAILED(GetOrCreatePoint(*name, &measuring.target, &measuring.targetObject)))
        return false;
      measuring.targetName = *name;
      return true;
    }
    case CodeKey("AR"):
    case CodeKey("AL"):
    case CodeKey("AZ"):
    case CodeKey("BE"):
      return ReadHorizontalAngle(measuring, field);
    case CodeKey("ZE"):
    case CodeKey("VA"):
    case CodeKey("CE"):
      return ReadVerticalAngle(measuring, field);
    case CodeKey("SD"):
    case CodeKey("HD"):
      // An empty distance is unknown, not 0: the measurement goes without it.
      if (IsEmptyValue(field.value)) {
        AddLineText(BlankFieldLine(converters::BlankField::kDistance), kLevelWarning, field.code);
        return true;
      }
      measuring.reading.distance = ReadNumber(field.value);
      measuring.reading.distanceIsSlope = code == CodeKey("SD");
      // A horizontal distance is put once reduced, after the record's last field.
      if (!measuring.reading.distance || (measuring.reading.distanceIsSlope &&
                                          FAILED(measuring.polar->SetSlopeDistance(
                                              measuring.Number(*measuring.reading.distance)))))
        return false;
      measuring.measured = true;
      return true;
    case CodeKey("--"): {
      // The measurement keeps its notes, a second added to the first; as feature codes they
      // wait for the record's target too.
      std::optional<std::string_view> note = TextValue(field.value, measuring.converted);
      if (!note) return false;
      if (!measuring.remarks.empty()) measuring.remarks += kNoteSeparator;
      measuring.remarks += *note;
      com::ComPtr<IQMXObjectInfo> info;
      if (FAILED(measuring.measurement.As(&info)) || FAILED(info->SetRemarks(measuring.remarks)))
        return false;
      if (state_.noteStorageMode == kNoteAsFeatureCode) featureNotes_.emplace_back(*note);
      return true;
    }
    default:
      UnknownField(field);
      return true;
  }
}

bool TdsRawReader::ReadHorizontalAngle(MeasurementInProgress& measuring, const FieldRecord& field) {
  const uint16_t code = CodeKey(field.code);
  // An empty angle is unknown, not 0: the measurement goes without it. An empty azimuth is still
  // one of the setup's azimuths.
  if (IsEmptyValue(field.value)) {
    AddLineText(BlankFieldLine(converters::BlankField::kHorizontalAngle), kLevelWarning,
                field.code);
    measuring.azimuthGiven =
        measuring.azimuthGiven || code == CodeKey("AZ") || code == CodeKey("BE");
    return true;
  }
  if (code == CodeKey("BE")) {
    std::optional<QuadrantBearing> bearing = ReadBearing(field.value);
    if (!bearing) return false;
    if (state_.angleFormat == kAngleDms) bearing->angle = PackedDmsToDegrees(bearing->angle);
    measuring.reading.direction = BearingToAzimuth(*bearing, HalfCircle());
    if (FAILED(measuring.polar->SetHzAngle(measuring.Number(*measuring.reading.direction))) ||
        !measuring.PutHzType(kHzAngleClockwise))
      return false;
    measuring.azimuthGiven = true;
    measuring.measured = true;
    return true;
  }
  std::optional<double> angle = AngleValue(field.value);
  if (!angle || FAILED(measuring.polar->SetHzAngle(measuring.Number(*angle))) ||
      !measuring.PutHzType(code == CodeKey("AL") ? kHzAngleCounterClockwise : kHzAngleClockwise))
    return false;
  measuring.reading.direction = code == CodeKey("AL") ? -*angle : *angle;
  measuring.azimuthGiven = measuring.azimuthGiven || code == CodeKey("AZ");
  measuring.measured = true;
  return true;
}

bool TdsRawReader::ReadVerticalAngle(MeasurementInProgress& measuring, const FieldRecord& field) {
  MeasurementReading& reading = measuring.reading;
  // An empty vertical angle or height change is unknown, not 0 (the whole distance straight up):
  // without it the sight is taken as level, as the placing of points takes any sight without
  // one, and gives no height.
  if (IsEmptyValue(field.value)) {
    AddLineText(BlankFieldLine(converters::BlankField::kVerticalAngle), kLevelWarning, field.code);
    reading.vertical.reset();
    reading.elevationChange.reset();
    measuring.verticalEmpty = true;
    return true;
  }
  if (field.code == "CE") {
    reading.elevationChange = ReadNumber(field.value);
    reading.vertical = reading.elevationChange;
    reading.verticalType = kVAngleZenith;
    if (!reading.elevationChange ||
        FAILED(measuring.polar->SetVAngle(measuring.Number(*reading.elevationChange))) ||
        !measuring.PutVType(kVAngleZenith))
      return false;
    measuring.measured = true;
    return true;
  }
  reading.vertical = AngleValue(field.value);
  reading.verticalType = field.code == "ZE" ? kVAngleZenith : kVAngleElevation;
  reading.elevationChange.reset();
  if (!reading.vertical ||
      FAILED(measuring.polar->SetVAngle(measuring.Number(*reading.vertical))) ||
      !measuring.PutVType(reading.verticalType))
    return false;
  measuring.measured = true;
  return true;
}

bool TdsRawReader::DecideAzimuths(MeasurementInProgress& measuring) {
  // The first measurement of a setup decides whether its measurements carry azimuths.
  if (state_.azimuthState == kAzimuthUndecided) {
    if (measuring.azimuthGiven) {
      // The backsight's direction is then its azimuth too: the BS, else the azimuth to it by the
      // coordinates the book gave so far. Without either it has no direction on the azimuths'
      // circle and orients none of them, rather than orienting them as if it lay due north.
      if (!measuring.backsight) measuring.backsight = state_.currentBacksight;
      if (measuring.backsight) {
        const std::optional<double> azimuth = state_.backsightAzimuthGiven
                                                  ? std::optional(state_.backsightAzimuth)
                                                  : AzimuthToBacksight();
        com::ComPtr<IPolarMeasurement> polarBacksight;
        if (FAILED(measuring.backsight.As(&polarBacksight)) ||
            FAILED(polarBacksight->SetHzAngle(azimuth ? com::Variant(*azimuth) : com::Variant())) ||
            FAILED(polarBacksight->SetHzAngleType(kHzAngleClockwise)))
          return false;
        if (!azimuth)
          AddLineMessage(kTextAzimuthsUnoriented, kLevelWarning, {}, state_.currentStationName);
      }
      state_.azimuthState = kAzimuthBearings;
    } else {
      state_.azimuthState = kAzimuthAngles;
    }
  } else if ((state_.azimuthState == kAzimuthBearings) != measuring.azimuthGiven) {
    return false;
  }
  return true;
}

std::optional<double> TdsRawReader::AzimuthToBacksight() {
  const KnownPoint* station = state_.pointRegistry.Find(
      state_.currentStationName, converters::NameHash(state_.currentStationName));
  const KnownPoint* backsight =
      state_.pointRegistry.Find(state_.backsightName, converters::NameHash(state_.backsightName));
  IDataObjectSet* coordinates = nullptr;  // not counted: the state holds it
  if (!station || !backsight || FAILED(GetDataSet(kKindCoordinate, &coordinates))) return {};
  return converters::BacksightAzimuth(coordinates, station->placedBy, backsight->placedBy,
                                      std::numbers::pi / HalfCircle());
}

bool TdsRawReader::ReduceMeasurement(MeasurementInProgress& measuring) {
  const double halfCircle = HalfCircle();
  MeasurementReading& reading = measuring.reading;
  if (FAILED(measuring.polar->SetRodHeight(measuring.Number(state_.rodHeight)))) return false;
  measuring.slope = reading.distance;
  if (reading.distance && !reading.distanceIsSlope && measuring.verticalEmpty) {
    // A level sight's slope distance is its horizontal distance.
    if (FAILED(measuring.polar->SetSlopeDistance(measuring.Number(*measuring.slope)))) return false;
  } else if (reading.distance && !reading.distanceIsSlope) {
    measuring.slope = SlopeDistance(reading, halfCircle);
    if (!measuring.slope ||
        FAILED(measuring.polar->SetSlopeDistance(measuring.Number(*measuring.slope))))
      return false;
  }
  if (reading.elevationChange) {
    // The zenith of the line; no slope distance, or one shorter than the height change, has
    // none.
    if (!measuring.slope || *measuring.slope == 0 ||
        *measuring.slope < std::fabs(*reading.elevationChange))
      return false;
    const double zenith =
        std::acos(*reading.elevationChange / *measuring.slope) * halfCircle / std::numbers::pi;
    if (FAILED(measuring.polar->SetVAngle(measuring.Number(zenith)))) return false;
    reading.vertical = zenith;
  }
  return true;
}

void TdsRawReader::CompareWithEarlierShot(const MeasurementInProgress& measuring) {
  // A shot places its target where the book gives the point no position.
  const MeasurementReading& reading = measuring.reading;
  if (!reading.direction || !measuring.slope || measuring.verticalEmpty ||
      measuring.target->placedBy >= 0)
    return;
  const double halfCircle = HalfCircle();
  const double toRadians = std::numbers::pi / halfCircle;
  converters::PolarShot shot{*reading.direction * toRadians, std::nullopt,
                             *measuring.slope * DistanceMeters(),
                             state_.rodHeight * DistanceMeters()};
  if (reading.vertical)
    shot.zenith = (reading.verticalType == kVAngleZenith ? *reading.vertical
                                                         : halfCircle / 2 - *reading.vertical) *
                  toRadians;
  state_.setupShots.Add(measuring.target->id, state_.lineNumber, shot);
}

void TdsRawReader::SayShotsTwice() {
  IDataObjectSet* points = nullptr;  // not counted: the state holds it
  if (FAILED(GetDataSet(kKindPoint, &points))) return;
  const auto positionedByRecord = [&](const std::string& name) {
    const KnownPoint* known = state_.pointRegistry.Find(name, converters::NameHash(name));
    return known && known->placedBy >= 0;
  };
  for (const auto& [name, again] : state_.setupShots.TakeShotsTwice(points, positionedByRecord))
    AddMessage(converters::ShotTwiceText(name, again) + " Line: " + std::to_string(again.line),
               kLevelWarning);
}

bool TdsRawReader::GoOnAlongTraverse(const std::string& foresight) {
  // A traverse goes on at its foresight, looking back at the station it came from.
  const std::string from = state_.currentStationName;
  return StartSetup(foresight) == S_OK && AddBacksight(from, com::Variant(0.0));
}

bool TdsRawReader::SetUpAgain() {
  const com::ComPtr<IDataObject> earlier = state_.setupBacksight;
  const std::string backsightName = state_.backsightName;
  const double azimuth = state_.backsightAzimuth;
  const bool azimuthGiven = state_.backsightAzimuthGiven;
  if (StartSetup(std::string(state_.currentStationName)) != S_OK) return false;
  if (!earlier || backsightName.empty()) return true;
  com::ComPtr<IPolarMeasurement> earlierPolar;
  com::Variant circle;
  if (FAILED(earlier.As(&earlierPolar)) || FAILED(earlierPolar->HzAngle(&circle)) ||
      !AddBacksight(backsightName, circle))
    return false;
  state_.backsightAzimuth = azimuth;
  state_.backsightAzimuthGiven = azimuthGiven;
  if (!azimuthGiven) return true;
  com::ComPtr<IBacksightAzimuth> oriented;
  return SUCCEEDED(state_.currentBacksight.As(&oriented)) &&
         SUCCEEDED(oriented->SetBacksightAzimuth(azimuth * std::numbers::pi / HalfCircle()));
}

bool TdsRawReader::AddBacksight(const std::string& name, const com::Variant& circle) {
  com::ComPtr<IDataObject> backsight;
  com::ComPtr<IPolarMeasurement> polar;
  KnownPoint* backsightPoint = nullptr;
  com::ComPtr<IDataObject> backsightObject;
  if (FAILED(CreateDataObject(kKindMeasurement, &backsight)) || FAILED(backsight.As(&polar)) ||
      FAILED(polar->SetHzAngle(circle)) ||
      FAILED(GetOrCreatePoint(name, &backsightPoint, &backsightObject)) ||
      FAILED(backsight->AddParent(state_.currentSetup.Get(), kRoleObservation)) ||
      FAILED(backsight->AddParent(state_.currentStationPoint.Get(), kRoleStation)))
    return false;
  state_.currentBacksight = backsight;
  state_.setupBacksight = backsight;
  state_.backsightName = name;
  return SUCCEEDED(backsight->AddParent(backsightObject.Get(), kRoleObservation));
}

}  // namespace survey::tds
