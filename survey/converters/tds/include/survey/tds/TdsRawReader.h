// TdsRawReader: reads a TDS raw field book into the data sets of an import.
//
// The reader streams the file one line at a time (TdsLineReader), splits each record into
// fields (TdsFields.h) and hands it to the handler of its record code, which creates points,
// coordinates, instrument setups, polar measurements and survey features in the sets of the
// import's container and relates them: a coordinate and a feature to their point (-1), a setup
// and a measurement to their station point (1), a measurement to its setup and its target (2).
//
// Handlers answer S_OK when the record was stored, kDropped when it was dropped after a warning,
// and a failure that ends the import. A dropped record leaves nothing it created but named
// points. Messages go to the state's log: information 0, warning 1, error 2.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "com/Variant.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/tds/TdsFields.h"
#include "survey/tds/TdsImportState.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Types.h"

namespace survey::tds {

inline constexpr HRESULT kDropped = S_FALSE;

struct MeasurementInProgress;

// The tracker's step progressor set to show "Analyzing File" from 0 to 100; none when the tracker
// has no step progressor.
com::ComPtr<IStepProgressor> StartAnalyzingProgress(ITrackCancel* tracker);

class TdsRawReader {
 public:
  explicit TdsRawReader(TdsImportState& state) : state_(state) {}

  // Reads and dispatches every line. E_INVALIDARG for an empty name; E_FAIL without a container
  // or when a line is corrupt or a record ends the import; E_UNEXPECTED when the file cannot be
  // opened; E_ABORT when the tracker says stop. Without a tracker the file is read to its end.
  HRESULT ReadRawFile(const std::string& fileName, ITrackCancel* tracker);
  // One line without its end. S_OK also for a dropped record; E_UNEXPECTED for a corrupt line,
  // E_FAIL when a handler ended the import.
  HRESULT DispatchRecord(std::string_view line);

  // Sends `text` with `level` to the log; nothing without a log or text.
  HRESULT AddMessage(const std::string& text, int32_t level);

  // The file's unit of a UN or AU field; kDropped when a unit of the kind was given before.
  HRESULT SetUnit(std::string_view code, std::string_view value);
  // The units of a book without a mode record, International Feet and gon, for the kinds not
  // given yet; E_FAIL when one cannot be set.
  HRESULT SetDefaultUnits();

 private:
  using Fields = std::span<const FieldRecord>;
  using Handler = HRESULT (TdsRawReader::*)(const FieldRecord&, Fields);

  // Record handlers: the record code field and the fields behind it. Job and note records are
  // free text behind their code.
  HRESULT ReadJobRecord(const FieldRecord& record);
  HRESULT ReadModeRecord(const FieldRecord& record, Fields fields);
  HRESULT ReadStorePointRecord(const FieldRecord& record, Fields fields);
  HRESULT ReadOccupyRecord(const FieldRecord& record, Fields fields);
  HRESULT ReadBacksightRecord(const FieldRecord& record, Fields fields);
  HRESULT ReadLineOfSightRecord(const FieldRecord& record, Fields fields);
  HRESULT ReadMeasurementRecord(const FieldRecord& record, Fields fields);
  // The steps of a measurement record, each false where the record is dropped: a field, a
  // horizontal (AR, AL, AZ, BE) or vertical (ZE, VA, CE) angle field, whether the setup's
  // measurements carry azimuths, the reduction to a slope distance and zenith; after it is
  // stored, the comparison with an earlier shot of its target (said once the book is read), and
  // a traverse's next setup.
  bool ReadMeasurementField(MeasurementInProgress& measuring, const FieldRecord& field);
  bool ReadHorizontalAngle(MeasurementInProgress& measuring, const FieldRecord& field);
  bool ReadVerticalAngle(MeasurementInProgress& measuring, const FieldRecord& field);
  bool DecideAzimuths(MeasurementInProgress& measuring);
  // The azimuth, in the file's angle unit, from the current station to its backsight by the
  // coordinates the book gave them so far; none where either has none.
  std::optional<double> AzimuthToBacksight();
  bool ReduceMeasurement(MeasurementInProgress& measuring);
  void CompareWithEarlierShot(const MeasurementInProgress& measuring);
  bool GoOnAlongTraverse(const std::string& foresight);
  // A new setup on the current station, the instrument at another height, with a backsight of
  // the same point and circle reading as the setup before it.
  bool SetUpAgain();
  // A backsight of the current setup to the point `name`, its circle read at `circle`, made the
  // current one.
  bool AddBacksight(const std::string& name, const com::Variant& circle);
  HRESULT ReadNoteRecord(const FieldRecord& record);

  // The value of a coordinate field in the target's unit.
  std::optional<double> CoordinateValue(std::string_view value) const;
  // Puts an "N ", "E " or EL field into `coordinate`; E_INVALIDARG for a value that is no number.
  HRESULT PutCoordinateField(ISurveyCoordinate* coordinate, const FieldRecord& field);
  // The metres of the file's distance unit (1 before it is known).
  double DistanceMeters() const;
  // A half circle in the file's angle unit.
  double HalfCircle() const { return state_.angleFormat == kAngleGon ? 200.0 : 180.0; }
  // An angle value in the file's unit, packed DMS turned into decimal degrees.
  std::optional<double> AngleValue(std::string_view value) const;
  // A text value as UTF-8: the file's texts are in the ANSI code page unless it began with a
  // UTF-8 byte-order mark. The view is of the line, or of `converted` when the text needed
  // converting.
  std::optional<std::string_view> TextValue(std::string_view value, std::string& converted) const;

  // The set of a kind (1 to 4), made, added to the container and kept on first use. Not counted:
  // the state holds it, and a record asks for one or two.
  HRESULT GetDataSet(int32_t kind, IDataObjectSet** set);
  HRESULT CreateDataObject(int32_t kind, com::ComPtr<IDataObject>* object);
  // Takes `object` out of the set of `kind`, its relations with it; nothing for none.
  void RemoveDataObject(int32_t kind, com::ComPtr<IDataObject>& object);
  // The point of `name`, made at its first mention (the registry keeps it where it is for the
  // whole read), and an object presenting it.
  HRESULT GetOrCreatePoint(std::string_view name, KnownPoint** point,
                           com::ComPtr<IDataObject>* object);
  // A new setup at `stationName` made the current one; kDropped when it cannot be made.
  HRESULT StartSetup(std::string_view stationName);
  // Forgets the current setup and station.
  void ClearSetup();
  HRESULT EnsureTextField(IDataObjectSet* set, const char* name, int32_t* index);
  // The feature set of `code` in the container, made and added when there is none.
  HRESULT FindFeatureSet(std::string_view code, com::ComPtr<IDataObjectSet>* set);
  // The feature of a measurement note in feature-code mode, related to `target`, whose code and
  // description it sets.
  HRESULT StoreFeature(std::string_view note, KnownPoint& target, IDataObject* targetObject);

  // Keeps `coordinate` as the one that places `point` when it has a position, and as the one
  // that gives its height when it has a height; where an earlier one did and the two lie more
  // than 1 cm apart (in position and height; without a position, or with the point's first, in
  // height alone), warns
  // naming the point (`name`, UTF-8), both lines and the differences: the later one counts.
  void CompareWithEarlierCoordinate(KnownPoint& point, std::string_view name,
                                    IDataObject* coordinate);
  // Warns `format` (a table text of 13068's arguments) for the point `name` given at
  // `earlierLine` and again at `line`, `apart` and `higher` metres apart.
  void WarnGivenTwice(uint32_t format, std::string_view name, int32_t earlierLine, int32_t line,
                      double apart, double higher);
  // Once the book is read: warns of each point shot twice from one setup that no coordinate
  // record positions.
  void SayShotsTwice();
  // The text of `id` with the line number, and with the code for the unknown-code messages;
  // `what` takes the place of the text's "%s".
  HRESULT AddLineMessage(uint32_t id, int32_t level, std::string_view code = {},
                         std::string_view what = {});
  // `text`, which ends where the line number goes, with the line number and the code.
  HRESULT AddLineText(std::string text, int32_t level, std::string_view code = {});
  // The text of `id`, loaded at its first use.
  const std::string& LoadedText(uint32_t id);
  // Warns 13024 for a field the record does not know.
  void UnknownField(const FieldRecord& field);

  TdsImportState& state_;
  bool utf8_ = false;
  // The ANSI code page of the system's locale, taken when the book's reading starts, and whether
  // its texts include ASCII as it is.
  win::UINT codePage_ = 0;
  bool codePageTakesAscii_ = false;
  // Whether the line being dispatched is ASCII in such a code page: its texts need no look each.
  bool asciiLine_ = false;
  // The texts of the messages, loaded once each: a book may say one on thousands of lines.
  std::map<uint32_t, std::string> texts_;
  // The fields of the line being dispatched, kept from line to line so that their room is reused.
  std::vector<FieldRecord> fields_;
  // The notes of the measurement record being read that become features, kept from record to
  // record so that their room is reused.
  std::vector<std::string> featureNotes_;
  // The shape a feature is given: features keep a copy of it, so one serves them all.
  com::ComPtr<IPoint> featureShape_;
};

}  // namespace survey::tds
