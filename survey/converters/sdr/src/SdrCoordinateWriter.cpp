// ExportCoordinates: the SDR coordinate writer. One header, one scale and one coordinate record
// per coordinate of each point, each formatted whole and written whole.
//
// A record is written only when it keeps its columns: a reader takes the fields by column, so a
// name or number wider than its field would shift every later one.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/UnitScalarReference.h"
#include "survey/sdr/SDRFormatConverter.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataObject.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"
#include "surveycore/UnitCode.h"
#include "win/CodePage.h"
#include "win/ErrorCodes.h"
#include "win/Locale.h"

namespace survey::sdr {
namespace {

// The parameter item holding the output unit and the decimals.
constexpr int32_t kSdrCoordinateUnitItem = 7;

// The column widths of one layout and the name the header gives it. A reader finds the fields by
// these widths, so they must match the layout named.
struct SdrWriteLayout {
  const char* name;
  size_t nameWidth;
  size_t valueWidth;
};
// After the four-character record type, name and three values fill 16 + 3 * 16 = 64 columns here
// and 4 + 3 * 10 = 34 in the SDR20 layout.
constexpr SdrWriteLayout kSdr33WriteLayout{"SDR33", 16, 16};
constexpr SdrWriteLayout kSdr20WriteLayout{"SDR20", 4, 10};

// The three values of a coordinate, and the texts naming them in the messages.
enum SdrCoordinateAxis { kSdrEasting, kSdrNorthing, kSdrHeight };
constexpr const char* kSdrAxisNames[] = {"Easting", "Northing", "Height"};

// Writes until the whole record is out, because write may take only part of it: if 50 of 70 bytes
// go out, the loop goes on with the remaining 20. An interrupted call is repeated; any other error
// is logged and ends in E_FAIL, with the part already written left in the file.
HRESULT WriteSdrRecord(int file, std::string_view record, IMessageLog* log) {
  while (!record.empty()) {
    const ssize_t written = ::write(file, record.data(), record.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      LogSdrMessage(log, win::FormatMessageText(win::Win32ErrorFromErrno(errno)), kSdrSystemError);
      return E_FAIL;
    }
    record.remove_prefix(static_cast<size_t>(written));
  }
  return S_OK;
}

// Appends `text` right-aligned in `width` columns; false when it is wider.
bool AppendSdrColumn(std::string& record, std::string_view text, size_t width) {
  // Tested before anything is appended, so a refused text leaves the record as it was and the
  // subtraction below cannot wrap.
  if (text.size() > width) return false;
  record.append(width - text.size(), ' ');
  record.append(text);
  return true;
}

// The number with `decimals` decimals and "." whatever the locale; false when it is no finite
// number or does not fit its columns.
bool AppendSdrNumber(std::string& record, double value, int32_t decimals, size_t width) {
  // Infinity and NaN would otherwise be written as words in a number column.
  if (!std::isfinite(value)) return false;
  // Room for the largest double in fixed form: a sign, 309 digits and the point leave 89 places
  // for decimals. More make to_chars report an error, which becomes false.
  char digits[400];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return false;
  // The width decides what can be written: 123456.789 with 3 decimals has exactly 10 characters
  // and fits an SDR20 column, while with 4 decimals it has 11 and is refused.
  return AppendSdrColumn(record, {digits, static_cast<size_t>(end - digits)}, width);
}

// The name in the ANSI code page; none when a character is missing there.
std::optional<std::string> SdrAnsiName(const std::string& name) {
  // The name is converted back and compared, which also catches a character that the code page
  // replaced by a similar one. The result is measured in bytes of that code page, as the columns
  // are filled bytewise.
  const UINT codePage = win::GetACP();
  std::optional<std::string> ansi = win::Utf8ToCodePage(name, codePage);
  if (!ansi || win::CodePageToUtf8(*ansi, codePage) != name) return std::nullopt;
  return ansi;
}

// A value as a double: empty or null 0.0.
HRESULT SdrValueAsDouble(const com::Variant& value, double* number) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
    *number = 0.0;
    return S_OK;
  }
  // The conversion goes into a second variant, so the caller's value keeps its type. `number` is
  // left untouched on failure.
  com::Variant changed;
  if (HRESULT hr = VariantChangeType(&changed, &value, 0, VT_R8); FAILED(hr)) return hr;
  *number = changed.dblVal;
  return S_OK;
}

// The kind of system is told by whether the object offers the unknown-system interface, not by its
// name or code.
bool IsUnknownSystem(ISpatialReference* reference) {
  com::ComPtr<IUnknownCoordinateSystem> unknown;
  return SUCCEEDED(com::QueryTo(reference, &unknown)) && unknown;
}

// The units a coordinate set's values are in: none when its system gives none.
struct SdrSetUnits {
  // Both units stay null for a set without a spatial reference or with an unknown system;
  // OutputValues takes a null `grid` as the sign that nothing can be projected or converted.
  com::ComPtr<ISpatialReference> reference;
  com::ComPtr<IScalarReference> grid, height;
};

// What one export writes with.
struct SdrExportContext {
  // The pointers are borrowed: ExportCoordinates holds the references and must keep them until the
  // last record is written.
  int file;
  IMessageLog* log;
  SdrWriteLayout layout;
  int32_t decimals;
  IScalarReference* outputUnit;
  ISpatialReference* target;
  IScalarReference* targetUnit;  // none for a system without one
  ITransformation* transformation;
  bool project;
  IScalarValueConverter* converter;
  IPoint* point;
  int32_t lineNumber = 3;

  void Warn(const std::string& text) const {
    LogSdrMessage(log, "Line No: " + std::to_string(lineNumber) + " " + text, kSdrWarning);
  }

  // Converts `value` from `from` into the output unit; E_UNEXPECTED without a unit.
  HRESULT Convert(IScalarReference* from, double value, double* result) const {
    if (!from) return E_UNEXPECTED;
    // The references are set anew for each value because one converter serves all three axes, and
    // grid and height may be in different units.
    if (HRESULT hr = converter->SetReferences(from, outputUnit); FAILED(hr)) return hr;
    return converter->Convert(com::Variant(), value, result);
  }

  // Easting, northing and height into the output unit, through the target system when the
  // export projects. S_FALSE when the coordinate is left out (logged).
  HRESULT OutputValues(const SdrSetUnits& set, const std::string& name, double values[3]) {
    // Projects first and converts afterwards, since the projection changes the unit the grid
    // values are in. `values` is changed in place and is of use only after S_OK; after S_FALSE it
    // may be partly converted.
    IScalarReference* gridUnit = set.grid.Get();
    if (project && set.grid) {
      // `projected` is another interface of the same point object, so ProjectEx changes `point`
      // itself and the result is read back from there. A point left empty by the projection counts
      // as a failure. Only easting and northing are read back: the height keeps the set's value.
      com::ComPtr<IGeometry2> projected;
      VARIANT_BOOL empty = VARIANT_TRUE;
      if (FAILED(point->PutCoords(values[kSdrEasting], values[kSdrNorthing])) ||
          FAILED(point->SetZ(values[kSdrHeight])) ||
          FAILED(point->SetSpatialReference(set.reference.Get())) ||
          FAILED(com::QueryTo(point, &projected)) || !projected ||
          FAILED(projected->ProjectEx(target, 0, transformation, VARIANT_FALSE, 0.0, 0.0)) ||
          FAILED(point->IsEmpty(&empty)) || empty ||
          FAILED(point->QueryCoords(&values[kSdrEasting], &values[kSdrNorthing]))) {
        WarnLayout(name);
        return S_FALSE;
      }
      // From here on easting and northing are in the target system's unit. If that system has
      // none, the conversion below fails and the coordinate is left out.
      gridUnit = targetUnit;
    }
    // The height is converted from the set's height unit even after a projection, as its value was
    // not taken from the projected point.
    IScalarReference* units[3] = {gridUnit, gridUnit, set.height.Get()};
    // A set without a unit of its own has nothing to convert from.
    if (!set.grid) units[kSdrEasting] = nullptr;
    // The first axis that fails leaves out the whole coordinate, with a warning that names the
    // axis. For a set without a grid unit that is the easting.
    for (int axis : {kSdrEasting, kSdrNorthing, kSdrHeight}) {
      if (HRESULT hr = Convert(units[axis], values[axis], &values[axis]); FAILED(hr)) {
        Warn(std::string("Coordinate conversion (") + kSdrAxisNames[axis] +
             ") to target unit failed. Error: " + SdrErrorCode(hr));
        return S_FALSE;
      }
    }
    return S_OK;
  }

  void WarnLayout(const std::string& name) const {
    Warn("Coordinate of point " + name + " cannot be written in the " + layout.name + " layout.");
  }

  // One coordinate record; S_FALSE when the coordinate is left out (logged), E_FAIL when the
  // write fails.
  HRESULT WriteCoordinate(const SdrSetUnits& set, const std::string& name,
                          ISurveyCoordinate* coordinate) {
    // Results of the three reads are not tested: a value that stays empty is treated as missing
    // below.
    com::Variant read[3];
    coordinate->Easting(&read[kSdrEasting]);
    coordinate->Northing(&read[kSdrNorthing]);
    coordinate->Height(&read[kSdrHeight]);
    const auto missing = [](const com::Variant& value) {
      return value.vt == VT_EMPTY || value.vt == VT_NULL;
    };
    // Easting and northing count only as a pair: with easting 500 and no northing, both become 0.
    // A missing height alone becomes 0 in SdrValueAsDouble and leaves the position as it is.
    if (missing(read[kSdrEasting]) || missing(read[kSdrNorthing]))
      read[kSdrEasting] = read[kSdrNorthing] = com::Variant(0.0);
    double values[3];
    for (int axis : {kSdrEasting, kSdrNorthing, kSdrHeight}) {
      if (HRESULT hr = SdrValueAsDouble(read[axis], &values[axis]); FAILED(hr)) {
        Warn(std::string("Variant (") + kSdrAxisNames[axis] +
             ") type change to double failed. Error: " + SdrErrorCode(hr));
        return S_FALSE;
      }
    }
    if (OutputValues(set, name, values) != S_OK) return S_FALSE;

    // The record is built in memory and written only when every field fits, so a refused
    // coordinate leaves no trace in the file.
    std::string record = "08NM";
    const std::optional<std::string> ansiName = SdrAnsiName(name);
    // The record has northing before easting, the reverse of the enum's order. Counted from 0,
    // SDR33 puts the name in columns 4 to 19, northing in 20 to 35, easting in 36 to 51 and height
    // in 52 to 67; in SDR20 they start at 4, 8, 18 and 28.
    if (!ansiName || !AppendSdrColumn(record, *ansiName, layout.nameWidth) ||
        !AppendSdrNumber(record, values[kSdrNorthing], decimals, layout.valueWidth) ||
        !AppendSdrNumber(record, values[kSdrEasting], decimals, layout.valueWidth) ||
        !AppendSdrNumber(record, values[kSdrHeight], decimals, layout.valueWidth)) {
      WarnLayout(name);
      return S_FALSE;
    }
    record += "                \r\n";
    // A failed write has to stay apart from S_FALSE: the caller stops the export on E_FAIL but
    // goes on after a coordinate left out.
    if (FAILED(WriteSdrRecord(file, record, log))) return E_FAIL;
    // Counts written records only, so a warning names the line the missing record would have had.
    ++lineNumber;
    return S_OK;
  }
};

// The returned code need not be the one in the text: callers often log the cause and return a more
// general failure.
HRESULT FailSdrExport(IMessageLog* log, const std::string& text, HRESULT hr) {
  LogSdrMessage(log, text, kSdrError);
  return hr;
}

}  // namespace

// Settles everything that can be refused by settings (template, unit, target system) before the
// first byte, then writes header and scale, then walks points, coordinate sets and coordinates. It
// does not close `file`, and an abort or failure during the walk leaves the records written so far
// in it.
HRESULT SDRFormatConverter::ExportCoordinates(int file, IDataExchangeContainer* container,
                                              ITrackCancel* tracker) {
  if (!container || !tracker) return E_FAIL;
  IMessageLog* log = log_.Get();

  com::ComPtr<ISurveyFormatTemplates> templates;
  if (!format_ || FAILED(format_.As(&templates)) || !templates) return E_FAIL;
  com::ComPtr<ISurveyFormatTemplate> exportTemplate;
  if (HRESULT hr =
          templates->DefaultTemplate(kExportDirection, exportTemplate.ReleaseAndGetAddressOf());
      !exportTemplate)
    return FailSdrExport(log, "No current format template found. Error: " + SdrErrorCode(hr),
                         E_UNEXPECTED);
  com::ComPtr<ISDRFormatTemplate> sdrTemplate;
  if (FAILED(exportTemplate.As(&sdrTemplate)) || !sdrTemplate) return E_FAIL;
  int32_t formatType = kSdr33Layout;
  if (HRESULT hr = sdrTemplate->FormatType(&formatType); FAILED(hr))
    return FailSdrExport(log, "Could not obtain SDR format type. Error: " + SdrErrorCode(hr),
                         E_FAIL);
  // Any format type other than SDR20 is written as SDR33.
  const SdrWriteLayout layout = formatType != kSdr20Layout ? kSdr33WriteLayout : kSdr20WriteLayout;

  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (HRESULT hr = com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment);
      !environment)
    return FailSdrExport(
        log, "ScalarReferenceEnvironment could not be co-created. Error: " + SdrErrorCode(hr),
        E_UNEXPECTED);
  com::ComPtr<IScalarReference> meter, feet, meterBase;
  if (HRESULT hr =
          environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf());
      !meter)
    return FailSdrExport(log,
                         "Meter ScalarReference could not be created. Error: " + SdrErrorCode(hr),
                         E_UNEXPECTED);
  // The predefined foot serves to recognize the user's choice; the foot used for writing is made
  // further down.
  if (HRESULT hr =
          environment->PredefinedReference(surveycore::kUnitFoot, feet.ReleaseAndGetAddressOf());
      !feet)
    return FailSdrExport(
        log, "Feet ScalarReference could not be created. Error: " + SdrErrorCode(hr), E_UNEXPECTED);

  com::ComPtr<IStepProgressor> progressor;
  // Progress display is optional: without a progressor the export runs the same way.
  if (com::ComPtr<IUnknown> any;
      SUCCEEDED(tracker->Progressor(any.ReleaseAndGetAddressOf())) && any)
    any.As(&progressor);
  if (progressor) {
    progressor->SetMinRange(0);
    progressor->SetMaxRange(100);
    progressor->SetStepValue(0);
  }
  // A tracker that fails to answer counts as a request to stop.
  const auto goOn = [tracker] {
    VARIANT_BOOL answer = VARIANT_FALSE;
    return SUCCEEDED(tracker->Continue(&answer)) && answer;
  };
  if (!goOn()) return E_ABORT;

  com::ComPtr<IUnknown> unitObject;
  int32_t decimals = 0;
  if (HRESULT hr = Item(kSdrCoordinateUnitItem, unitObject.ReleaseAndGetAddressOf(), &decimals);
      FAILED(hr))
    return FailSdrExport(
        log,
        "Selected coordinate unit is not supported (projected CS only). Error: " + SdrErrorCode(hr),
        E_FAIL);
  // The result is not tested here because a null `unit` leaves both flags below false and ends in
  // the unsupported-unit message.
  com::ComPtr<IScalarReference> unit;
  com::QueryTo(unitObject.Get(), &unit);
  VARIANT_BOOL isMeter = VARIANT_FALSE, isFeet = VARIANT_FALSE;
  if (unit && FAILED(unit->IsEqual(meter.Get(), &isMeter))) isMeter = VARIANT_FALSE;
  if (unit && !isMeter && FAILED(unit->IsEqual(feet.Get(), &isFeet))) isFeet = VARIANT_FALSE;
  if (!isMeter && !isFeet)
    return FailSdrExport(log, "Selected coordinate unit is not supported", E_FAIL);
  const int32_t unitCode = isMeter ? kSdrMeter : kSdrFeet;
  // The feet written are those the header's code declares, so a file reads back to its values.
  com::ComPtr<IScalarReference> outputUnit = meter;
  // The meter is used as it is, while feet are made from the meter's base unit and the SDR unit
  // code.
  if (unitCode == kSdrFeet &&
      (FAILED(meter->Base(meterBase.ReleaseAndGetAddressOf())) ||
       FAILED(CreateSdrDistanceUnit(kSdrFeet, meterBase.Get(), &outputUnit))))
    return FailSdrExport(
        log, "Feet ScalarReference could not be created. Error: " + SdrErrorCode(E_FAIL),
        E_UNEXPECTED);

  // On export the converter's source spatial reference is the system the coordinates are written
  // in.
  com::ComPtr<ISpatialReference> target;
  if (HRESULT hr = SourceSpatialReference(target.ReleaseAndGetAddressOf()); FAILED(hr))
    return FailSdrExport(log, "No target spatial reference found. Error: " + SdrErrorCode(hr), hr);
  if (!target) return FailSdrExport(log, "No target spatial reference is selected", E_FAIL);
  // A transformation is optional; when none can be had, the pointer stays null and the projection
  // is done without one.
  com::ComPtr<ITransformation> transformation;
  if (com::ComPtr<IUnknown> any; SUCCEEDED(Transformation(any.ReleaseAndGetAddressOf())) && any)
    any.As(&transformation);

  // Cleared first because success is judged by the pointer: a converter left from an earlier
  // export would hide a failed creation.
  exportUnitConverter_.Reset();
  if (HRESULT hr =
          com::CreateObject(surveycore::ScalarValueConverter::kClsid, &exportUnitConverter_);
      !exportUnitConverter_)
    return FailSdrExport(log,
                         "ScalarValueConverter could not be co-created. Error: " + SdrErrorCode(hr),
                         E_UNEXPECTED);

  com::ComPtr<IEnumDataObjectSet> pointSets, coordinateSets;
  container->DataSetsOfKind(kSdrPointSet, pointSets.ReleaseAndGetAddressOf());
  container->DataSetsOfKind(kSdrCoordinateSet, coordinateSets.ReleaseAndGetAddressOf());
  // With no sets to walk, the export succeeds without writing even a header.
  if (!pointSets || !coordinateSets) return S_OK;

  // The unit code appears twice, each time after a fixed 1, and must name the same unit as
  // `outputUnit`, or the values would be read back in the wrong one.
  const std::string header = std::string("00NM") + layout.name + "           0000              1" +
                             std::to_string(unitCode) + "1" + std::to_string(unitCode) + "11\r\n";
  std::string scale = "06NM";
  // The result needs no test: "1.000000" has 8 characters and fits both value widths, after 8
  // blanks in SDR33 and 2 in SDR20.
  AppendSdrNumber(scale, 1.0, 6, layout.valueWidth);
  scale += "\r\n";
  if (FAILED(WriteSdrRecord(file, header, log)) || FAILED(WriteSdrRecord(file, scale, log)))
    return E_FAIL;

  // One point object is used for all projections; OutputValues sets its coordinates, height and
  // reference each time.
  com::ComPtr<IPoint> point;
  if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); !point)
    return FailSdrExport(log, "Point geometry could not be co-created. Error: " + SdrErrorCode(hr),
                         FAILED(hr) ? hr : E_FAIL);

  // The target's unit, for projected values; none for a system without one.
  com::ComPtr<IScalarReference> targetUnit;
  CreateUnitScalarReference(target.Get(), false, targetUnit.ReleaseAndGetAddressOf());
  // The values follow the order of the fields, and `lineNumber` keeps its default. Projection is
  // off only when the target system is unknown and there is no transformation either.
  SdrExportContext context{file,
                           log,
                           layout,
                           decimals,
                           outputUnit.Get(),
                           target.Get(),
                           targetUnit.Get(),
                           transformation.Get(),
                           !IsUnknownSystem(target.Get()) || transformation.Get() != nullptr,
                           exportUnitConverter_.Get(),
                           point.Get()};

  pointSets->Reset();
  for (com::ComPtr<IDataObjectSet> pointSet;
       pointSets->Next(pointSet.ReleaseAndGetAddressOf()) == S_OK && pointSet;) {
    int32_t count = 0;
    pointSet->Count(&count);
    for (int32_t i = 0; i < count; ++i) {
      // Percent of the present set, in whole numbers: with 8 points the first gives 12 and the
      // last 100. It starts over with each point set.
      if (progressor) progressor->SetPosition((i + 1) * 100 / count);
      // Asked once per point, so a stop takes effect between points and never within a record.
      if (!goOn()) return E_ABORT;
      com::ComPtr<IDataObject> object;
      pointSet->Item(i, object.ReleaseAndGetAddressOf());
      com::ComPtr<ITLSurveyPoint> surveyPoint;
      if (!object || FAILED(object.As(&surveyPoint)) || !surveyPoint) continue;
      com::Bstr name;
      surveyPoint->Name(&name);
      const std::string pointName = name.str();

      // The enumerator is used up by the loop below, so it is rewound for each point; otherwise
      // only the first point would get its coordinates.
      coordinateSets->Reset();
      for (com::ComPtr<IDataObjectSet> coordinateSet;
           coordinateSets->Next(coordinateSet.ReleaseAndGetAddressOf()) == S_OK && coordinateSet;) {
        com::ComPtr<ICoordDataSet> coordinates;
        if (FAILED(coordinateSet.As(&coordinates)) || !coordinates) continue;
        com::ComPtr<IEnumDataObject> related;
        // Picks the coordinates whose parent is this point, the link through which they belong to
        // it.
        coordinateSet->ObjectsOfParent(object.Get(), related.ReleaseAndGetAddressOf());
        if (!related) continue;
        SdrSetUnits units;
        coordinates->SpatialReference(units.reference.ReleaseAndGetAddressOf());
        // A set without a known system keeps null units, so its coordinates are each left out with
        // a warning. A known system whose units cannot be made ends the whole export instead.
        if (units.reference && !IsUnknownSystem(units.reference.Get())) {
          HRESULT hr = CreateUnitScalarReference(units.reference.Get(), false,
                                                 units.grid.ReleaseAndGetAddressOf());
          if (SUCCEEDED(hr))
            hr = CreateUnitScalarReference(units.reference.Get(), true,
                                           units.height.ReleaseAndGetAddressOf());
          if (FAILED(hr))
            return FailSdrExport(log,
                                 "Line No: " + std::to_string(context.lineNumber) +
                                     ": Could not create scalar reference from spatial reference. "
                                     "Error: " +
                                     SdrErrorCode(hr),
                                 hr);
        }
        for (com::ComPtr<IDataObject> item;
             related->Next(item.ReleaseAndGetAddressOf()) == S_OK && item;) {
          com::ComPtr<ISurveyCoordinate> coordinate;
          if (FAILED(item.As(&coordinate)) || !coordinate) continue;
          // S_FALSE is passed over on purpose: the coordinate has been logged, and the next one
          // may still be written.
          if (context.WriteCoordinate(units, pointName, coordinate.Get()) == E_FAIL) return E_FAIL;
        }
      }
    }
  }
  return S_OK;
}

}  // namespace survey::sdr
