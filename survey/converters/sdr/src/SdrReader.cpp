/*
 * Takes an SDR book from its first line to the point where records can be read: it finds the
 * header, draws layout, date, units and coordinate order from it, and sets up the conversion into
 * the grid's unit. ReadSdrHeader runs once before the records, as in ReadSdrFile, and hands the
 * header line to ParseSdrHeader, which leaves its findings in members. The line number and the
 * UTF-8 flag set here stay in use for the records that follow.
 */
#include "survey/sdr/SdrReader.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <numbers>

#include "com/ClassRegistry.h"
#include "survey/common/UnitScalarReference.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarValueConverter.h"
#include "win/Locale.h"

namespace survey::sdr {

// The order is fixed by hand: setup, back bearing and station go first, then the data sets, and
// the container last. The kinds count from 1, the array from 0.
SdrReader::~SdrReader() {
  currentSetup.Reset();
  pendingBackBearing.Reset();
  station_.Reset();
  for (int32_t kind : {kSdrMeasurementSet, kSdrCoordinateSet, kSdrSetupSet, kSdrPointSet})
    dataSets_[kind - 1].Reset();
  container.Reset();
}

namespace {

// This is the US survey foot, 1200/3937 m. With the international foot, 0.3048 m, a coordinate of
// 1,000,000 feet would come out about 0.61 m shorter.
constexpr double kSdrFeetInMeters = 0.3048006096012192;
// The header's fields (start, width).
constexpr size_t kSdrVersionStart = 4, kSdrVersionWidth = 16;
constexpr size_t kSdrDateStart = 24, kSdrDateWidth = 16;
constexpr size_t kSdrAngleCodeStart = 40, kSdrDistanceCodeStart = 41;
constexpr size_t kSdrCoordinateOrderStart = 44;
constexpr int32_t kSdrEastingNorthing = 2;
constexpr std::string_view kSdrHeaderCode = "00";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A unit code field as a number; one that cannot be taken is nullopt, one that is no number 0.
std::optional<int32_t> UnitCode(std::string_view line, size_t start, bool byCharacter) {
  SdrField field;
  if (FAILED(ExtractColumns(line, start, 1, &field, byCharacter))) return std::nullopt;
  double code = 0;
  ReadSdrNumber(field, &code);
  return static_cast<int32_t>(code);
}

HRESULT MakeFileUnit(const char* name, double factor, IScalarReference* base,
                     com::ComPtr<IScalarReference>* unit) {
  com::ComPtr<IScalarReferenceEdit> edit;
  if (FAILED(com::CreateObject(surveycore::ScalarReference::kClsid, &edit)) || !edit ||
      FAILED(edit->SetFactor(factor)) || FAILED(edit->SetOffset(0.0)) ||
      FAILED(edit->SetName(name)) || FAILED(edit->SetBase(base)))
    return E_FAIL;
  *unit = edit.As<IScalarReference>();
  return *unit ? S_OK : E_FAIL;
}

}  // namespace

HRESULT CreateSdrDistanceUnit(int32_t code, IScalarReference* meterBase,
                              com::ComPtr<IScalarReference>* unit) {
  if (code == kSdrMeter) return MakeFileUnit("Meter", 1.0, meterBase, unit);
  if (code == kSdrFeet) return MakeFileUnit("Feet", kSdrFeetInMeters, meterBase, unit);
  return E_FAIL;
}

// The cast to unsigned keeps a sign out of the text: E_FAIL is negative as an HRESULT and gives
// "0x80004005". Eight hexadecimal digits hold any 32-bit value.
std::string SdrErrorCode(HRESULT hr) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(hr), 16).ptr;
  return "0x" + std::string(digits, end);
}

HRESULT LogSdrMessage(IMessageLog* log, std::string_view text, int32_t level) {
  if (!log) return E_FAIL;
  return log->AddMessage(com::Bstr(text), level);
}

HRESULT SdrReader::Log(std::string_view text, int32_t level) {
  return LogSdrMessage(log.Get(), text, level);
}

HRESULT SdrReader::ReadSdrHeader(TextLineReader& lines) {
  lineNumber_ = 1;
  codePage_ = win::GetACP();
  size_t length = 0;
  std::string_view line;
  for (;;) {
    if (HRESULT hr = lines.ReadLine(line_, sizeof line_, &length); FAILED(hr)) {
      Log("Line No: " + std::to_string(lineNumber_) +
              ". Failed to read header line from file. Error: " + SdrErrorCode(hr),
          kSdrError);
      return hr;
    }
    line = {line_, length};
    // The mark can stand only at the start of the file. It has to go before the columns are cut,
    // or the record code would not be found at column 0; the flag makes the fields count by
    // character instead of by byte.
    if (lineNumber_ == 1 && line.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
      utf8_ = true;
      line.remove_prefix(kUtf8ByteOrderMark.size());
    }
    ++lineNumber_;
    SdrField code;
    Columns(line, 0, 2, &code);
    if (code.View() == kSdrHeaderCode) break;
  }
  const HRESULT parsed = ParseSdrHeader(line);
  if (FAILED(parsed)) {
    Log("Failed to parse header data. Error: 0x0" + SdrErrorCode(parsed).substr(2), kSdrError);
    return parsed;
  }
  // ParseSdrHeader does not pass on a failure of CreateFileUnits, so a unit that could not be made
  // shows only here, as a null member.
  if (!fileDistanceUnit_ || !fileAngleUnit_) {
    Log("Failed to parse metric units from header file. Error: " + SdrErrorCode(parsed), kSdrError);
    return E_FAIL;
  }
  targetUnit_.Reset();
  if (HRESULT hr =
          CreateSurveyGridUnit(targetSpatialReference.Get(), targetUnit_.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  // A converter is made only when the units differ, so one from an earlier header must not stay. A
  // comparison that fails counts as a difference.
  unitConverter_.Reset();
  VARIANT_BOOL same = VARIANT_FALSE;
  // Without a target unit there is nothing to convert into.
  if (targetUnit_ && (FAILED(fileDistanceUnit_->IsEqual(targetUnit_.Get(), &same)) || !same)) {
    if (FAILED(com::CreateObject(surveycore::ScalarValueConverter::kClsid, &unitConverter_)) ||
        !unitConverter_)
      return E_UNEXPECTED;
    unitConverter_->SetReferences(fileDistanceUnit_.Get(), targetUnit_.Get());
  }
  return S_OK;
}

HRESULT SdrReader::ParseSdrHeader(std::string_view line) {
  SdrField version;
  if (FAILED(Columns(line, kSdrVersionStart, kSdrVersionWidth, &version))) return E_FAIL;
  layout_ = SdrLayoutFor(version.View());
  if (!layout_) return E_FAIL;
  if (SdrField date; SUCCEEDED(Columns(line, kSdrDateStart, kSdrDateWidth, &date)))
    ParseSdrDate(date.View(), &currentDate);
  std::optional<int32_t> angleCode = UnitCode(line, kSdrAngleCodeStart, utf8_);
  if (!angleCode)
    Log("Failed to get angle unit. Please check the header file. Default angular unit is set to "
        "Gon",
        kSdrWarning);
  std::optional<int32_t> distanceCode = UnitCode(line, kSdrDistanceCodeStart, utf8_);
  if (!distanceCode)
    Log("Failed to get distance unit. Please check the header file.Default distance unit is set "
        "to Meter",
        kSdrWarning);
  // A unit code the reader does not know is said, with the unit its values are then read in:
  // a book read in a unit it was not kept in misplaces every point.
  const auto known = [&](std::optional<int32_t>& code, std::initializer_list<int32_t> codes,
                         const char* kind, const char* meanings, int32_t taken,
                         const char* takenName) {
    // A code that could not be taken passes untouched, its warning being logged already. A field
    // that is no number arrives as 0 and is replaced like an unknown 5, for angles by degrees.
    if (!code || std::find(codes.begin(), codes.end(), *code) != codes.end()) return;
    Log(LineText(lineNumber_ - 1) + " The header's " + kind + " unit code " +
            std::to_string(*code) + " is none the reader knows (" + meanings + "): the " + kind +
            "s are read in " + takenName + ".",
        kSdrWarning);
    code = taken;
  };
  known(angleCode, {kSdrDegree, kSdrGon, kSdrMil}, "angle", "1 degrees, 2 gon, 3 mils", kSdrDegree,
        "degrees");
  known(distanceCode, {kSdrMeter, kSdrFeet}, "distance", "1 meters, 2 feet", kSdrMeter, "meters");
  if (angleCode.value_or(0) != 0 && distanceCode.value_or(0) != 0)
    CreateFileUnits(*angleCode, *distanceCode);
  eastingFirst_ = UnitCode(line, kSdrCoordinateOrderStart, utf8_) == kSdrEastingNorthing;
  return S_OK;
}

// Units already present are kept, and a failure of one does not stop the other from being tried.
// The angle factors are a full turn in radians over the parts of a turn: 100 gon times 2*pi/400
// and 1600 mils times 2*pi/6400 both give pi/2.
HRESULT SdrReader::CreateFileUnits(int32_t angleCode, int32_t distanceCode) {
  HRESULT result = S_OK;
  if (!fileDistanceUnit_ &&
      FAILED(CreateSdrDistanceUnit(distanceCode, meterBase.Get(), &fileDistanceUnit_)))
    result = E_FAIL;
  if (!fileAngleUnit_) {
    HRESULT hr = E_FAIL;
    if (angleCode == kSdrDegree)
      hr = MakeFileUnit("Degree", 2 * std::numbers::pi / 360, radiansBase.Get(), &fileAngleUnit_);
    else if (angleCode == kSdrGon)
      hr = MakeFileUnit("Gon", 2 * std::numbers::pi / 400, radiansBase.Get(), &fileAngleUnit_);
    else if (angleCode == kSdrMil)
      hr = MakeFileUnit("Mil", 2 * std::numbers::pi / 6400, radiansBase.Get(), &fileAngleUnit_);
    if (FAILED(hr)) result = E_FAIL;
  }
  return result;
}

}  // namespace survey::sdr
