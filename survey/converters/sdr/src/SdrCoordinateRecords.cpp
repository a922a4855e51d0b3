// The station (02), target height (03) and coordinate (08) records: points with their shapes and
// coordinates, and the setup a station opens.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/converters/CoordinateDifference.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataObjects.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::sdr {
namespace {

constexpr int32_t kSdrRoleOwner = -1;

// Northing, easting, height: ReadGridValues relies on this order and swaps the first two together
// with the columns.
constexpr const char* kStationGridMessages[3] = {
    "Failed to get QMXSetup Point northing data. Error: ",
    "Failed to get QMXSetup Point easting data. Error: ",
    "Failed to get QMXSetup Point height data. Error: "};
constexpr const char* kCoordinateGridMessages[3] = {
    "Failed to get northing data. Error: ", "Failed to get easting data. Error; ",
    "Failed to get height data. Error: "};

}  // namespace

// Hands `hr` back unchanged, so a caller can log and return in one statement. An empty text logs
// nothing.
HRESULT SdrReader::Fail(const std::string& text, HRESULT hr) {
  if (!text.empty()) Log(text + SdrErrorCode(hr), kSdrError);
  return hr;
}

// Reads the three value columns into northing, easting and height. Where the book puts the easting
// first, the targets, messages and names are swapped rather than the columns: column 0 then fills
// the easting, and its failure or warning names the easting. The three arrays must be swapped
// together.
HRESULT SdrReader::ReadGridValues(std::string_view line, const char* const messages[3],
                                  GridValues* values) {
  std::optional<double>* targets[3] = {&values->northing, &values->easting, &values->height};
  const char* texts[3] = {messages[0], messages[1], messages[2]};
  const char* names[3] = {"northing", "easting", "height"};
  if (eastingFirst_) {
    std::swap(targets[0], targets[1]);
    std::swap(texts[0], texts[1]);
    std::swap(names[0], names[1]);
  }
  for (size_t i = 0; i < 3; ++i) {
    SdrField field;
    double number = 0;
    HRESULT hr = Columns(line, layout_->value[i], layout_->valueWidth, &field);
    if (SUCCEEDED(hr)) hr = ReadSdrNumber(field, &number);
    if (FAILED(hr)) return Fail(texts[i], hr);
    // A blank field leaves its value unset, which later steps tell apart from a zero that was
    // written out.
    if (field.Blank()) continue;
    if (unitConverter_) unitConverter_->Convert(com::Variant(), number, &number);
    *targets[i] = number;
  }
  // Warns about single gaps only in a record that gives coordinates; one that merely names a point
  // is no cause for a warning.
  if (values->Given())
    for (size_t i = 0; i < 3; ++i)
      if (!*targets[i])
        Log(LineText() + " The " + names[i] + " field is empty: the point is stored without it.",
            kSdrWarning);
  return S_OK;
}

// Gives the point its geometry once: the first record with both northing and easting sets it, and
// later ones leave it alone. A record lacking either returns S_OK with `shaped` still false, so a
// later record can place the point.
HRESULT SdrReader::ShapePoint(NamedPoint& point, IDataObject* object, const GridValues& values,
                              const char* failureMessage) {
  if (point.shaped) return S_OK;
  com::ComPtr<IPointData> pointData;
  if (FAILED(com::QueryTo(object, &pointData))) return E_UNEXPECTED;
  // One shape for every point: the point keeps a copy of its values.
  if (!shape_)
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &shape_); FAILED(hr) || !shape_)
      return Fail(failureMessage, FAILED(hr) ? hr : E_FAIL);
  if (!values.northing || !values.easting) return S_OK;
  shape_->SetSpatialReference(originSpatialReference.Get());
  shape_->PutCoords(*values.easting, *values.northing);
  // The shape is shared, so Z is set on every use; otherwise a point without a height would take
  // over that of the point before. NaN stands for the missing height.
  shape_->SetZ(values.height ? *values.height : std::numeric_limits<double>::quiet_NaN());
  const HRESULT hr = pointData->SetGeometry(shape_.Get());
  // Set only on success, so a failed SetGeometry does not stop a later record from trying again.
  point.shaped = SUCCEEDED(hr);
  return hr;
}

// Adds a coordinate object under the point unless it repeats what the point already has. The first
// coordinate is stored without comparison. Later ones are compared with the object recorded in
// `placedBy` (position) or `raisedBy` (height alone); one that differs beyond the tolerance is
// stored and warned about, and becomes the one the next is compared with.
HRESULT SdrReader::StoreCoordinate(NamedPoint& point, IDataObject* object, const GridValues& values,
                                   const char* failureMessage) {
  // The coordinates the instrument stored for the point just observed are kept too: they are the
  // position and height the book gives it.
  const converters::CoordinateValues given{values.easting, values.northing, values.height};
  // A position is compared with the last one the point took, a height alone with the last height.
  const bool placing = given.HasPosition();
  std::optional<converters::CoordinateDifference> difference;
  std::optional<double> higher;
  if (point.coordinated) {
    // A negative id means no coordinate of that sort has been stored yet. For a point known so far
    // only by a height, a later position therefore ends here without a new object.
    const int32_t earlierId = placing ? point.placedBy : point.raisedBy;
    // A height alone where the point has none yet is kept.
    if (earlierId < 0 && (placing || !given.height)) return S_OK;
    if (earlierId >= 0) {
      com::ComPtr<IDataObjectSet> set;
      com::ComPtr<IDataObject> earlier;
      com::ComPtr<ISurveyCoordinate> earlierValues;
      if (FAILED(GetDataSet(kSdrCoordinateSet, &set)) ||
          set->ItemByID(earlierId, earlier.ReleaseAndGetAddressOf()) != S_OK ||
          FAILED(earlier.As(&earlierValues)))
        return S_OK;
      // The coordinates are in the target's unit where they are converted, else in the file's.
      IScalarReference* unit = unitConverter_ ? targetUnit_.Get() : fileDistanceUnit_.Get();
      // The factor turns the difference into meters, the unit of the tolerance and of the warning.
      // Without a unit, or when its factor cannot be read, the values count as meters.
      double metersPerUnit = 1.0;
      if (unit && FAILED(unit->Factor(&metersPerUnit))) metersPerUnit = 1.0;
      const converters::CoordinateValues before = converters::ValuesOf(earlierValues.Get());
      if (placing)
        difference = converters::DifferenceBeyondTolerance(before, given, metersPerUnit);
      else
        higher = converters::HeightDifferenceBeyondTolerance(before, given, metersPerUnit);
      // A height given alone within 1 cm counts too, as in a TDS book (the later one), unsaid; a
      // position within 1 cm is the same position.
      if (!difference && !higher && (placing || before.height == given.height)) return S_OK;
    }
  }
  com::ComPtr<IDataObject> made;
  if (HRESULT hr = CreateCoordinateObject(&made); FAILED(hr)) return Fail(failureMessage, hr);
  com::ComPtr<ISurveyCoordinate> coordinate;
  if (FAILED(made.As(&coordinate))) return E_UNEXPECTED;
  if (values.easting) coordinate->SetEasting(com::Variant(*values.easting));
  if (values.northing) coordinate->SetNorthing(com::Variant(*values.northing));
  if (values.height) coordinate->SetHeight(com::Variant(*values.height));
  // The coordinate belongs to its point through this parent link, and the point's bookkeeping
  // below changes only once the link is made.
  if (HRESULT hr = made->AddParent(object, kSdrRoleOwner); FAILED(hr)) return hr;
  point.coordinated = true;
  // Taken before the lines are overwritten below, since the warnings name both the earlier and the
  // present line.
  const int32_t earlierLine = placing ? point.placedAtLine : point.raisedAtLine;
  if (placing) {
    made->ObjectID(&point.placedBy);
    point.placedAtLine = lineNumber_;
  }
  if (given.height) {
    made->ObjectID(&point.raisedBy);
    point.raisedAtLine = lineNumber_;
  }
  if (difference)
    WarnGivenTwice(object,
                   " is given two coordinates, at lines %d and %d, %.3f m apart in position and "
                   "%.3f m in height: the later one places it.",
                   earlierLine, lineNumber_, difference->apart, difference->higher);
  if (higher)
    WarnGivenTwice(object,
                   " is given two heights, at lines %d and %d, %.3f m apart: the later one counts.",
                   earlierLine, lineNumber_, *higher, 0.0);
  return S_OK;
}

// `text` is a printf format that must take two integers and then one or two doubles, in that
// order. The height warning uses one double; the extra 0.0 passed for it is ignored. snprintf cuts
// the text to the 200 bytes of `said`.
void SdrReader::WarnGivenTwice(IDataObject* object, const char* text, int32_t earlierLine,
                               int32_t line, double apart, double higher) {
  char said[200];
  std::snprintf(said, sizeof said, text, earlierLine, line, apart, higher);
  com::ComPtr<ITLSurveyPoint> named;
  com::Bstr name;
  if (SUCCEEDED(com::QueryTo(object, &named))) named->Name(&name);
  Log(LineText(line) + " The point " + name.str() + said, kSdrWarning);
}

// Makes a setup under the station point and makes it the current one. The reader's own state
// changes only after the last step that can fail, so after an error the previous setup, station
// and shots still stand.
HRESULT SdrReader::OpenSetup(IDataObject* station, std::optional<double> instrumentHeight) {
  com::ComPtr<IDataObjectSet> setups;
  if (HRESULT hr = GetDataSet(kSdrSetupSet, &setups); FAILED(hr))
    return Fail("Failed to find/create QMXSetupSet. Error: ", hr);
  com::ComPtr<IDataObject> setup;
  if (HRESULT hr = setups->CreateDataObject(setup.ReleaseAndGetAddressOf()); FAILED(hr) || !setup)
    return Fail("Failed to create QMXSetup. Error: ", FAILED(hr) ? hr : E_FAIL);
  com::ComPtr<IInstrumentSetup> instrument;
  if (FAILED(setup.As(&instrument))) return E_UNEXPECTED;
  if (instrumentHeight) instrument->SetInstrumentHeight(com::Variant(*instrumentHeight));
  if (HRESULT hr = setup->AddParent(station, kSdrStationRole); FAILED(hr)) return hr;
  // A `currentDate` of 0 means that no date is known, and the setup is then left undated.
  if (currentDate != 0) {
    com::ComPtr<IQMXObjectInfo> dated;
    if (FAILED(setup.As(&dated))) return E_UNEXPECTED;
    dated->SetDate(com::Variant(currentDate));
  }
  currentSetup = setup;
  newSetup = true;
  // The shots collected belong to the previous setup and must not be carried over into the new
  // one.
  setupShots_.Clear();
  station_ = station;
  station->ObjectID(&stationId_);
  return S_OK;
}

// Finds or makes the named point, gives it shape and coordinate, then reads the instrument height
// and the point code and opens the setup last. Any failure before that returns early, so no setup
// is opened from a record read halfway.
HRESULT SdrReader::ReadStationRecord(std::string_view line) {
  if (!layout_) return E_UNEXPECTED;
  SdrField name;
  if (HRESULT hr = Columns(line, layout_->nameStart, layout_->nameWidth, &name); FAILED(hr))
    return Fail("Failed to parse get QMXSetup PointID. Error : ", hr);
  currentStationName = std::string(name.View());
  NamedPoint* point = nullptr;
  com::ComPtr<IDataObject> object;
  bool found = false;
  if (HRESULT hr = FindOrCreateNamedPoint(name.View(), &point, &found, &object); FAILED(hr)) {
    Fail("Failed to create/find point object. Error: ", hr);
    return E_FAIL;
  }
  GridValues values;
  if (HRESULT hr = ReadGridValues(line, kStationGridMessages, &values); FAILED(hr)) return hr;
  // The shape comes before the coordinate; both are skipped in effect when the record has no
  // values, and the setup is still opened.
  if (HRESULT hr = ShapePoint(*point, object.Get(), values,
                              "(CreateQMXSetup) Point could not be co-created. Error: ");
      FAILED(hr))
    return hr;
  if (values.Given()) {
    if (HRESULT hr = StoreCoordinate(*point, object.Get(), values,
                                     "(CreateQMXSetup) Failed to create coordinate. Error: ");
        FAILED(hr))
      return hr;
  }
  SdrField heightField;
  double instrumentHeight = 0;
  HRESULT hr = Columns(line, layout_->value[3], layout_->valueWidth, &heightField);
  if (SUCCEEDED(hr)) hr = ReadSdrNumber(heightField, &instrumentHeight);
  if (FAILED(hr)) return Fail("Failed to get instrument height data. Error: ", hr);
  // In a station record the fourth value column holds the instrument height, so the code starts
  // one value width later than in a coordinate record.
  if (hr = ReadPointCode(line, layout_->value[3] + layout_->valueWidth, *point, object.Get(), true);
      FAILED(hr))
    return hr;
  return OpenSetup(object.Get(), instrumentHeight);
}

// Takes the height from the columns where other records have the name. `targetHeight` changes only
// when the whole read succeeds; after a failure the former height stays in force.
HRESULT SdrReader::ReadTargetHeight(std::string_view line) {
  if (!layout_) return E_UNEXPECTED;
  SdrField field;
  double height = 0;
  // Instruments write the record only as long as its value: columns past the line's end are
  // blank.
  const size_t columns = SdrColumnCount(line, utf8_);
  // The width is cut to what the line holds: with a value starting at column 4 and 16 wide, a line
  // of 12 columns gives 8. A line that ends at or before the start gives 0, and the subtraction is
  // never made below zero.
  const size_t width = columns > layout_->nameStart
                           ? std::min(layout_->valueWidth, columns - layout_->nameStart)
                           : 0;
  if ((width > 0 && FAILED(Columns(line, layout_->nameStart, width, &field))) ||
      FAILED(ReadSdrNumber(field, &height)))
    return E_FAIL;
  targetHeight = height;
  return S_OK;
}

// Handles the point in the same order as a station record, but opens no setup.
HRESULT SdrReader::ReadCoordinateRecord(std::string_view line) {
  if (!layout_) return E_UNEXPECTED;
  SdrField name;
  if (HRESULT hr = Columns(line, layout_->nameStart, layout_->nameWidth, &name); FAILED(hr)) {
    Fail("Failed to get point name. Error: ", hr);
    return E_FAIL;
  }
  NamedPoint* point = nullptr;
  com::ComPtr<IDataObject> object;
  bool found = false;
  if (HRESULT hr = FindOrCreateNamedPoint(name.View(), &point, &found, &object); FAILED(hr))
    return Fail("Failed to find/create point object. Error: ", hr);
  GridValues values;
  if (HRESULT hr = ReadGridValues(line, kCoordinateGridMessages, &values); FAILED(hr)) return hr;
  // The code is read before the test for values, so a record without coordinates still gives its
  // point a code. It starts at the fourth value column, right after the three coordinates.
  if (HRESULT hr = ReadPointCode(line, layout_->value[3], *point, object.Get(), true); FAILED(hr))
    return hr;
  if (!values.Given()) return S_OK;
  if (HRESULT hr = ShapePoint(*point, object.Get(), values,
                              "(CreateSurveyPoint) Point could not be co-created. Error: ");
      FAILED(hr))
    return hr;
  // A record without a name of its own, following a target whose name starts with '0', may shape
  // the point but stores no coordinate for it.
  if (name.Blank() && !lastTargetName.empty() && lastTargetName.front() == '0') return S_OK;
  return StoreCoordinate(*point, object.Get(), values, "Failed to create coordinate.");
}

}  // namespace survey::sdr
