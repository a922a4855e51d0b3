#include "survey/tds/TdsRawReader.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "TdsLineReader.h"
#include "TdsMessages.h"
#include "com/Bstr.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/FileText.h"
#include "survey/converters/TrackerSchedule.h"
#include "surveycore/StepProgressor.h"
#include "win/CodePage.h"
#include "win/FileToOpen.h"
#include "win/Locale.h"
#include "win/RegistryStore.h"
#include "win/StringTable.h"

namespace survey::tds {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The hash of the point name the first line of `text` looks up first: a shot's target, a stored
// point, a backsight or an occupied station; 0 for a line that names none. A hint, read in one
// walk of the line's start: the record reads its fields again.
uint64_t LookedUpNameHash(std::string_view text) {
  uint16_t wanted = 0;
  switch (CodeKey(text.substr(0, 2))) {
    case CodeKey("SS"):
    case CodeKey("TR"):
    case CodeKey("SK"):
    case CodeKey("FD"):
    case CodeKey("FR"):
    case CodeKey("BD"):
    case CodeKey("BR"):
      wanted = CodeKey("FP");
      break;
    case CodeKey("SP"):
      wanted = CodeKey("PN");
      break;
    case CodeKey("BK"):
      wanted = CodeKey("BP");
      break;
    case CodeKey("OC"):
      wanted = CodeKey("OP");
      break;
    default:
      return 0;
  }
  const char* const end = text.data() + text.size();
  for (const char* at = text.data() + 2; end - at >= 3 && *at != '\n'; ++at) {
    if (*at != ',' || CodeKey(std::string_view(at + 1, 2)) != wanted) continue;
    const char* const name = at + 3;
    const char* stop = name;
    while (stop < end && *stop != ',' && *stop != '\n' && *stop != '\r') ++stop;
    return converters::NameHash(std::string_view(name, static_cast<size_t>(stop - name)));
  }
  return 0;
}

}  // namespace

com::ComPtr<IStepProgressor> StartAnalyzingProgress(ITrackCancel* tracker) {
  com::ComPtr<IUnknown> unknown;
  if (!tracker || FAILED(tracker->Progressor(unknown.ReleaseAndGetAddressOf())) || !unknown)
    return nullptr;
  com::ComPtr<IStepProgressor> progressor = unknown.As<IStepProgressor>();
  if (progressor) {
    progressor->SetMinRange(0);
    progressor->SetMaxRange(100);
    progressor->SetMessage(Text(kTextAnalyzingFile));
    progressor->SetStepValue(0);
  }
  return progressor;
}

std::string Text(uint32_t id) {
  return win::LoadString(ResourceModule(), id);
}

HRESULT TdsRawReader::ReadRawFile(const std::string& fileName, ITrackCancel* tracker) {
  if (fileName.empty()) return E_INVALIDARG;
  if (!state_.container) return E_FAIL;
  // A book is opened as every file a person names: a FIFO or a device is refused at once.
  win::FileToRead book(fileName);
  struct stat held {};
  if (!book.IsOpen() || ::fstat(book.Descriptor(), &held) != 0) return E_UNEXPECTED;
  std::unique_ptr<std::FILE, FileCloser> file(::fdopen(book.Descriptor(), "rb"));
  if (!file) return E_UNEXPECTED;
  book.Release();
  const auto size = static_cast<uint64_t>(held.st_size);

  // The records create their objects by class identifier: the registry is looked at once.
  win::RegistryOperation registryOperation;
  com::ComPtr<IStepProgressor> progressor = StartAnalyzingProgress(tracker);
  state_.pointRegistry.Clear();
  state_.lineNumber = 0;
  codePage_ = win::GetACP();
  codePageTakesAscii_ = win::IsSupportedCodePage(codePage_);
  converters::TrackerSchedule schedule(size);

  TdsLineReader reader(file.get());
  HRESULT result = S_OK;
  std::string_view line;
  for (TdsLineReader::Result read; (read = reader.Next(&line)) != TdsLineReader::Result::End;) {
    ++state_.lineNumber;
    utf8_ = reader.IsUtf8();
    if (read == TdsLineReader::Result::Corrupt) {
      AddLineMessage(kTextLineCorrupt, kLevelError);
      result = E_FAIL;
      break;
    }
    // The point the next record looks up is far in a registry of many: its slot is sent for now.
    if (const uint64_t next = LookedUpNameHash(reader.Ahead()))
      state_.pointRegistry.PrefetchSlot(next);
    if (FAILED(DispatchRecord(line))) {
      result = E_FAIL;
      break;
    }
    if (!schedule.Due(state_.lineNumber, reader.BytesConsumed())) continue;
    if (tracker && !converters::TrackerSaysGoOn(tracker)) {
      result = E_ABORT;
      break;
    }
    if (progressor && schedule.SizeKnown()) progressor->SetPosition(schedule.Percent());
  }
  if (result == S_OK) SayShotsTwice();
  state_.setupShots = {};
  // The sets hold what was read: the points and the setup the reader kept are let go.
  if (state_.keptLines) state_.keptLines->Keep(state_.pointRegistry);
  state_.pointRegistry.Clear();
  ClearSetup();
  return result;
}

HRESULT TdsRawReader::DispatchRecord(std::string_view line) {
  if (line.empty()) return S_OK;
  asciiLine_ = codePageTakesAscii_ && converters::IsAscii(line);
  size_t position = 0;
  FieldRecord record;
  if (NextField(line, position, record) != FieldResult::Field) {
    AddLineMessage(kTextLineCorrupt, kLevelError);
    return E_UNEXPECTED;
  }
  const uint16_t code = CodeKey(record.code);
  // Note and job lines are free text behind their code: only lines whose fields are read need
  // whole codes.
  if (code == CodeKey("--")) return FAILED(ReadNoteRecord(record)) ? E_FAIL : S_OK;
  if (code == CodeKey("JB")) return FAILED(ReadJobRecord(record)) ? E_FAIL : S_OK;
  Handler handler = nullptr;
  // The field codes of a record that takes notes, two characters each: a comma in a note ends it
  // only before one of them ("--CK.,BS" on a shot is one note, as a shot has no BS field).
  std::string_view codes;
  constexpr std::string_view kPointCodes = "PNOPN E EL";
  switch (code) {
    case CodeKey("TR"):
    case CodeKey("SS"):
    case CodeKey("SK"):
    case CodeKey("FD"):
    case CodeKey("FR"):
    case CodeKey("BD"):
    case CodeKey("BR"):
      handler = &TdsRawReader::ReadMeasurementRecord;
      codes = "OPFPARALAZBEZEVACESDHD";
      break;
    case CodeKey("LS"):
      handler = &TdsRawReader::ReadLineOfSightRecord;
      break;
    case CodeKey("OC"):
      handler = &TdsRawReader::ReadOccupyRecord;
      codes = kPointCodes;
      break;
    case CodeKey("BK"):
      handler = &TdsRawReader::ReadBacksightRecord;
      break;
    case CodeKey("SP"):
      handler = &TdsRawReader::ReadStorePointRecord;
      codes = kPointCodes;
      break;
    default:
      break;
  }
  if (!ReadFields(line, position, fields_, codes)) {
    AddLineMessage(kTextLineCorrupt, kLevelError);
    return E_UNEXPECTED;
  }
  // The mode record gives the units.
  if (code == CodeKey("MO")) return FAILED(ReadModeRecord(record, fields_)) ? E_FAIL : S_OK;
  if (!handler) {
    // Named by its whole first field: a GPS record is no "GP" record.
    AddLineMessage(kTextRecordUnknown, kLevelWarning,
                   std::string(record.code) + std::string(record.value));
    return S_OK;
  }
  // The values of a book without a mode record before them are in the default units.
  if ((!state_.distanceUnitGiven || !state_.angleUnitGiven) && FAILED(SetDefaultUnits()))
    return E_FAIL;
  return FAILED((this->*handler)(record, fields_)) ? E_FAIL : S_OK;
}

HRESULT TdsRawReader::AddMessage(const std::string& text, int32_t level) {
  if (text.empty() || !state_.log) return S_OK;
  return state_.log->AddMessage(text, level);
}

HRESULT TdsRawReader::AddLineMessage(uint32_t id, int32_t level, std::string_view code,
                                     std::string_view what) {
  std::string text = LoadedText(id);
  if (const size_t at = text.find("%s"); !what.empty() && at != std::string::npos)
    text.replace(at, 2, what);
  return AddLineText(std::move(text), level, code);
}

HRESULT TdsRawReader::AddLineText(std::string text, int32_t level, std::string_view code) {
  text += std::to_string(state_.lineNumber);
  if (!code.empty()) {
    // The code in the book's characters, as its names are read; bytes that are none as they are.
    std::string converted;
    text += LoadedText(kTextType) + std::string(TextValue(code, converted).value_or(code));
  }
  return AddMessage(text, level);
}

const std::string& TdsRawReader::LoadedText(uint32_t id) {
  std::string& loaded = texts_[id];
  if (loaded.empty()) loaded = Text(id);
  return loaded;
}

void TdsRawReader::UnknownField(const FieldRecord& field) {
  AddLineMessage(kTextFieldUnknown, kLevelWarning, field.code);
}

std::optional<double> TdsRawReader::CoordinateValue(std::string_view value) const {
  std::optional<double> number = ReadNumber(value);
  if (!number || !state_.distanceConverter) return number;
  double converted = 0;
  if (FAILED(state_.distanceConverter->Convert(com::Variant(), *number, &converted)))
    return std::nullopt;
  return converted;
}

std::optional<double> TdsRawReader::AngleValue(std::string_view value) const {
  return state_.angleFormat == kAngleDms ? ReadPackedDms(value) : ReadNumber(value);
}

std::optional<std::string_view> TdsRawReader::TextValue(std::string_view value,
                                                        std::string& converted) const {
  if (asciiLine_) return value;
  return converters::FileTextAsUtf8(value, utf8_, codePage_, converted);
}

HRESULT TdsRawReader::ReadJobRecord(const FieldRecord& record) {
  if (record.code != "JB") return E_INVALIDARG;
  AddLineMessage(kTextJobNotUsed, kLevelWarning);
  return kDropped;
}

HRESULT TdsRawReader::ReadNoteRecord(const FieldRecord& record) {
  if (record.code != "--") return E_INVALIDARG;
  // A note line is the crew's own text, no fault of the book: said, not warned of (a book of
  // many notes would show as thousands of warnings).
  AddLineMessage(kTextNoteNotUsed, kLevelInformation);
  return kDropped;
}

}  // namespace survey::tds
