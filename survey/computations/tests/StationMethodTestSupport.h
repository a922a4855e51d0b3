// Test support for the free station and the resection: a synthetic station and its exact
// observations, computed by hand from the geometry.
//
// The station stands at E 1000, N 2000, H 100 (meters, UTM zone 32) with its circle oriented by
// 0.3 rad; the instrument height is 1.6 m, every rod 1.3 m. A target is placed by its azimuth
// from the station, its horizontal distance and its height; its tie shot reads
// Hz = azimuth - 0.3, the zenith angle V and the slope distance S of the line from the
// instrument to the rod top.
#pragma once

#include <string>
#include <vector>

#include "SurveyDataChecks.h"
#include "com/ErrorInfo.h"
#include "com/Variant.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::testing {

inline constexpr double kStationEasting = 1000.0;
inline constexpr double kStationNorthing = 2000.0;
inline constexpr double kStationHeight = 100.0;
inline constexpr double kOrientation = 0.3;
inline constexpr double kInstrumentHeight = 1.6;
inline constexpr double kRodHeight = 1.3;

// A target placed from the true station.
struct Target {
  double azimuth;   // radians, clockwise from north
  double distance;  // meters, horizontal
  double height;    // meters; NaN for a target without height
  double Easting() const;
  double Northing() const;
};

// The exact reading of a target: Hz (radians on the circle), zenith angle V and slope distance.
struct Reading {
  double hz, v, s;
};
Reading ReadingOf(const Target& target);

// What the thread's error information says: its code's source and interface, and the
// descriptions of its entries (one for a single error), the oldest first.
struct ReportedError {
  std::string source;
  GUID iid{};
  std::vector<std::string> messages;
};
// Takes the thread's error information; no messages when there is none.
ReportedError TakeReportedError();

// Public: the failure tables arrange their cases through it.
class StationMethodTest : public SurveyDataTest {
 public:
  // A coordinate in UTM zone 32 with a name; `height` NaN leaves the Height empty.
  com::ComPtr<ISurveyCoordinate> Coordinate(double easting, double northing, double height,
                                            const char* name);
  // Point setup 0 of a new point setup container: the station coordinate (named "FS1", in UTM
  // zone 32, without values), the instrument and an empty measurement container; no targets.
  com::ComPtr<IPointSetupContainer> Station();
  // An exact tie shot (role 1) to a new target coordinate named `name`; returns the measurement.
  com::ComPtr<IPolarMeasurement> TieShot(const Target& target, const char* name, int32_t role = 1);
  // Another tie shot to a target already made.
  com::ComPtr<IPolarMeasurement> TieShotTo(const com::ComPtr<ISurveyCoordinate>& target,
                                           const Target& where, int32_t role = 1);
  // A role-2 measurement of `target` to a new coordinate without values, which is returned.
  com::ComPtr<ISurveyCoordinate> NewPoint(const Target& target, const char* name);

  // The station coordinate's values, VT_EMPTY where unwritten.
  struct CoordinateValues {
    com::Variant easting, northing, height, m0, qxx, qxy, qxz, qyy, qyz, qzz;
  };
  static CoordinateValues ValuesOf(ISurveyCoordinate* coordinate);
  // Expects the coordinate at the true station within 0.1 mm (its height too unless `height` is
  // false, when it must be empty).
  static void ExpectTrueStation(ISurveyCoordinate* coordinate, bool height = true);
  // Expects the coordinate at the target's true place within 0.1 mm.
  static void ExpectAt(ISurveyCoordinate* coordinate, const Target& target);

  com::ComPtr<ISurveyCoordinate> station_;
  com::ComPtr<IPointSetup> pointSetup_;
  com::ComPtr<IMeasurementContainer> measurements_;
  std::vector<com::ComPtr<ISurveyCoordinate>> targets_;
};

// Five targets with heights around the station, sighted with directions, zenith angles and
// slope distances, and one new point.
extern const Target kTargets[5];
extern const Target kNewPoint;

}  // namespace survey::testing
