// The data sets of an SDR import and the points and coordinates the records make in them, with
// the points' codes.
#include <algorithm>
#include <cctype>

#include "com/ClassRegistry.h"
#include "survey/converters/FileText.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataSets.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/Locale.h"

namespace survey::sdr {
namespace {

// GetDataSet picks the class at kind - 1, so the order here must follow the numbers of the set
// kinds.
constexpr CLSID kSdrSetClasses[] = {CLSID_TLPointDataSet, CLSID_TLCoordDataSet,
                                    CLSID_TLQMXMeasDataSet, CLSID_TLQMXSetupDataSet};

// The field a point record ends with: the point's code, 16 columns in either layout.
constexpr size_t kSdrCodeWidth = 16;

// Columns start .. start + width - 1 as far as the line goes (characters of UTF-8 when
// `byCharacter`), without the blanks around them: a code may hold blanks of its own.
std::string_view TrimmedColumns(std::string_view line, size_t start, size_t width,
                                bool byCharacter) {
  // Turns a column into a byte offset, held to the line's length, so a short line gives fewer
  // columns or none instead of an out-of-range substr.
  auto offset = [&](size_t column) {
    if (!byCharacter) return std::min(column, line.size());
    size_t at = 0;
    // Each pass steps over one lead byte and the continuation bytes (10xxxxxx) after it: in "éa"
    // column 1 is byte 2, as "é" takes two bytes.
    for (size_t counted = 0; at < line.size() && counted < column; ++counted) do
        ++at;
      while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
    return at;
  };
  const size_t begin = offset(start);
  std::string_view text = line.substr(begin, offset(start + width) - begin);
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Makes a set on the first request for its kind and hands out that same one afterwards. It is kept
// in dataSets_ only once every step has succeeded.
HRESULT SdrReader::GetDataSet(int32_t kind, com::ComPtr<IDataObjectSet>* set) {
  if (kind < kSdrPointSet || kind > kSdrSetupSet) return E_INVALIDARG;
  com::ComPtr<IDataObjectSet>& kept = dataSets_[kind - 1];
  if (!kept) {
    com::ComPtr<IDataObjectSet> made;
    if (FAILED(com::CreateObject(kSdrSetClasses[kind - 1], &made)) || !made || !container ||
        FAILED(container->AddDataSet(made.Get())))
      return E_UNEXPECTED;
    // The spatial reference is given only here, when the set is made, so targetSpatialReference
    // must be settled before the first request for coordinates.
    if (kind == kSdrCoordinateSet) {
      com::ComPtr<ICoordDataSet> coordinates;
      if (FAILED(made.As(&coordinates)) ||
          FAILED(coordinates->SetSpatialReference(targetSpatialReference.Get())))
        return E_FAIL;
    }
    kept = made;
  }
  *set = kept;
  return S_OK;
}

HRESULT SdrReader::CreateCoordinateObject(com::ComPtr<IDataObject>* object) {
  com::ComPtr<IDataObjectSet> set;
  if (FAILED(GetDataSet(kSdrCoordinateSet, &set))) return E_UNEXPECTED;
  if (FAILED(set->CreateDataObject(object->ReleaseAndGetAddressOf())) || !*object)
    return E_UNEXPECTED;
  return S_OK;
}

// Checks the out parameters for null, which FindOrCreateNamedPoint writes through unchecked.
HRESULT SdrReader::FindOrCreatePoint(std::string_view name, com::ComPtr<IDataObject>* point,
                                     bool* found) {
  if (!point || !found) return E_INVALIDARG;
  NamedPoint* named = nullptr;
  return FindOrCreateNamedPoint(name, &named, found, point);
}

// A codePage_ of 0 means none is chosen yet: the system's ANSI code page is then taken and kept
// for later calls.
win::UINT SdrReader::CodePage() {
  if (codePage_ == 0) codePage_ = win::GetACP();
  return codePage_;
}

// Looks the name up as UTF-8 in points_, so the same point is met again whatever encoding the file
// has. `found` tells a known point from one made by this call.
HRESULT SdrReader::FindOrCreateNamedPoint(std::string_view name, NamedPoint** point, bool* found,
                                          com::ComPtr<IDataObject>* object) {
  *found = true;
  std::string converted;
  const std::optional<std::string_view> text =
      converters::FileTextAsUtf8(name, utf8_, CodePage(), converted);
  if (!text) return E_FAIL;
  const uint64_t hash = converters::NameHash(*text);
  NamedPoint* known = points_.Find(*text, hash);
  com::ComPtr<IDataObjectSet> set;
  if (FAILED(GetDataSet(kSdrPointSet, &set))) return E_FAIL;
  if (known) {
    *point = known;
    // The current station's object is already held, which saves a lookup in the set for each
    // record that names it.
    if (known->id == stationId_ && station_) {
      *object = station_;
      return S_OK;
    }
    // Only S_OK with an object counts: a success code such as S_FALSE is a failure here.
    return set->ItemByID(known->id, object->ReleaseAndGetAddressOf()) == S_OK && *object ? S_OK
                                                                                         : E_FAIL;
  }
  *found = false;
  if (FAILED(set->CreateDataObject(object->ReleaseAndGetAddressOf())) || !*object) return E_FAIL;
  com::ComPtr<ITLSurveyPoint> named;
  if (FAILED(object->As(&named)) || FAILED(named->SetName(*text))) return E_UNEXPECTED;
  if (currentDate != 0) named->SetDate(com::Variant(currentDate));
  // The point enters points_ last, so a failure to create or name its object leaves no entry for
  // later records to find.
  NamedPoint made;
  (*object)->ObjectID(&made.id);
  *point = &points_.Add(*text, hash, made);
  return S_OK;
}

// `own` says that the code comes from the point's own record. Such a code replaces any earlier
// one, while an observation's code replaces only another observation's.
HRESULT SdrReader::ReadPointCode(std::string_view line, size_t start, NamedPoint& named,
                                 IDataObject* point, bool own, IDataObject* measurement) {
  // With a measurement the work goes on even here, since its remarks still take the code.
  if (named.ownCode && !own && !measurement) return S_OK;
  const std::string_view code = TrimmedColumns(line, start, kSdrCodeWidth, utf8_);
  // A blank field leaves the code the point already has.
  if (code.empty()) return S_OK;
  std::string converted;
  const std::optional<std::string_view> text =
      converters::FileTextAsUtf8(code, utf8_, CodePage(), converted);
  if (!text) {
    Log(LineText() + " The point code does not read as text: the point is stored without it.",
        kSdrWarning);
    return S_OK;
  }
  // An observation keeps its code as its remarks, as a TDS shot keeps its note: it stays where
  // the point has a code of its own.
  com::ComPtr<IQMXObjectInfo> info;
  if (measurement &&
      (FAILED(com::QueryTo(measurement, &info)) || FAILED(info->SetRemarks(com::Bstr(*text)))))
    return E_UNEXPECTED;
  if (named.ownCode && !own) return S_OK;
  com::ComPtr<ISurveyPointDescription> described;
  if (FAILED(com::QueryTo(point, &described)) || FAILED(described->SetCode(*text)))
    return E_UNEXPECTED;
  // After an observation's code this stays false, so a later record may still replace it.
  named.ownCode = own;
  return S_OK;
}

}  // namespace survey::sdr
