// The layers of the sets and of the objects they make: field bases written by the outermost set,
// queries passed down to the layer that answers them, one identity, and lifetimes under an outer
// object.
#include <gtest/gtest.h>

#include <vector>

#include "FieldoraServer.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "hosts/testing/AggregatingHost.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

// Makes sets by class identifier, lets them make objects, and checks that the layers of both act
// as one COM object. A TL set builds on a basic set, which in turn builds on a generic one, and
// their objects are layered in the same way. A query put to one part must therefore reach the
// others and come back with the same identity. The tests go through CreateObject and
// CreateDataObject, then compare identities, field values and counts of live objects. The
// fixture's registration has to succeed first, since the classes are made through it.
class DataSetLayersTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without the
  // server's classes.
  void SetUp() override { ASSERT_TRUE(fieldora_.Registered()); }

  survey::testing::ScopedFieldoraRegistration fieldora_;
};

// Asks `object` for `iid`; the answer's identity, or null.
com::ComPtr<IUnknown> Answer(IUnknown* object, REFIID iid) {
  // Keeps the very pointer given for `iid`, only typed as IUnknown. Answers for two interfaces of
  // one object may differ as pointers, so tests of identity go through IsSameObject.
  com::ComPtr<IUnknown> answer;
  if (FAILED(object->QueryInterface(iid, answer.ReleaseAndGetVoidAddress()))) return nullptr;
  return answer;
}

TEST_F(DataSetLayersTest, objects_of_tl_sets_answer_for_their_basic_object_with_one_identity) {
  struct Case {
    const char* name;
    CLSID set;
    IID tlOwn, tlModel, basicOwn, basicModel;
  };
  // Each row pairs interfaces of the TL layer with those of the basic layer beneath it. The point
  // row has the same interface in both basic columns, so IPointData is simply asked for twice.
  const Case cases[] = {
      {"TLPointDataSet", CLSID_TLPointDataSet, ITLPointData::kIid, ITLSurveyPoint::kIid,
       IPointData::kIid, IPointData::kIid},
      {"TLCoordDataSet", CLSID_TLCoordDataSet, ITLCoordData::kIid, ITLSurveyCoordinate::kIid,
       ICoordData::kIid, ISurveyCoordinate::kIid},
      {"TLQMXSetupDataSet", CLSID_TLQMXSetupDataSet, ITLQMXSetupData::kIid, IQMXSetup::kIid,
       IInstrumentSetupData::kIid, IInstrumentSetup::kIid},
      {"TLQMXMeasDataSet", CLSID_TLQMXMeasDataSet, ITLQMXMeasData::kIid, ICorrectionValues::kIid,
       IPolarMeasData::kIid, IPolarMeasurement::kIid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IDataObjectSet> set;
    ASSERT_EQ(com::CreateObject(c.set, &set), S_OK);
    com::ComPtr<IDataObject> object;
    ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(object);

    for (const IID& iid : {c.tlOwn, c.tlModel, c.basicOwn, c.basicModel}) {
      SCOPED_TRACE(com::GuidToString(iid));
      auto part = Answer(object.Get(), iid);
      ASSERT_TRUE(part);
      // Holds only if an inner layer hands a query for IUnknown on to the outermost object instead
      // of answering with its own.
      EXPECT_TRUE(com::IsSameObject(part.Get(), object.Get()));
      // Every part answers IDataObject with the generic object at the bottom.
      EXPECT_EQ(Answer(part.Get(), IDataObject::kIid).Get(), static_cast<IUnknown*>(object.Get()));
    }
    // The object's set is the outermost one.
    com::ComPtr<IDataObjectSet> owner;
    ASSERT_EQ(object->DataObjectSet(owner.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(owner.Get(), set.Get()));
  }
}

TEST_F(DataSetLayersTest, objects_of_basic_sets_are_basic_objects) {
  struct Case {
    CLSID set;
    IID own;
  };
  const Case cases[] = {
      {CLSID_PointDataSet, IPointData::kIid},
      {CLSID_CoordDataSet, ICoordData::kIid},
      {CLSID_InstrmntSetpDataSet, IInstrumentSetupData::kIid},
      {CLSID_PolarMeasDataSet, IPolarMeasData::kIid},
      {CLSID_OpCodeDataSet, IOperationCodeData::kIid},
      {CLSID_SvyFeatureDataSet, ISurveyFeatureData::kIid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::GuidToString(c.set));
    com::ComPtr<IDataObjectSet> dataSet;
    ASSERT_EQ(com::CreateObject(c.set, &dataSet), S_OK);
    com::ComPtr<IDataObject> object;
    ASSERT_EQ(dataSet->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    auto own = Answer(object.Get(), c.own);
    ASSERT_TRUE(own);
    EXPECT_TRUE(com::IsSameObject(own.Get(), object.Get()));
    // An object made by a basic set has no TL layer around it, so a query for a TL interface must
    // fail and Answer gives null.
    for (const IID& tl :
         {ITLPointData::kIid, ITLCoordData::kIid, ITLQMXSetupData::kIid, ITLQMXMeasData::kIid})
      EXPECT_FALSE(Answer(object.Get(), tl));
  }
}

TEST_F(DataSetLayersTest, data_object_layers_answer_through_the_outermost_object) {
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_TLQMXMeasDataSet, &set), S_OK);
  com::ComPtr<IDataObject> object;
  ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
  auto basic = object.As<IPolarMeasurement>();
  ASSERT_TRUE(basic);
  com::ComPtr<ITLQMXMeasData> tl;
  // Asks upward, from the basic layer to the TL layer around it. The inner object can answer this
  // only by passing the query to its controlling object.
  ASSERT_EQ(basic->QueryInterface(ITLQMXMeasData::kIid, tl.ReleaseAndGetVoidAddress()), S_OK);
  EXPECT_TRUE(com::IsSameObject(basic.Get(), tl.Get()));
  // The basic layer reads its fields from 0: "HzAngle" is generic field 0.
  EXPECT_EQ(basic->SetHzAngle(1.25), S_OK);
  com::Variant value;
  EXPECT_EQ(object->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(1.25));
}

using hosts::testing::AggregatingHost;
using hosts::testing::IHostPart;

TEST_F(DataSetLayersTest, a_set_under_an_outer_object_answers_through_it_and_goes_with_it) {
  for (const CLSID& clsid : {CLSID_TLCoordDataSet, CLSID_PointDataSet, CLSID_TLQMXMeasDataSet}) {
    SCOPED_TRACE(com::GuidToString(clsid));
    // Taken before the host exists. The inner block drops its pointers before the count is read
    // again, so a reference cycle between host and set would leave the count above this value.
    const long before = survey::testing::LiveComObjects();
    {
      com::ComPtr<IHostPart> host;
      ASSERT_EQ(com::CreateInstance<AggregatingHost>(nullptr, IHostPart::kIid,
                                                     host.ReleaseAndGetVoidAddress(), clsid),
                S_OK);
      auto set = host.As<IDataObjectSet>();
      auto schema = host.As<IDataSetSchema>();
      ASSERT_TRUE(set && schema);
      EXPECT_TRUE(com::IsSameObject(set.Get(), host.Get()));
      EXPECT_TRUE(com::IsSameObject(schema.Get(), host.Get()));
      com::ComPtr<IHostPart> back;
      EXPECT_EQ(set->QueryInterface(IHostPart::kIid, back.ReleaseAndGetVoidAddress()), S_OK);
      EXPECT_EQ(back.Get(), host.Get());

      // One count for the whole aggregate: host, set, schema, back.
      const ULONG count = set->AddRef();
      // Takes back the reference added for the reading; otherwise the aggregate would outlive the
      // block. AddRef returns the count after its own increment, so four held pointers read as 4 +
      // 1 = 5.
      set->Release();
      EXPECT_EQ(count, 5u);

      // Objects are still of the set's element class, asked through the outer object.
      com::ComPtr<IDataObject> object;
      ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
      int32_t count2 = 0;
      set->Count(&count2);
      EXPECT_EQ(count2, 1);
    }
    EXPECT_EQ(survey::testing::LiveComObjects(), before);
  }
}

// A TL point held by id as a measurement's parent, whose set goes or lets go of it: the object
// the measurement holds from then on reads the point's own fields, not the basic object's.
TEST_F(DataSetLayersTest, a_point_handed_over_to_its_measurement_reads_its_own_fields) {
  for (const bool setGoes : {false, true}) {
    SCOPED_TRACE(setGoes ? "set goes" : "point removed");
    com::ComPtr<IDataObjectSet> points, measurements;
    ASSERT_EQ(com::CreateObject(CLSID_TLPointDataSet, &points), S_OK);
    ASSERT_EQ(com::CreateObject(CLSID_TLQMXMeasDataSet, &measurements), S_OK);
    com::ComPtr<IDataObject> measurement;
    ASSERT_EQ(measurements->CreateDataObject(measurement.ReleaseAndGetAddressOf()), S_OK);
    {
      // The block ends the test's own hold on the point. What the measurement gives back later
      // then rests on what the set and the measurement keep, not on a pointer left here.
      com::ComPtr<IDataObject> point;
      ASSERT_EQ(points->CreateDataObject(point.ReleaseAndGetAddressOf()), S_OK);
      ASSERT_EQ(point.As<ITLSurveyPoint>()->SetName("P7"), S_OK);
      // Two fields far apart in the set's schema, Name at 0 and Code at 12, so that a layer
      // reading from a wrong field base is noticed.
      ASSERT_EQ(point.As<ISurveyPointDescription>()->SetCode("TREE"), S_OK);
      ASSERT_EQ(measurement->AddParent(point.Get(), 2), S_OK);
      com::ComPtr<IDataObject> other;  // the set's spare object moves on
      ASSERT_EQ(points->CreateDataObject(other.ReleaseAndGetAddressOf()), S_OK);
    }
    if (setGoes) {
      points.Reset();
    } else {
      com::ComPtr<IDataObject> point;
      // Counts on the first object made having id 1. The second object stays in the set, so the
      // set is still in use after the removal.
      ASSERT_EQ(points->ItemByID(1, point.ReleaseAndGetAddressOf()), S_OK);
      ASSERT_EQ(points->RemoveDataObject(point.Get()), S_OK);
    }
    com::ComPtr<IDataObject> parent;
    int32_t role = 0;
    ASSERT_EQ(measurement->Parent(0, parent.ReleaseAndGetAddressOf(), &role), S_OK);
    com::Bstr name, code;
    // Asked only after the set has gone or let go of the point, so the answer needs both the TL
    // layer and its field base to have survived the handover.
    ASSERT_EQ(parent.As<ITLSurveyPoint>()->Name(&name), S_OK);
    EXPECT_EQ(name.str(), "P7");
    ASSERT_EQ(parent.As<ISurveyPointDescription>()->Code(&code), S_OK);
    EXPECT_EQ(code.str(), "TREE");
  }
}

}  // namespace
