// The state of one TDS raw import: what the import driver gives the reader (container, target,
// log, note storage mode) and what the reader keeps from line to line (units, the current setup,
// station and backsight, the points by name).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/converters/BookPointLines.h"
#include "survey/converters/MeasurementLines.h"
#include "survey/converters/NameMap.h"
#include "survey/converters/SetupShots.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/DataObject.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::tds {

// What the last records did to the current setup.
enum SetupState : int32_t {
  kSetupMeasuring = 0,
  kSetupOpened = 1,         // by OC, a new station or after a traverse
  kSetupHeightChanged = 2,  // LS changed the instrument height while measuring
};

// What the setup's measurements carry, decided by its first one.
enum AzimuthState : int32_t {
  kAzimuthUndecided = 0,
  kAzimuthAngles = 1,    // horizontal angles
  kAzimuthBearings = 2,  // azimuths or bearings
};

// What a measurement's note becomes.
enum NoteStorageMode : int32_t {
  kNoteAsRemarks = 0,
  kNoteAsFeatureCode = 1,
};

// The file's angle unit.
enum AngleFormat : int32_t {
  kAngleDms = 0,  // packed DDD.MMSS, stored as decimal degrees
  kAngleGon = 2,
};

// The data set kinds the reader fills, indexes of TdsImportState::dataSets less one.
inline constexpr int32_t kKindPoint = 1;
inline constexpr int32_t kKindCoordinate = 2;
inline constexpr int32_t kKindMeasurement = 3;
inline constexpr int32_t kKindSetup = 4;

// Relation roles: a coordinate or feature to its point, a setup or measurement to its station
// point, a measurement to its setup and to its target point.
inline constexpr int32_t kRoleOwner = -1;
inline constexpr int32_t kRoleStation = 1;
inline constexpr int32_t kRoleObservation = 2;

// A point the book named, by its id in the point set: the set makes an object for it whenever
// one is asked for, and a book of a million points keeps none alive. A shot's note gives its
// target the note's code, again and again for a point measured often: the feature set whose code
// the reader gave it last (its number, -1 none) spares setting the same code once more;
// kOwnDescription where the point's own SP note describes it, which no shot's note replaces.
inline constexpr int32_t kOwnDescription = -2;
struct KnownPoint {
  int32_t codeSet = -1;
  int32_t id = -1;
  // The last coordinate with a position the book gave the point (its id in the coordinate set,
  // -1 none) and its line, to compare a later one with; the same of the last with a height.
  int32_t placedBy = -1;
  int32_t placedAtLine = 0;
  int32_t raisedBy = -1;
  int32_t raisedAtLine = 0;
};

// Points by name, looked up with the views of a line.
using PointRegistry = converters::NameMap<KnownPoint>;

struct TdsImportState {
  TdsImportState() = default;
  TdsImportState(TdsImportState&&) = default;
  TdsImportState& operator=(TdsImportState&&) = default;
  ~TdsImportState() { ReleaseSets(); }
  // Lets go of the sets children first: features, measurements and coordinates, then setups,
  // then points. A set whose records others hold by id would hand each over as an object first.
  void ReleaseSets() {
    featureSets.Clear();
    currentSetup.Reset();
    currentStationPoint.Reset();
    currentBacksight.Reset();
    setupBacksight.Reset();
    for (int32_t kind : {kKindMeasurement, kKindCoordinate, kKindSetup, kKindPoint})
      dataSets[kind - 1].Reset();
    container.Reset();
  }

  // Given by the import driver.
  com::ComPtr<IDataExchangeContainer> container;
  com::ComPtr<ISpatialReference> targetSpatialReference;
  com::ComPtr<IScalarReference> targetLinearUnit;
  com::ComPtr<IMessageLog> log;  // none: nothing is reported
  // Where the points' lines are kept once the book is read, for a merge to name them; none
  // without the merge flag.
  converters::BookPointLines* keptLines = nullptr;
  // The line of each measurement, kept until the merge ends.
  converters::MeasurementLines measurementLines;
  int32_t noteStorageMode = kNoteAsFeatureCode;

  // Kept from line to line.
  int32_t lineNumber = 0;
  PointRegistry pointRegistry;
  com::ComPtr<IDataObject> currentSetup, currentStationPoint, currentBacksight;
  // The current setup's backsight, kept once its measurements begin: the instrument set up
  // again at another height is oriented on it as before.
  com::ComPtr<IDataObject> setupBacksight;
  std::string currentStationName;
  double backsightAzimuth = 0;
  bool backsightAzimuthGiven = false;  // the current backsight's BS is not blank
  std::string backsightName;           // the current backsight's point
  double instrumentHeight = 0, rodHeight = 0;
  int32_t setupState = kSetupMeasuring;
  int32_t azimuthState = kAzimuthUndecided;
  // The current setup's shots, to tell a point it shoots twice.
  converters::SetupShots setupShots;

  bool distanceUnitGiven = false, angleUnitGiven = false;
  com::ComPtr<IScalarReference> distanceUnit, angleUnit;
  int32_t angleFormat = kAngleDms;
  // From the file's distance unit to the target's linear unit; none when they are equal.
  com::ComPtr<IScalarValueConverter> distanceConverter;

  // The point, coordinate, measurement and setup sets, made on first use.
  std::array<com::ComPtr<IDataObjectSet>, 4> dataSets;
  // The feature set of each code, found or made at its first note, with its "Info" field once
  // that is known (-1 before), so that a note costs no search of the container; numbered in the
  // order the codes came.
  struct FeatureSet {
    com::ComPtr<IDataObjectSet> set;
    int32_t number = 0;
    int32_t infoField = -1;
  };
  converters::NameMap<FeatureSet> featureSets;
};

}  // namespace survey::tds
