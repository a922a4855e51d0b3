// What every field book import is given, as a host hands it to a converter: the target (and
// origin) in UTM metres, the metre and radian bases, a log and a tracker, with Fieldora's data
// sets registered as a host finds them. One per fuzzing process.
//
// libFuzzer weighs each input by every piece of code it ran, at a cost that grows with all the
// code it has seen: code that runs once in a process (the server library loaded, its strings,
// the registry read) would count as the first inputs' own and slow every later one many times
// over. So each field book target reads a book of every record kind in LLVMFuzzerInitialize
// (WarmUp), where nothing is counted yet.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"

namespace fuzz {

struct FieldBookImport {
  FieldBookImport() {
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

// Reads `book` through `read`, as an input's bytes.
template <class Read>
void WarmUp(std::string_view book, Read&& read) {
  read(reinterpret_cast<const uint8_t*>(book.data()), book.size());
}

}  // namespace fuzz
