// The SDR reader: a field book read into the data sets of an import, as Marlix's import reads
// it, with Fieldora's sets registered as a host finds them.
#include <cstdint>
#include <cstdlib>

#include "FuzzInputFile.h"
#include "SdrReader.h"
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

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

// What every import is given: the target and origin in UTM metres, the meter and radian bases,
// a log and a tracker.
struct SdrFuzzImport {
  SdrFuzzImport() {
    if (!fieldora.Registered()) std::abort();
    com::ComPtr<ISpatialReferenceFactory> factory;
    com::ComPtr<IProjectedCoordinateSystem> utm;
    com::ComPtr<IScalarReferenceEnvironment> environment;
    if (FAILED(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory)) ||
        FAILED(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf())) ||
        FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)) ||
        FAILED(environment->PredefinedReference(surveycore::kUnitMeter,
                                                meter.ReleaseAndGetAddressOf())) ||
        FAILED(environment->PredefinedReference(surveycore::kUnitRadian,
                                                radians.ReleaseAndGetAddressOf())) ||
        FAILED(com::MakeObject(&log)) || FAILED(com::MakeObject(&tracker)))
      std::abort();
    target = utm.As<ISpatialReference>();
  }
  hosts::testing::ScopedServerRegistration fieldora{FIELDORA_PATH};
  com::ComPtr<ISpatialReference> target;
  com::ComPtr<IScalarReference> meter, radians;
  com::ComPtr<surveycore::MessageLog> log;
  com::ComPtr<surveycore::CancelTracker> tracker;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SdrFuzzImport import;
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
