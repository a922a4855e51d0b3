// The TDS raw reader: a field book read into the data sets of an import, as Quellon's import
// reads it, with Fieldora's sets registered as a host finds them.
#include <cstdint>
#include <cstdlib>

#include "FieldBookImport.h"
#include "FuzzInputFile.h"
#include "survey/common/ServerModule.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/DataExchangeClasses.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FieldBookImport import;
  survey::tds::TdsImportState state;
  if (FAILED(com::CreateObject(surveycore::kClsidDataExchangeContainer, &state.container)))
    std::abort();
  state.targetSpatialReference = import.target;
  state.targetLinearUnit = import.meter;
  state.log = import.log.Get();
  survey::tds::TdsRawReader reader(state);
  reader.ReadRawFile(fuzz::WriteInputFile(data, size), import.tracker.Get());
  state.container->RemoveAll();
  import.log->Reset();
  return 0;
}
