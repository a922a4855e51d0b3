// The back bearing (07) and observation (09) records: polar measurements from a station's setup
// to their target points.

#include "survey/converters/BlankFieldTexts.h"
#include "survey/converters/BookAzimuth.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataObjects.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::sdr {
namespace {

// The observation kinds of a setup.
constexpr int32_t kSdrMcObservation = 4;
constexpr int32_t kSdrOtherObservation = 5;

}  // namespace

HRESULT SdrReader::ReadValue(std::string_view line, size_t start, const char* failureText,
                             double* value) {
  std::optional<double> known;
  const HRESULT hr = ReadKnownValue(line, start, failureText, &known);
  *value = known.value_or(0.0);
  return hr;
}

HRESULT SdrReader::ReadKnownValue(std::string_view line, size_t start, const char* failureText,
                                  std::optional<double>* value) {
  SdrField field;
  double number = 0;
  HRESULT hr = Columns(line, start, layout_->valueWidth, &field);
  if (SUCCEEDED(hr)) hr = ReadSdrNumber(field, &number);
  if (FAILED(hr)) return Fail(failureText, hr);
  *value = field.Blank() ? std::nullopt : std::optional<double>(number);
  return S_OK;
}

HRESULT SdrReader::NewMeasurement(com::ComPtr<IDataObject>* measurement) {
  com::ComPtr<IDataObjectSet> measurements;
  if (HRESULT hr = GetDataSet(kSdrMeasurementSet, &measurements); FAILED(hr))
    return Fail("Failed to find/create QMXMeasurementSet. Error: ", hr);
  if (HRESULT hr = measurements->CreateDataObject(measurement->ReleaseAndGetAddressOf());
      FAILED(hr) || !*measurement)
    return Fail("Failed to create QMXMeasurement. Error: ", FAILED(hr) ? hr : E_FAIL);
  if (int32_t id = 0; measurementLines && SUCCEEDED((*measurement)->ObjectID(&id)))
    measurementLines->Add(id, lineNumber_);
  return S_OK;
}

HRESULT SdrReader::RelateMeasurement(IDataObject* measurement, IDataObject* target,
                                     IDataObject* station) {
  if (!currentSetup) return E_UNEXPECTED;
  HRESULT hr = measurement->AddParent(currentSetup.Get(), kSdrObservationRole);
  if (SUCCEEDED(hr)) hr = measurement->AddParent(target, kSdrObservationRole);
  if (SUCCEEDED(hr)) hr = measurement->AddParent(station, kSdrStationRole);
  if (FAILED(hr)) return hr;
  if (currentDate != 0) {
    com::ComPtr<IQMXObjectInfo> dated;
    if (FAILED(com::QueryTo(measurement, &dated))) return E_UNEXPECTED;
    dated->SetDate(com::Variant(currentDate));
  }
  return S_OK;
}

HRESULT SdrReader::ReadBackBearingRecord(std::string_view line) {
  if (!layout_) return E_UNEXPECTED;
  SdrField stationName;
  if (HRESULT hr = Columns(line, layout_->nameStart, layout_->nameWidth, &stationName); FAILED(hr))
    return Fail("Failed to get BackbearingQMXMeasurement source PointID. Error: ", hr);
  // The points' objects are held for the record.
  NamedPoint* named = nullptr;
  com::ComPtr<IDataObject> stationObject, backsightObject;
  bool found = false;
  if (HRESULT hr = FindOrCreateNamedPoint(stationName.View(), &named, &found, &stationObject);
      FAILED(hr))
    return Fail(
        "Failed to find/create source point " + std::string(stationName.View()) + ". Error: ", hr);
  IDataObject* const station = stationObject.Get();
  if (!found || stationName.View() != currentStationName) {
    if (HRESULT hr = OpenSetup(station, std::nullopt); FAILED(hr)) return hr;
    currentStationName = std::string(stationName.View());
  }
  SdrField backsightName;
  if (HRESULT hr = Columns(line, layout_->value[0], layout_->nameWidth, &backsightName); FAILED(hr))
    return Fail("Failed to get QMXSetup target point ID. Error: ", hr);
  if (HRESULT hr = FindOrCreateNamedPoint(backsightName.View(), &named, &found, &backsightObject);
      FAILED(hr))
    return Fail("Failed to get target point object. Error: ", hr);
  IDataObject* const backsight = backsightObject.Get();
  com::ComPtr<IDataObject> measurement;
  if (HRESULT hr = NewMeasurement(&measurement); FAILED(hr)) return hr;
  std::optional<double> azimuth;
  double horizontal = 0;
  if (HRESULT hr = ReadKnownValue(line, layout_->valueAfterTwoNames[0],
                                  "Failed to get backbearing azimuth data. Error: ", &azimuth);
      FAILED(hr))
    return hr;
  backBearingAzimuth = azimuth.value_or(0.0);
  backBearingAzimuthGiven = azimuth.has_value();
  backBearingTarget = std::string(backsightName.View());
  if (HRESULT hr = ReadValue(line, layout_->valueAfterTwoNames[1],
                             "Failed to get horizontal angle data. Error: ", &horizontal);
      FAILED(hr))
    return hr;
  com::ComPtr<IPolarMeasurement> polar;
  if (FAILED(measurement.As(&polar))) return E_UNEXPECTED;
  // A new measurement's horizontal angle is a direction already.
  polar->SetHzAngle(com::Variant(horizontal));
  // The azimuth orients the setup where the backsight point has no position; the header gave the
  // angle unit. A blank one is none: the setup is oriented by its backsight's position or not at
  // all.
  double radiansPerUnit = 0;
  if (azimuth && fileAngleUnit_ && SUCCEEDED(fileAngleUnit_->Factor(&radiansPerUnit))) {
    com::ComPtr<IBacksightAzimuth> oriented;
    if (FAILED(measurement.As(&oriented)) ||
        FAILED(oriented->SetBacksightAzimuth(*azimuth * radiansPerUnit)))
      return E_UNEXPECTED;
  }
  if (HRESULT hr = RelateMeasurement(measurement.Get(), backsight, station); FAILED(hr)) return hr;
  pendingBackBearing = measurement;
  return S_OK;
}

HRESULT SdrReader::ReadObservationRecord(std::string_view line) {
  if (!layout_) return E_UNEXPECTED;
  SdrField derivation;
  if (HRESULT hr = Columns(line, 2, 2, &derivation); FAILED(hr))
    return Fail("Failed to get derivation code data. Error: ", hr);
  const int32_t kind = derivation.View() == "MC" ? kSdrMcObservation : kSdrOtherObservation;
  if (newSetup) {
    observationKind = kind;
  } else if (kind != observationKind) {
    // A setup's observations are all of the kind of its first: the others are left, and said.
    Log(LineText() + " The observation is not used: the setup's first observation is " +
            (observationKind == kSdrMcObservation ? "09MC" : "not 09MC") + ", this one " +
            std::string(line.substr(0, 4)) + ".",
        kSdrWarning);
    return S_OK;
  }
  SdrField stationName;
  if (HRESULT hr = Columns(line, layout_->nameStart, layout_->nameWidth, &stationName); FAILED(hr))
    return Fail("Failed to get setup PointID. Error: ", hr);
  // The points' objects are held for the record.
  NamedPoint* named = nullptr;
  com::ComPtr<IDataObject> stationObject, targetObject;
  bool found = false;
  if (HRESULT hr = FindOrCreateNamedPoint(stationName.View(), &named, &found, &stationObject);
      FAILED(hr))
    return Fail("Failed to find/create setup point. Error: ", hr);
  IDataObject* const station = stationObject.Get();
  if (!found || stationName.View() != currentStationName) {
    if (HRESULT hr = OpenSetup(station, std::nullopt); FAILED(hr)) return hr;
    currentStationName = std::string(stationName.View());
    Log("Can not find current QMXSetup. Data might not be correct", kSdrWarning);
  }
  SdrField targetName;
  if (HRESULT hr = Columns(line, layout_->value[0], layout_->nameWidth, &targetName); FAILED(hr))
    return Fail("Failed to get target PointID. Error: ", hr);
  lastTargetName = std::string(targetName.View());
  if (HRESULT hr = FindOrCreateNamedPoint(targetName.View(), &named, &found, &targetObject);
      FAILED(hr))
    return Fail("Failed to find/create target point. Error: ", hr);
  IDataObject* const target = targetObject.Get();
  com::ComPtr<IDataObject> measurement;
  if (HRESULT hr = NewMeasurement(&measurement); FAILED(hr)) return hr;
  std::optional<double> slopeDistance, vertical, horizontal;
  if (HRESULT hr = ReadKnownValue(line, layout_->valueAfterTwoNames[0],
                                  "Failed to get slope distance data. Error: ", &slopeDistance);
      FAILED(hr))
    return hr;
  if (HRESULT hr = ReadKnownValue(line, layout_->valueAfterTwoNames[1],
                                  "Failed to get vertical angle data. Error: ", &vertical);
      FAILED(hr))
    return hr;
  if (HRESULT hr = ReadKnownValue(line, layout_->valueAfterTwoNames[2],
                                  "Failed to get horizontal data. Error: ", &horizontal);
      FAILED(hr))
    return hr;
  com::ComPtr<IPolarMeasurement> polar;
  if (FAILED(measurement.As(&polar))) return E_UNEXPECTED;
  // A blank value is unknown, not 0: the measurement goes without it. Without a direction or a
  // distance the target is not placed from this observation; without a vertical angle the sight
  // is taken as level, as the placing of points takes any sight without one, and gives no height.
  const auto empty = [&](converters::BlankField field) {
    Log(LineText() + " " + std::string(converters::BlankFieldText(field)), kSdrWarning);
  };
  if (horizontal)
    polar->SetHzAngle(com::Variant(*horizontal));
  else
    empty(converters::BlankField::kHorizontalAngle);
  // A new measurement's horizontal angle is a direction already: only "MC" says another.
  if (vertical)
    polar->SetVAngle(com::Variant(*vertical));
  else
    empty(converters::BlankField::kVerticalAngle);
  if (slopeDistance)
    polar->SetSlopeDistance(com::Variant(*slopeDistance));
  else
    empty(converters::BlankField::kDistance);
  polar->SetRodHeight(com::Variant(targetHeight));
  if (HRESULT hr = ReadPointCode(line, layout_->valueAfterTwoNames[2] + layout_->valueWidth, *named,
                                 target, false, measurement.Get());
      FAILED(hr))
    return hr;
  // The back bearing's direction on the azimuths' circle is its azimuth: the 07 record's, else
  // the azimuth to its backsight by the coordinates the book gave so far. Without either it has
  // none, and orients none of them rather than orienting them as if it lay due north.
  if (newSetup && kind == kSdrMcObservation && pendingBackBearing) {
    com::ComPtr<IPolarMeasurement> backBearing;
    if (FAILED(pendingBackBearing.As(&backBearing))) return E_UNEXPECTED;
    const std::optional<double> azimuth =
        backBearingAzimuthGiven ? std::optional(backBearingAzimuth) : AzimuthToBackBearing();
    backBearing->SetHzAngle(azimuth ? com::Variant(*azimuth) : com::Variant());
    if (!azimuth)
      Log(LineText() + " The setup on " + currentStationName +
              " reads azimuths, but its backsight gives none (a blank 07 azimuth, and no "
              "position in the book so far): they orient nothing and its shots are not placed.",
          kSdrWarning);
  }
  if (HRESULT hr = RelateMeasurement(measurement.Get(), target, station); FAILED(hr)) return hr;
  newSetup = false;
  // A shot places its target where the book gives the point no position.
  double radiansPerUnit = 0, metersPerUnit = 0;
  if (slopeDistance && vertical && horizontal && !named->shaped && fileAngleUnit_ &&
      SUCCEEDED(fileAngleUnit_->Factor(&radiansPerUnit)) && fileDistanceUnit_ &&
      SUCCEEDED(fileDistanceUnit_->Factor(&metersPerUnit)))
    setupShots_.Add(named->id, lineNumber_,
                    {*horizontal * radiansPerUnit, *vertical * radiansPerUnit,
                     *slopeDistance * metersPerUnit, targetHeight * metersPerUnit});
  return S_OK;
}

std::optional<double> SdrReader::AzimuthToBackBearing() {
  const NamedPoint* station =
      points_.Find(currentStationName, converters::NameHash(currentStationName));
  const NamedPoint* backsight =
      points_.Find(backBearingTarget, converters::NameHash(backBearingTarget));
  com::ComPtr<IDataObjectSet> coordinates;
  double radiansPerUnit = 0.0;
  if (!station || !backsight || FAILED(GetDataSet(kSdrCoordinateSet, &coordinates)) ||
      !fileAngleUnit_ || FAILED(fileAngleUnit_->Factor(&radiansPerUnit)))
    return std::nullopt;
  return converters::BacksightAzimuth(coordinates.Get(), station->placedBy, backsight->placedBy,
                                      radiansPerUnit);
}

void SdrReader::SayShotsTwice() {
  com::ComPtr<IDataObjectSet> points;
  if (FAILED(GetDataSet(kSdrPointSet, &points))) return;
  const auto positionedByRecord = [&](const std::string& name) {
    const NamedPoint* known = points_.Find(name);
    return known && known->shaped;
  };
  for (const auto& [name, again] : setupShots_.TakeShotsTwice(points.Get(), positionedByRecord))
    Log(LineText(again.line) + " " + converters::ShotTwiceText(name, again), kSdrWarning);
}

}  // namespace survey::sdr
