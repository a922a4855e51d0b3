// Test support: Calcora's survey coordinates, made as a host makes them (Calcora registered by
// regsvr on the test's own registry root), and a caller's enumeration of them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/types/EnumSurveyCoordinate.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::testing {

// The values of a coordinate that a test sets; empty ones stay unset.
struct CoordinateValues {
  com::Variant easting = {}, northing = {}, height = {}, m0 = {};
  com::Variant qxx = {}, qyy = {}, qzz = {}, qxy = {}, qxz = {}, qyz = {};
};

class CalcoraCoordinateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(calcora_.Registered()); }

  // A new coordinate in `reference` (none when null) holding `values`.
  static com::ComPtr<ISurveyCoordinate> Coordinate(ISpatialReference* reference,
                                                   const CoordinateValues& values) {
    com::ComPtr<ISurveyCoordinate> c;
    EXPECT_EQ(com::CreateObject("ovraSurveyExt.SurveyCoord", &c), S_OK);
    if (reference) c.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(reference);
    c->SetEasting(values.easting);
    c->SetNorthing(values.northing);
    c->SetHeight(values.height);
    c->SetM0(values.m0);
    c->SetQxx(values.qxx);
    c->SetQyy(values.qyy);
    c->SetQzz(values.qzz);
    c->SetQxy(values.qxy);
    c->SetQxz(values.qxz);
    c->SetQyz(values.qyz);
    return c;
  }

 private:
  hosts::testing::ScopedServerRegistration calcora_{CALCORA_PATH};
};

// The coordinates a caller hands over, walked in order.
class CoordinateList : public com::ComObject<IEnumSurveyCoordinate> {
 public:
  std::vector<com::ComPtr<ISurveyCoordinate>> items;

  HRESULT Next(ISurveyCoordinate** coordinate) override {
    if (!coordinate) return E_POINTER;
    *coordinate = nullptr;
    if (position_ >= items.size()) return S_FALSE;
    return items[position_++].CopyTo(coordinate);
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

 private:
  size_t position_ = 0;
};

}  // namespace survey::testing
