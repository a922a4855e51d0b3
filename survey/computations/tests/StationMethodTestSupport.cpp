/*
 * Builds a synthetic survey station through the survey classes' interfaces and works out the exact
 * observations that the station methods must turn back into its coordinates. ReadingOf is the one
 * source of observations: TieShotTo, which TieShot calls, and NewPoint write its angles and
 * distance into measurements. Station has to run first, because it creates the measurement
 * container these insert into and drops the targets of an earlier station. After a computation the
 * Expect functions compare coordinates with the known geometry within 0.1 mm, and
 * TakeReportedError unpacks what a failure left on the thread.
 */
#include "StationMethodTestSupport.h"

#include <cmath>
#include <numbers>

#include "SpatialReferences.h"
#include "com/ClassRegistry.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "surveycore/ErrorCollection.h"

namespace survey::testing {

const Target kTargets[5] = {{0.4, 180.0, 112.0},
                            {1.9, 140.0, 95.5},
                            {3.3, 210.0, 104.2},
                            {4.4, 95.0, 99.0},
                            {5.6, 160.0, 108.7}};
const Target kNewPoint{2.6, 75.0, 101.3};

double Target::Easting() const {
  return kStationEasting + distance * std::sin(azimuth);
}

double Target::Northing() const {
  return kStationNorthing + distance * std::cos(azimuth);
}

// The first target, with azimuth 0.4, distance 180 and height 112, gives hz = 0.4 - 0.3 = 0.1,
// rise = 112 + 1.3 - 100 - 1.6 = 11.7, v = atan2(180, 11.7), about 1.506, and s = hypot(180,
// 11.7), about 180.38.
Reading ReadingOf(const Target& target) {
  constexpr double kFullCircle = 2.0 * std::numbers::pi;
  // An azimuth below 0.3 comes out negative, for example 0.1 - 0.3 = -0.2, and the first loop
  // lifts that to about 6.083, so hz ends in the range from 0 up to but not including 2 pi.
  double hz = target.azimuth - kOrientation;
  while (hz < 0.0) hz += kFullCircle;
  while (hz >= kFullCircle) hz -= kFullCircle;
  // From the instrument's axis to the rod's top; a target without height is sighted level.
  const double rise = std::isnan(target.height)
                          ? 0.0
                          : target.height + kRodHeight - kStationHeight - kInstrumentHeight;
  // With the distance as its first argument, atan2 measures from the zenith and not from the
  // horizon: a level sight gives pi / 2, and a rod top above the instrument gives less.
  return {hz, std::atan2(target.distance, rise), std::hypot(target.distance, rise)};
}

ReportedError TakeReportedError() {
  ReportedError reported;
  com::ComPtr<IErrorInfo> info;
  // GetErrorInfo also clears the thread's error object, so a second call straight after this one
  // finds nothing and returns no messages.
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info) return reported;
  com::Bstr text;
  info->GetSource(&text);
  reported.source = text.str();
  info->GetGUID(&reported.iid);
  std::vector<com::ComPtr<IErrorInfo>> entries;
  // A collection is flattened into its entries in index order, and a plain error object becomes a
  // list of one, so both pass through the same loop below. Source and interface ID remain those of
  // the outer object.
  if (auto chain = info.As<IErrorCollection>()) {
    int32_t count = 0;
    chain->Count(&count);
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IErrorInfo> entry;
      chain->Item(i, entry.ReleaseAndGetAddressOf());
      entries.push_back(entry);
    }
  } else {
    entries.push_back(info);
  }
  for (const auto& entry : entries) {
    entry->GetDescription(&text);
    reported.messages.push_back(text.str());
  }
  return reported;
}

com::ComPtr<ISurveyCoordinate> StationMethodTest::Coordinate(double easting, double northing,
                                                             double height, const char* name) {
  auto c = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  c.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(Utm32North().Get());
  c->SetEasting(easting);
  c->SetNorthing(northing);
  c->SetHeight(std::isnan(height) ? com::Variant() : com::Variant(height));
  c.As<ISurveyPointInfoEdit>()->SetPointName(name);
  return c;
}

com::ComPtr<IPointSetupContainer> StationMethodTest::Station() {
  targets_.clear();
  station_ = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  station_.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(Utm32North().Get());
  station_.As<ISurveyPointInfoEdit>()->SetPointName("FS1");
  auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
  instrument->SetInstrumentHeight(kInstrumentHeight);
  measurements_ = Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer");
  pointSetup_ = Make<IPointSetup>("ovraSurveyExt.PointSetup");
  pointSetup_->SetSetupCoordinate(station_.Get(), 0);
  pointSetup_->SetInstrumentSetup(instrument.Get(), 1);
  pointSetup_->SetMeasurementContainer(measurements_.Get());
  auto setups = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
  setups->Insert(-1, pointSetup_.Get());
  return setups;
}

com::ComPtr<IPolarMeasurement> StationMethodTest::TieShot(const Target& target, const char* name,
                                                          int32_t role) {
  // The new target goes to the end of targets_, so targets_.back() is the one to shoot at again
  // until the next TieShot.
  targets_.push_back(Coordinate(target.Easting(), target.Northing(), target.height, name));
  return TieShotTo(targets_.back(), target, role);
}

com::ComPtr<IPolarMeasurement> StationMethodTest::TieShotTo(
    const com::ComPtr<ISurveyCoordinate>& target, const Target& where, int32_t role) {
  const Reading reading = ReadingOf(where);
  auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  measurement->SetHzAngle(reading.hz);
  measurement->SetVAngle(reading.v);
  measurement->SetSlopeDistance(reading.s);
  measurement->SetRodHeight(kRodHeight);
  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function that returns the measurement.
  EXPECT_EQ(measurements_->Insert(-1, measurement.Get(), role, target.Get(), 1), S_OK);
  return measurement;
}

com::ComPtr<ISurveyCoordinate> StationMethodTest::NewPoint(const Target& target, const char* name) {
  // Coordinate takes plain numbers for easting and northing, so the zeros are placeholders that
  // the next two lines empty; the NaN height is left empty already.
  auto point = Coordinate(0.0, 0.0, NAN, name);
  point->SetEasting(com::Variant());
  point->SetNorthing(com::Variant());
  const Reading reading = ReadingOf(target);
  auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  measurement->SetHzAngle(reading.hz);
  measurement->SetVAngle(reading.v);
  measurement->SetSlopeDistance(reading.s);
  measurement->SetRodHeight(kRodHeight);
  EXPECT_EQ(measurements_->Insert(-1, measurement.Get(), 2, point.Get(), 0), S_OK);
  return point;
}

StationMethodTest::CoordinateValues StationMethodTest::ValuesOf(ISurveyCoordinate* c) {
  CoordinateValues v;
  c->Easting(&v.easting);
  c->Northing(&v.northing);
  c->Height(&v.height);
  c->M0(&v.m0);
  c->Qxx(&v.qxx);
  c->Qxy(&v.qxy);
  c->Qxz(&v.qxz);
  c->Qyy(&v.qyy);
  c->Qyz(&v.qyz);
  c->Qzz(&v.qzz);
  return v;
}

void StationMethodTest::ExpectTrueStation(ISurveyCoordinate* coordinate, bool height) {
  const CoordinateValues v = ValuesOf(coordinate);
  // dblVal has a meaning only in a VT_R8 variant, so the types are asserted before the values are
  // read. A failed ASSERT leaves this function but not the test that called it.
  ASSERT_EQ(v.easting.vt, VT_R8);
  ASSERT_EQ(v.northing.vt, VT_R8);
  EXPECT_NEAR(v.easting.dblVal, kStationEasting, 1e-4);
  EXPECT_NEAR(v.northing.dblVal, kStationNorthing, 1e-4);
  if (!height) {
    EXPECT_TRUE(v.height.IsEmpty());
    return;
  }
  ASSERT_EQ(v.height.vt, VT_R8);
  EXPECT_NEAR(v.height.dblVal, kStationHeight, 1e-4);
}

// The target must have a height, since the coordinate's height is required to be a number here.
void StationMethodTest::ExpectAt(ISurveyCoordinate* coordinate, const Target& target) {
  const CoordinateValues v = ValuesOf(coordinate);
  ASSERT_EQ(v.easting.vt, VT_R8);
  ASSERT_EQ(v.height.vt, VT_R8);
  EXPECT_NEAR(v.easting.dblVal, target.Easting(), 1e-4);
  EXPECT_NEAR(v.northing.dblVal, target.Northing(), 1e-4);
  EXPECT_NEAR(v.height.dblVal, target.height, 1e-4);
}

}  // namespace survey::testing
