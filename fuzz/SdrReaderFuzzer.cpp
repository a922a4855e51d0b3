// The SDR reader: a field book read into the data sets of an import, as Marlix's import reads
// it, with Fieldora's sets registered as a host finds them.
#include <cstdint>
#include <cstdlib>

#include "FieldBookImport.h"
#include "FuzzInputFile.h"
#include "survey/common/ServerModule.h"
#include "survey/sdr/SdrReader.h"
#include "surveycore/DataExchangeClasses.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
  return 0;
}
