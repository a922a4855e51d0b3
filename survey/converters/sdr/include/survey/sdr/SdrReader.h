// SdrReader: the reading of one SDR field book into the data sets of an import, holding the
// import's state from line to line. The converter owns it and gives it the log, the spatial
// references and the meter and radians bases before reading.
//
// Built so far: the header, which fixes the record layout, the file's date and its distance and
// angle units, and the target unit with the converter from the file's distance unit into it; the
// data sets, the points by name and the coordinate objects the records make; the station (02),
// target height (03), back bearing (07), coordinate (08) and observation (09) records, the
// reading of the whole book and the units of the fields after it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/converters/BookPointLines.h"
#include "survey/converters/MeasurementLines.h"
#include "survey/converters/NameMap.h"
#include "survey/converters/SetupShots.h"
#include "survey/sdr/SdrFields.h"
#include "survey/sdr/TextLineReader.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "win/Types.h"

struct ITrackCancel;

namespace survey::sdr {

// Message levels of the SDR converter.
enum SdrMessageLevel : int32_t {
  kSdrWarning = 1,
  kSdrSystemError = 2,
  kSdrError = 3,
};

// Unit codes of the header.
enum SdrUnitCode : int32_t {
  kSdrMeter = 1,
  kSdrFeet = 2,
  kSdrDegree = 1,
  kSdrGon = 2,
  kSdrMil = 3,  // 6400 to the circle
};

// The data set kinds the reader fills (GetDataSet).
inline constexpr int32_t kSdrPointSet = 1;
inline constexpr int32_t kSdrCoordinateSet = 2;
inline constexpr int32_t kSdrMeasurementSet = 3;
inline constexpr int32_t kSdrSetupSet = 4;

// Relation roles: a coordinate to its point (-1), a setup or measurement to its station point
// (1), a measurement to its setup and its target point (2).
inline constexpr int32_t kSdrStationRole = 1;
inline constexpr int32_t kSdrObservationRole = 2;

// The longest line the reader takes, and the buffer it reads into.
inline constexpr size_t kSdrLineBuffer = 512;

class SdrReader {
 public:
  SdrReader() = default;
  SdrReader(const SdrReader&) = delete;
  SdrReader& operator=(const SdrReader&) = delete;
  // The sets go children first: measurements and coordinates, then setups, then points. A set
  // whose records others hold by id would hand each over as an object first.
  ~SdrReader();

  // Given by the import.
  com::ComPtr<IDataExchangeContainer> container;
  com::ComPtr<IMessageLog> log;  // none: nothing is reported
  com::ComPtr<ISpatialReference> targetSpatialReference, originSpatialReference;
  com::ComPtr<IScalarReference> meterBase, radiansBase;
  // The file's time at first, then each header or note date that reads (OLE date, 0 none).
  double currentDate = 0;

  // Passes the text to the log at `level`; E_FAIL without a log.
  HRESULT Log(std::string_view text, int32_t level);

  // The whole book: the header, then every record. E_INVALIDARG without a tracker; E_ABORT when
  // the tracker, asked whenever the reading moves on by a percent of the file, says stop. A failing
  // record is logged with its line number (level 1) and ends the reading with its failure; a read
  // that fails is logged (level 3) and ends it with the read's failure; a line too long ends it
  // with S_OK after a warning naming the line (level 1), as the end of the file does. Lines under 2
  // characters and unknown codes are skipped; a bad note is warned about (level 1).
  HRESULT ReadSdrFile(TextLineReader lines, ITrackCancel* tracker);
  // Reads lines from the first until the header ("00"), then takes its layout, date and units,
  // the target unit and the unit converter. A UTF-8 byte-order mark before the first line makes
  // the book's columns characters of UTF-8 and its names UTF-8. Failures are logged at level 3 as
  // the header's, and returned (E_FAIL when the header leaves a file unit missing).
  HRESULT ReadSdrHeader(TextLineReader& lines);
  // The layout (E_FAIL for a version that is none), the date, the unit codes and the coordinate
  // order (the fifth flag, 2 E-N-Z; else N-E-Z) of a header line; a unit code that cannot be
  // taken is warned about (level 1). S_OK once the layout is known.
  HRESULT ParseSdrHeader(std::string_view line);
  // The file units of the codes that are still missing: distance 1 "Meter", 2 "Feet"; angle 1
  // or 3 "Degree", 2 "Gon". E_FAIL for an unknown code or a failing step (the unit stays missing).
  HRESULT CreateFileUnits(int32_t angleCode, int32_t distanceCode);

  // The reader's set of a kind (1 points, 2 coordinates, 3 measurements, 4 setups), made and added
  // to the container at first use; the coordinate set takes the target's spatial reference.
  // E_INVALIDARG for another kind; E_UNEXPECTED when the set cannot be made or added; E_FAIL when
  // the coordinate set refuses the spatial reference.
  HRESULT GetDataSet(int32_t kind, com::ComPtr<IDataObjectSet>* set);
  // The azimuth, in the file's angle unit, from the current station to the back bearing's
  // backsight by the coordinates the book gave them so far; none where either has none.
  std::optional<double> AzimuthToBackBearing();
  // A new object of the coordinate set.
  HRESULT CreateCoordinateObject(com::ComPtr<IDataObject>* object);
  // The point of `name` (the file's bytes, in the ANSI code page or UTF-8): the one made before,
  // `found` true, else a new point with the name and the current date (when there is one). E_FAIL
  // when the name does not convert or the point set cannot be had; E_UNEXPECTED when the point
  // does not take its name.
  HRESULT FindOrCreatePoint(std::string_view name, com::ComPtr<IDataObject>* point, bool* found);

  // Record readers, each given the whole line; record 02 opens a setup on its station. A
  // failure is logged (level 3) and returned. Coordinates are converted into the target's unit
  // when the file's is another.
  HRESULT ReadStationRecord(std::string_view line);
  HRESULT ReadTargetHeight(std::string_view line);
  HRESULT ReadCoordinateRecord(std::string_view line);
  HRESULT ReadBackBearingRecord(std::string_view line);
  // The first observation after a new setup fixes the setup's kind ("MC" or the others); an
  // observation of the other kind is skipped (S_OK).
  HRESULT ReadObservationRecord(std::string_view line);

  // The record readers' position state.
  std::string currentStationName;
  std::string lastTargetName = ".";
  double targetHeight = 0.0;
  com::ComPtr<IDataObject> currentSetup;
  bool newSetup = false;
  // 4 for "MC" observations, 5 for the others.
  int32_t observationKind = 5;
  double backBearingAzimuth = 0.0;
  bool backBearingAzimuthGiven = false;  // the 07 record's azimuth is not blank
  std::string backBearingTarget;         // the 07 record's backsight
  com::ComPtr<IDataObject> pendingBackBearing;
  // Where the line of each measurement is kept; none: not kept.
  converters::MeasurementLines* measurementLines = nullptr;

  // After reading: the units of the sets' fields, the file's (meters and degrees when the header
  // gave none), Northing, Easting and Height the target's when they were converted. E_FAIL when
  // a unit is missing or a field does not take its unit.
  HRESULT SetFieldUnits();

  const std::optional<SdrLayout>& Layout() const { return layout_; }
  IScalarReference* FileDistanceUnit() const { return fileDistanceUnit_.Get(); }
  IScalarReference* FileAngleUnit() const { return fileAngleUnit_.Get(); }
  IScalarReference* TargetUnit() const { return targetUnit_.Get(); }
  // Set when the file's distance unit is not the target's.
  IScalarValueConverter* UnitConverter() const { return unitConverter_.Get(); }
  // The number of the next line to read, from 1.
  int32_t LineNumber() const { return lineNumber_; }
  // Keeps the lines at which the book last gave each point a position and a height.
  void KeepPointLines(converters::BookPointLines& kept) const { kept.Keep(points_); }

 private:
  std::optional<SdrLayout> layout_;
  // The header's coordinate order: values 1 and 2 of 02 and 08 are easting and northing.
  bool eastingFirst_ = false;
  // The book began with a UTF-8 byte-order mark.
  bool utf8_ = false;
  // The ANSI code page of the system's locale, taken when the header is read (or at the first
  // name read without one); 0 before.
  win::UINT codePage_ = 0;
  win::UINT CodePage();
  com::ComPtr<IScalarReference> fileDistanceUnit_, fileAngleUnit_, targetUnit_;
  com::ComPtr<IScalarValueConverter> unitConverter_;
  std::array<com::ComPtr<IDataObjectSet>, 4> dataSets_;
  // A point the book named, by its id in the point set (which makes an object for it whenever
  // one is asked for: a book of a million points keeps none alive), and what the reader gave it
  // already: a shape, a coordinate object. Kept beside the point, these spare a lookup of its own
  // for each (names convert one to one).
  struct NamedPoint {
    int32_t id = 0;
    bool shaped = false;
    bool coordinated = false;
    // A station or coordinate record gave the point its code, which no observation replaces.
    bool ownCode = false;
    // The coordinate with a position the point took last (its id in the coordinate set, -1
    // none) and its line, to compare a later one with; the same of the last with a height.
    int32_t placedBy = -1;
    int32_t placedAtLine = 0;
    int32_t raisedBy = -1;
    int32_t raisedAtLine = 0;
  };
  // PointNameToPointObject, by UTF-8 name.
  converters::NameMap<NamedPoint> points_;
  // The shape ShapePoint gives each point its values through.
  com::ComPtr<IPoint> shape_;
  // The object of the current setup's station, held while the setup is: most records name it.
  com::ComPtr<IDataObject> station_;
  int32_t stationId_ = 0;
  // The current setup's shots, to tell a point it shoots twice.
  converters::SetupShots setupShots_;

  // A blank field is unknown, never 0: what is unknown is left out of the coordinate and a point
  // without northing or easting gets no shape.
  struct GridValues {
    std::optional<double> northing, easting, height;
    bool Given() const { return northing || easting || height; }
  };
  // Northing, easting and height at values 1 to 3, converted; the message of the failing field.
  // A record that gives some but not all of them is warned of, field by field.
  HRESULT ReadGridValues(std::string_view line, const char* const messages[3], GridValues* values);
  // FindOrCreatePoint's point, kept by the reader where it is for the whole read, and an object
  // presenting it.
  HRESULT FindOrCreateNamedPoint(std::string_view name, NamedPoint** point, bool* found,
                                 com::ComPtr<IDataObject>* object);
  // The point's shape at the values in the origin's spatial reference, when it has none.
  HRESULT ShapePoint(NamedPoint& point, IDataObject* object, const GridValues& values,
                     const char* failureMessage);
  // A coordinate object related to the point (-1), unless the point has one already; a second
  // one with a position more than 1 cm from the point's is stored too, and said, as the merge
  // places the point by the second; so is a second without a position whose height differs
  // from the point's (said beyond 1 cm: the later height counts), or that gives the point its
  // first height. `failureMessage` may be empty: the failure is returned without one.
  HRESULT StoreCoordinate(NamedPoint& point, IDataObject* object, const GridValues& values,
                          const char* failureMessage);
  // Warns at `line` that the point `object` is given twice: `text` follows its name and takes the
  // earlier line, `line` and the metres `apart` and `higher`.
  void WarnGivenTwice(IDataObject* object, const char* text, int32_t earlierLine, int32_t line,
                      double apart, double higher);
  // Once the book is read: warns of each point shot twice from one setup that no coordinate
  // record positions.
  void SayShotsTwice();
  // A new setup related to its station point (1), with its instrument height when given, dated,
  // made current.
  HRESULT OpenSetup(IDataObject* station, std::optional<double> instrumentHeight);
  // The code a point record gives at `start` (after its last value) becomes the point's, `own`
  // for a station or coordinate record; a blank or missing field leaves the point's as it is, and
  // an observation's leaves a point's own. An observation's `measurement` keeps it as its
  // remarks. E_UNEXPECTED when the point or measurement does not take it.
  HRESULT ReadPointCode(std::string_view line, size_t start, NamedPoint& named, IDataObject* point,
                        bool own, IDataObject* measurement = nullptr);
  // A new object of the measurement set.
  HRESULT NewMeasurement(com::ComPtr<IDataObject>* measurement);
  // ExtractColumns in the book's columns.
  HRESULT Columns(std::string_view line, size_t start, size_t width, SdrField* field) const {
    return ExtractColumns(line, start, width, field, utf8_);
  }
  // The number of a value field at `start`; the message `failureText` on failure.
  HRESULT ReadValue(std::string_view line, size_t start, const char* failureText, double* value);
  // The same, a blank field unknown (nullopt) rather than 0.
  HRESULT ReadKnownValue(std::string_view line, size_t start, const char* failureText,
                         std::optional<double>* value);
  // Relates a measurement to the current setup and its target (2) and its station (1), dated.
  HRESULT RelateMeasurement(IDataObject* measurement, IDataObject* target, IDataObject* station);
  // One record line (at least 2 characters) by its type code; a failure is logged with the line
  // number (level 1) and returned.
  HRESULT ReadRecord(std::string_view line);
  // "Line No: " and the number of the line read, or of `line`.
  std::string LineText() const { return LineText(lineNumber_); }
  static std::string LineText(int32_t line);
  // The message `text` and the code at level 3 (none without a text), and `hr`.
  HRESULT Fail(const std::string& text, HRESULT hr);
  int32_t lineNumber_ = 1;
  char line_[kSdrLineBuffer];
};

// Passes the text to the log at `level`; E_FAIL without a log.
HRESULT LogSdrMessage(IMessageLog* log, std::string_view text, int32_t level);

// The unit of an SDR distance code on the meter base: 1 "Meter", 2 "Feet" (the survey foot, as
// the files mean it); E_FAIL for another code or a failing step.
HRESULT CreateSdrDistanceUnit(int32_t code, IScalarReference* meterBase,
                              com::ComPtr<IScalarReference>* unit);

// "0x" and the code in lower-case hexadecimal, as the messages give it.
std::string SdrErrorCode(HRESULT hr);

}  // namespace survey::sdr
