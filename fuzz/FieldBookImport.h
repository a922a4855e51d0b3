// What every field book import is given, as a host hands it to a converter: the target (and
// origin) in UTM metres, the metre and radian bases, a log and a tracker, with Fieldora's data
// sets registered as a host finds them. One per fuzzing process.
#pragma once

#include <cstdlib>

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

}  // namespace fuzz
