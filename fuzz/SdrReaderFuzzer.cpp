// The SDR reader: a field book read into the data sets of an import, as Marlix's import reads
// it, with Fieldora's sets registered as a host finds them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FieldBookImport.h"
#include "FuzzInputFile.h"
#include "survey/common/ServerModule.h"
#include "survey/sdr/SdrReader.h"
#include "surveycore/DataExchangeClasses.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

// A header, then each kind of record once, and a record the reader refuses.
constexpr std::string_view kWarmUpBook =
    "00NMSDR33 V04                           11\n"
    "02NMS1              1000            2000            10              1.5             \n"
    "07TPS1              49              45              0               \n"
    "03NM1.6             \n"
    "09MCS1              P1              100             90              30              \n"
    "08KIP2              1200            2200            12              \n"
    "13NMJan-05-07 14:30X\n"
    "08KIP3              x\n";

void ReadBook(const uint8_t* data, size_t size) {
  static fuzz::FieldBookImport import;
  survey::sdr::SdrReader reader;
  if (FAILED(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader.container)))
    std::abort();
  reader.targetSpatialReference = import.target;
  reader.originSpatialReference = import.target;
  reader.meterBase = import.meter;
  reader.radiansBase = import.radians;
  reader.log = import.log.Get();
  survey::sdr::TextLineReader lines;
  if (lines.Open(fuzz::WriteInputFile(data, size), 0) == S_OK)
    reader.ReadSdrFile(lines, import.tracker.Get());
  reader.container->RemoveAll();
  import.log->Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WarmUp(kWarmUpBook, ReadBook);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadBook(data, size);
  return 0;
}
