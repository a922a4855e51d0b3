// The TDS raw reader: a field book read into the data sets of an import, as Quellon's import
// reads it, with Fieldora's sets registered as a host finds them.
#include <cstdint>
#include <cstdlib>

#include "FuzzInputFile.h"
#include "TdsRawReader.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/common/ServerModule.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

// What every import is given: the target in UTM metres, a log and a tracker.
struct TdsFuzzImport {
  TdsFuzzImport() {
    if (!fieldora.Registered()) std::abort();
    com::ComPtr<ISpatialReferenceFactory> factory;
    com::ComPtr<IProjectedCoordinateSystem> utm;
    com::ComPtr<IScalarReferenceEnvironment> environment;
    if (FAILED(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory)) ||
        FAILED(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf())) ||
        FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)) ||
        FAILED(environment->PredefinedReference(surveycore::kUnitMeter,
                                                meter.ReleaseAndGetAddressOf())) ||
        FAILED(com::MakeObject(&log)) || FAILED(com::MakeObject(&tracker)))
      std::abort();
    target = utm.As<ISpatialReference>();
  }
  hosts::testing::ScopedServerRegistration fieldora{FIELDORA_PATH};
  com::ComPtr<ISpatialReference> target;
  com::ComPtr<IScalarReference> meter;
  com::ComPtr<surveycore::MessageLog> log;
  com::ComPtr<surveycore::CancelTracker> tracker;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TdsFuzzImport import;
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
