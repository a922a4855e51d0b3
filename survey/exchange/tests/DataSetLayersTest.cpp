// The layers of the sets and of the objects they make: field bases written by the outermost set,
// queries passed down to the layer that answers them, one identity, and lifetimes under an outer
// object.
#include <gtest/gtest.h>

#include <vector>

#include "FieldoraServer.h"
#include "TestDataObjects.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "hosts/testing/AggregatingHost.h"
#include "survey/types/DataObjectSet.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSetSchema.h"
#include "survey/types/DataSets.h"

namespace {

class DataSetLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fieldora_.Registered());
    survey::testing::RegisterTestDataObjects();
  }

  survey::testing::ScopedFieldoraRegistration fieldora_;
};

TEST_F(DataSetLayersTest, objects_of_tl_sets_are_tl_objects_based_beneath_the_tl_layer) {
  struct Case {
    const char* name;
    CLSID set;
    CLSID tlObject, basicObject;
    int32_t fieldsBeneath;
  };
  const Case cases[] = {
      {"TLPointDataSet", CLSID_TLPointDataSet, CLSID_TLPointData, CLSID_PointData, 0},
      {"TLCoordDataSet", CLSID_TLCoordDataSet, CLSID_TLCoordData, CLSID_CoordData, 12},
      {"TLQMXSetupDataSet", CLSID_TLQMXSetupDataSet, CLSID_TLQMXSetupData,
       CLSID_InstrumentSetupData, 2},
      {"TLQMXMeasDataSet", CLSID_TLQMXMeasDataSet, CLSID_TLQMXMeasData, CLSID_PolarMeasData, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IDataObjectSet> set;
    ASSERT_EQ(com::CreateObject(c.set, &set), S_OK);
    com::ComPtr<IDataObject> object;
    ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(object);

    auto tl = object.As<ITLLayerProbe>();
    auto basic = object.As<IBasicLayerProbe>();
    ASSERT_TRUE(tl && basic);
    EXPECT_EQ(tl->LayerClass(), c.tlObject);
    EXPECT_EQ(tl->LayerFieldBase(), c.fieldsBeneath);
    EXPECT_EQ(basic->LayerClass(), c.basicObject);
    EXPECT_EQ(basic->LayerFieldBase(), 0);

    // The TL layer's own field 0 is the generic field after everything beneath it.
    EXPECT_EQ(tl->SetOwnValue(0, "own first"), S_OK);
    com::Variant value;
    EXPECT_EQ(object->GetValue(c.fieldsBeneath, &value), S_OK);
    EXPECT_EQ(value, com::Variant("own first"));

    // The object's IDataObject is the generic object's, and its set the outermost one.
    EXPECT_TRUE(com::IsSameObject(object.Get(), tl.Get()));
    com::ComPtr<IDataObjectSet> owner;
    ASSERT_EQ(object->DataObjectSet(owner.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(owner.Get(), set.Get()));
  }
}

TEST_F(DataSetLayersTest, objects_of_basic_sets_are_basic_objects_based_at_zero) {
  for (const auto& [set, element] : std::vector<std::pair<CLSID, CLSID>>{
           {CLSID_PointDataSet, CLSID_PointData},
           {CLSID_CoordDataSet, CLSID_CoordData},
           {CLSID_InstrmntSetpDataSet, CLSID_InstrumentSetupData},
           {CLSID_PolarMeasDataSet, CLSID_PolarMeasData},
           {CLSID_OpCodeDataSet, CLSID_OperationCodeData},
           {CLSID_SvyFeatureDataSet, CLSID_SurveyFeatureData},
       }) {
    SCOPED_TRACE(com::GuidToString(set));
    com::ComPtr<IDataObjectSet> dataSet;
    ASSERT_EQ(com::CreateObject(set, &dataSet), S_OK);
    com::ComPtr<IDataObject> object;
    ASSERT_EQ(dataSet->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    auto basic = object.As<IBasicLayerProbe>();
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->LayerClass(), element);
    EXPECT_EQ(basic->LayerFieldBase(), 0);
    EXPECT_FALSE(object.As<ITLLayerProbe>());
  }
}

TEST_F(DataSetLayersTest, queries_on_a_tl_set_reach_the_layer_that_answers_with_one_identity) {
  com::ComPtr<ITLCoordDataSet> tlSet;
  ASSERT_EQ(com::CreateObject(CLSID_TLCoordDataSet, &tlSet), S_OK);
  auto coordinates = tlSet.As<ICoordDataSet>();  // the CoordDataSet inside
  auto schema = tlSet.As<IDataSetSchema>();      // the generic set at the bottom
  auto set = tlSet.As<IDataObjectSet>();         // the TL layer's own
  ASSERT_TRUE(coordinates && schema && set);
  EXPECT_FALSE(tlSet.As<IPointDataSet>());

  for (IUnknown* part : std::vector<IUnknown*>{coordinates.Get(), schema.Get(), set.Get()}) {
    EXPECT_TRUE(com::IsSameObject(part, tlSet.Get()));
    com::ComPtr<ITLCoordDataSet> back;
    EXPECT_EQ(part->QueryInterface(ITLCoordDataSet::kIid, back.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(back.Get(), tlSet.Get());
  }
  // The inner layers' interfaces answer IDataObjectSet with the outermost layer too.
  com::ComPtr<IDataObjectSet> fromInner;
  ASSERT_EQ(coordinates->QueryInterface(IDataObjectSet::kIid, fromInner.ReleaseAndGetVoidAddress()),
            S_OK);
  EXPECT_EQ(fromInner.Get(), set.Get());
}

TEST_F(DataSetLayersTest, data_object_layers_answer_through_the_outermost_object) {
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_TLQMXMeasDataSet, &set), S_OK);
  com::ComPtr<IDataObject> object;
  ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
  auto basic = object.As<IBasicLayerProbe>();
  com::ComPtr<ITLLayerProbe> tl;
  ASSERT_EQ(basic->QueryInterface(ITLLayerProbe::kIid, tl.ReleaseAndGetVoidAddress()), S_OK);
  EXPECT_TRUE(com::IsSameObject(basic.Get(), tl.Get()));
  // The basic layer reads its fields from 0: "HzAngle" is generic field 0.
  EXPECT_EQ(basic->SetOwnValue(0, 1.25), S_OK);
  com::Variant value;
  EXPECT_EQ(object->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(1.25));
}

using hosts::testing::AggregatingHost;
using hosts::testing::IHostPart;

TEST_F(DataSetLayersTest, a_set_under_an_outer_object_answers_through_it_and_goes_with_it) {
  for (const CLSID& clsid : {CLSID_TLCoordDataSet, CLSID_PointDataSet, CLSID_TLQMXMeasDataSet}) {
    SCOPED_TRACE(com::GuidToString(clsid));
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

}  // namespace
