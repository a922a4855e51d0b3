// The data sets of an SDR import, made in Fieldora as a host finds it, and the points by name.
#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/sdr/SdrReader.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/Services.h"
#include "win/testing/ScopedServices.h"

namespace {

using survey::sdr::SdrReader;

// Drives the object functions of an SdrReader directly, without reading a file: the tests set the
// members that a read relies on by hand, then ask for sets, coordinates and points and look at
// what has arrived in the container.
class SdrDataObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fieldora_.Registered());
    ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader_.container), S_OK);
    com::ComPtr<ISpatialReferenceFactory> factory;
    ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    com::ComPtr<IProjectedCoordinateSystem> utm;
    ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
    // The coordinate set takes over this reference, so it has to be in place before GetDataSet
    // first asks for that set.
    reader_.targetSpatialReference = utm.As<ISpatialReference>();
  }

  // Gives -1 when the set cannot be had, to tell that from an empty set with 0. Asking counts as a
  // use: GetDataSet makes a set that is not there yet.
  int32_t Count(int32_t kind) {
    com::ComPtr<IDataObjectSet> set;
    int32_t count = -1;
    if (SUCCEEDED(reader_.GetDataSet(kind, &set))) set->Count(&count);
    return count;
  }

  // The name in UTF-8, or "" for an object that is no survey point.
  static std::string NameOf(IDataObject* point) {
    com::ComPtr<ITLSurveyPoint> named;
    com::Bstr name;
    if (SUCCEEDED(com::QueryTo(point, &named))) named->Name(&name);
    return name.str();
  }

  hosts::testing::ScopedServerRegistration fieldora_{FIELDORA_PATH};
  win::testing::ScopedServices services_;
  // Declared last and so destroyed first, which releases its objects while the registration still
  // holds.
  SdrReader reader_;
};

TEST_F(SdrDataObjectsTest, each_kind_has_one_set_in_the_container) {
  com::ComPtr<IDataObjectSet> first, again, coordinates;
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrSetupSet, &first), S_OK);
  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrSetupSet, &again), S_OK);
  // The same pointer, not just an equal set: the second request finds the set made by the first.
  EXPECT_EQ(first.Get(), again.Get());
  com::ComPtr<IDataObjectSet> none;
  EXPECT_EQ(reader_.GetDataSet(0, &none), E_INVALIDARG);
  EXPECT_EQ(reader_.GetDataSet(5, &none), E_INVALIDARG);

  ASSERT_EQ(reader_.GetDataSet(survey::sdr::kSdrCoordinateSet, &coordinates), S_OK);
  com::ComPtr<ISpatialReference> reference;
  ASSERT_EQ(coordinates.As<ICoordDataSet>()->SpatialReference(reference.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(reference.Get(), reader_.targetSpatialReference.Get());
  com::ComPtr<IDataObject> coordinate;
  // The new coordinate lands in the set already fetched, hence the count of 1.
  ASSERT_EQ(reader_.CreateCoordinateObject(&coordinate), S_OK);
  EXPECT_EQ(Count(survey::sdr::kSdrCoordinateSet), 1);
}

TEST_F(SdrDataObjectsTest, a_name_gives_one_point_with_its_name_and_date) {
  reader_.currentDate = 39087.5;
  com::ComPtr<IDataObject> made, again;
  // Starts as true so that the first call has to write false itself.
  bool found = true;
  ASSERT_EQ(reader_.FindOrCreatePoint("S1", &made, &found), S_OK);
  EXPECT_FALSE(found);
  ASSERT_EQ(reader_.FindOrCreatePoint("S1", &again, &found), S_OK);
  EXPECT_TRUE(found);
  EXPECT_EQ(made.Get(), again.Get());
  EXPECT_EQ(NameOf(made.Get()), "S1");
  com::Variant date;
  ASSERT_EQ(made.As<ITLSurveyPoint>()->Date(&date), S_OK);
  // A new point takes the reader's current date; 39087.5 is noon on 5 January 2007.
  EXPECT_EQ(date, com::Variant(39087.5));

  // Names are in the ANSI code page, that of the system locale (1033: 1252).
  com::ComPtr<IDataObject> accented;
  // Byte FC is the u with diaeresis in code page 1252 and becomes the two bytes C3 BC in UTF-8.
  ASSERT_EQ(reader_.FindOrCreatePoint("M\xfcller", &accented, &found), S_OK);
  EXPECT_EQ(NameOf(accented.Get()), "M\xc3\xbcller");
  // Three successful calls but two points, because the second "S1" was found.
  EXPECT_EQ(Count(survey::sdr::kSdrPointSet), 2);
  EXPECT_EQ(reader_.FindOrCreatePoint("S1", nullptr, &found), E_INVALIDARG);
}

}  // namespace
