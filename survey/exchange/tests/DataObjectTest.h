// Test support for the data objects: Fieldora and Calcora registered on the test's registry
// root, objects made by their sets as the converters make them, and the spatial references the
// tests give the sets.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "FieldoraServer.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"

namespace survey::testing {

class DataObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fieldora_.Registered());
    ASSERT_TRUE(fieldora_.RegisterCalcora());
  }
  void TearDown() override {
    com::testing::ResetCreationFailures();
    com::testing::ClearFailures();
  }

  // A new set of class `set` and a new object of it, asked for I. The fixture holds the set, so
  // that the object stays in it.
  template <class I>
  com::ComPtr<I> NewObject(REFCLSID set, com::ComPtr<IDataObjectSet>* holder = nullptr) {
    com::ComPtr<IDataObjectSet> dataSet;
    EXPECT_EQ(com::CreateObject(set, &dataSet), S_OK);
    if (!dataSet) return nullptr;
    com::ComPtr<IDataObject> object;
    EXPECT_EQ(dataSet->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    sets_.push_back(dataSet);
    if (holder) *holder = dataSet;
    return object ? object.As<I>() : nullptr;
  }

  // UTM zone 32 north on WGS 84, in international feet.
  static com::ComPtr<ISpatialReference> Utm32NorthInFeet() {
    com::ComPtr<ISpatialReferenceFactory> factory;
    EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    com::ComPtr<IProjectedCoordinateSystem> system;
    EXPECT_EQ(factory->CreateProjectedCoordinateSystem(32632, system.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IUnit> foot;
    EXPECT_EQ(factory->CreateUnit(geometry::kUnitFoot, foot.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(
        system.As<IProjectedCoordinateSystem2>()->SetUnits(foot.As<ILinearUnit>().Get(), nullptr),
        S_OK);
    return system.As<ISpatialReference>();
  }

  ScopedFieldoraRegistration fieldora_;
  std::vector<com::ComPtr<IDataObjectSet>> sets_;
};

}  // namespace survey::testing
