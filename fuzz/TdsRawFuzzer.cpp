// The TDS raw reader: a field book read into the data sets of an import, as Quellon's import
// reads it, with Fieldora's sets registered as a host finds them.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "FieldBookImport.h"
#include "FuzzInputFile.h"
#include "KeptDataSets.h"
#include "survey/common/ServerModule.h"
#include "survey/tds/TdsRawReader.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

// Each kind of record once, and a line the reader refuses.
constexpr std::string_view kWarmUpBook =
    "MO,UN2,AU0\nJB,NMjob\nOC,OPS,N 5000,E 3000,EL100\nLS,HI1.5,HR1.8\n"
    "SP,PN10,N 5100,E 3100,EL101\n--note\nBK,OPS,BP10,BS0,BC0\nSS,OPS,FP20,AZ45,ZE90,SD25,--TREE\n"
    "TR,OPS,FP30,AZ90,ZE90,SD100\nGPS,1\n";

void ReadBook(const uint8_t* data, size_t size) {
  static fuzz::FieldBookImport import;
  static fuzz::KeptDataSets kept;
  survey::tds::TdsImportState state;
  state.container = kept.container;
  state.dataSets = kept.sets;
  state.targetSpatialReference = import.target;
  state.targetLinearUnit = import.meter;
  state.log = import.log.Get();
  survey::tds::TdsRawReader reader(state);
  reader.ReadRawFile(fuzz::WriteInputFile(data, size), import.tracker.Get());
  kept.sets = std::exchange(state.dataSets, {});
  state.ReleaseSets();
  kept.Empty(std::array{survey::tds::kKindMeasurement, survey::tds::kKindCoordinate,
                        survey::tds::kKindSetup, survey::tds::kKindPoint});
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
