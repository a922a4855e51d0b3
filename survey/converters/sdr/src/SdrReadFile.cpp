// ReadSdrFile: the header, then every record of the book dispatched by its type code.
#include <algorithm>

#include "survey/converters/TrackerSchedule.h"
#include "survey/sdr/SdrReader.h"
#include "win/ErrorCodes.h"
#include "win/RegistryStore.h"

namespace survey::sdr {
namespace {

constexpr size_t kSdrNoteStart = 4, kSdrNoteWidth = 60;
constexpr HRESULT kSdrLineTooLong =
    HRESULT_FROM_WIN32(static_cast<uint32_t>(win::ERROR_INSUFFICIENT_BUFFER));

enum SdrRecordCode : int32_t {
  kSdrStationRecord = 2,
  kSdrTargetHeightRecord = 3,
  kSdrBackBearingRecord = 7,
  kSdrCoordinateRecord = 8,
  kSdrObservationRecord = 9,
  kSdrNoteRecord = 13,
};

// The record's type code; 0 (no record read) for one that is no number.
int32_t SdrRecordCodeOf(std::string_view line) {
  SdrField field;
  double code = 0;
  if (FAILED(ExtractColumns(line, 0, 2, &field)) || FAILED(ReadSdrNumber(field, &code))) return 0;
  return static_cast<int32_t>(code);
}

}  // namespace

HRESULT SdrReader::ReadSdrFile(TextLineReader lines, ITrackCancel* tracker) {
  if (!tracker) return E_INVALIDARG;
  // The records create their objects by class identifier: the registry is looked at once.
  win::RegistryOperation registryOperation;
  if (HRESULT hr = ReadSdrHeader(lines); FAILED(hr)) return hr;
  converters::TrackerSchedule schedule(lines.Size());
  for (;; ++lineNumber_) {
    size_t length = 0;
    const HRESULT read = lines.ReadLine(line_, sizeof line_, &length);
    if (read == kEndOfFile) {
      SayShotsTwice();
      return S_OK;
    }
    if (read == kSdrLineTooLong) {
      // The records before it are the book's; what follows cannot be placed in columns.
      Log(LineText() + " is longer than " + std::to_string(kSdrLineBuffer - 1) +
              " characters. The reading stopped at this line.",
          kSdrWarning);
      SayShotsTwice();
      return S_OK;
    }
    if (FAILED(read)) {
      Log(LineText() +
              " might be corrupted. Failed to read record line. Error: " + SdrErrorCode(read),
          kSdrError);
      return read;
    }
    const std::string_view line(line_, length);
    if (line.size() >= 2)
      if (HRESULT hr = ReadRecord(line); FAILED(hr)) return hr;
    if (schedule.Due(lineNumber_, lines.BytesConsumed()) && !converters::TrackerSaysGoOn(tracker))
      return E_ABORT;
  }
}

std::string SdrReader::LineText(int32_t line) {
  return "Line No: " + std::to_string(line);
}

HRESULT SdrReader::ReadRecord(std::string_view line) {
  HRESULT hr = S_OK;
  const char* failure = nullptr;
  switch (SdrRecordCodeOf(line)) {
    case kSdrStationRecord:
      hr = ReadStationRecord(line);
      failure = "Failed to create QMXSetup.";
      break;
    case kSdrTargetHeightRecord:
      hr = ReadTargetHeight(line);
      failure = "Failed to get reflector height.";
      break;
    case kSdrBackBearingRecord:
      hr = ReadBackBearingRecord(line);
      failure = "Failed to create back bearing QMXMeasurement.";
      break;
    case kSdrCoordinateRecord:
      hr = ReadCoordinateRecord(line);
      failure = "Failed to create survey point.";
      break;
    case kSdrObservationRecord:
      hr = ReadObservationRecord(line);
      failure = "Failed to create QMXMeasurement.";
      break;
    case kSdrNoteRecord: {
      // A note is as long as its text: a line that ends before the field's 60 columns is whole
      // ("13NMshort"), and a code without text is an empty note.
      const size_t columns = SdrColumnCount(line, utf8_);
      SdrField note;
      if (columns > kSdrNoteStart &&
          SUCCEEDED(Columns(line, kSdrNoteStart, std::min(kSdrNoteWidth, columns - kSdrNoteStart),
                            &note)))
        ParseSdrDate(note.View(), &currentDate);
      break;
    }
    default:
      break;
  }
  if (FAILED(hr)) Log(LineText() + ". " + failure + " Error: " + SdrErrorCode(hr), kSdrWarning);
  return hr;
}

}  // namespace survey::sdr
