/*
 * Registers the server on a registry root of its own, then creates coordinates by class id and by
 * both program ids, with and without a version. One of these coordinates carries the rest of the
 * test: every value is written and read back through a table of setter and getter pointers. Its
 * name, spatial reference, units and attached result are then reached by asking the same object
 * for further interfaces.
 */
#include <gtest/gtest.h>

#include "CalcoraServer.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace {

TEST(CalcoraRegistration, coordinate_made_by_progid_or_clsid_round_trips_every_value_and_unit) {
  // Declared before the smart pointers so that it is destroyed after them: the coordinates are
  // released while the registration still stands.
  survey::testing::ScopedCalcoraRegistration calcora;
  ASSERT_TRUE(calcora.Registered());
  com::ComPtr<ISurveyCoordinate> byClsid, coordinate;
  ASSERT_EQ(com::CreateObject(CLSID_SurveyCoordinate, &byClsid), S_OK);
  ASSERT_EQ(com::CreateObject("ovraSurveyExt.SurveyCoord", &coordinate), S_OK);
  com::ComPtr<ISurveyCoordinate> versioned;
  ASSERT_EQ(com::CreateObject("ovraSurveyExt.SurveyCoord.1", &versioned), S_OK);
  com::Bstr progId;
  // The lookup from class id back to program id yields the versioned name, though the name without
  // a version creates the class as well.
  EXPECT_EQ(ProgIDFromCLSID(CLSID_SurveyCoordinate, &progId), S_OK);
  EXPECT_EQ(progId, "ovraSurveyExt.SurveyCoord.1");

  using Put = HRESULT (ISurveyCoordinate::*)(const com::Variant&);
  using Get = HRESULT (ISurveyCoordinate::*)(com::Variant*);
  using I = ISurveyCoordinate;
  struct Case {
    const char* name;
    Put put;
    Get get;
    com::Variant value;
  };
  // The rows mix doubles, text, an integer, a date, a null, a float and a bool, so a getter that
  // turned everything into a double would not do.
  const Case cases[] = {
      {"Easting", &I::SetEasting, &I::Easting, 512345.678},
      {"Northing", &I::SetNorthing, &I::Northing, "5401234.5"},
      {"Height", &I::SetHeight, &I::Height, int32_t{412}},
      {"Date", &I::SetDate, &I::Date, com::Variant::Date(45000.5)},
      {"M0", &I::SetM0, &I::M0, 1.25},
      {"Qxx", &I::SetQxx, &I::Qxx, 0.5},
      {"Qxy", &I::SetQxy, &I::Qxy, -0.125},
      {"Qxz", &I::SetQxz, &I::Qxz, com::Variant::Null()},
      {"Qyy", &I::SetQyy, &I::Qyy, float{0.75f}},
      {"Qyz", &I::SetQyz, &I::Qyz, true},
      {"Qzz", &I::SetQzz, &I::Qzz, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The inner parentheses are needed because a call binds tighter than the member pointer
    // operator.
    EXPECT_EQ(((*coordinate).*c.put)(c.value), S_OK);
    com::Variant out;
    EXPECT_EQ(((*coordinate).*c.get)(&out), S_OK);
    EXPECT_EQ(out, c.value);
  }

  auto names = coordinate.As<ISurveyPointInfoEdit>();
  ASSERT_TRUE(names);
  EXPECT_EQ(names->SetPointName("P-17"), S_OK);
  com::Bstr name;
  EXPECT_EQ(names->PointName(&name), S_OK);
  EXPECT_EQ(name, "P-17");

  com::ComPtr<ISpatialReferenceFactory> factory;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> utm;
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
  auto edit = coordinate.As<ISurveyCoordinateUnitDefEdit>();
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->SetSpatialReference(utm.As<ISpatialReference>().Get()), S_OK);
  com::ComPtr<ISpatialReference> reference;
  EXPECT_EQ(coordinate->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
  // The two pointers are of different interfaces, so they are compared by object identity rather
  // than by address.
  EXPECT_TRUE(com::IsSameObject(reference.Get(), utm.Get()));

  com::ComPtr<IScalarReferenceEnvironment> environment;
  ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  com::ComPtr<IScalarReference> foot, radian;
  environment->PredefinedReference(surveycore::kUnitFoot, foot.ReleaseAndGetAddressOf());
  environment->PredefinedReference(surveycore::kUnitRadian, radian.ReleaseAndGetAddressOf());
  EXPECT_EQ(edit->SetPositionUnit(foot.Get()), S_OK);
  // A radian is accepted as a height unit: the setter does not check that the unit measures a
  // length.
  EXPECT_EQ(edit->SetHeightUnit(radian.Get()), S_OK);
  auto units = coordinate.As<ISurveyCoordinateUnitDef>();
  com::ComPtr<IScalarReference> unit;
  EXPECT_EQ(units->PositionUnit(unit.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(unit, foot);
  // The pointer still holds the foot from the call before; it is released first, so its reference
  // does not leak when the radian is written over it.
  EXPECT_EQ(units->HeightUnit(unit.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(unit, radian);

  auto results = coordinate.As<ISurveyResults>();
  // The slot takes an arbitrary object, so the foot unit serves as one here.
  EXPECT_EQ(results->SetResults(foot.Get()), S_OK);
  com::ComPtr<IUnknown> attached;
  EXPECT_EQ(results->Results(attached.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(attached.Get(), foot.Get()));
}

}  // namespace
