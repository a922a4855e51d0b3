/*
 * Checks the search of a map for a flagged feature layer of a given shape type, down through
 * nested group layers. The fixture builds the groups and a test hangs its layers into the
 * innermost one, using feature classes from ShapeClassesTest. S_OK means found and S_FALSE means
 * not found, while a search that cannot be carried out returns an error code.
 */
#include "survey/common/LayerSearch.h"

#include "ShapeClasses.h"
#include "com/ClassIdentifier.h"
#include "display/Layers.h"
#include "display/Map.h"

namespace {

using com::ComPtr;

// map: a plain group, then group "outer" { group "inner" { the layer under test } }.
class LayerSearchTest : public ShapeClassesTest {
 protected:
  void SetUp() override {
    ShapeClassesTest::SetUp();
    ASSERT_EQ(com::MakeObject(&map_), S_OK);
    ComPtr<display::GroupLayer> empty, outer;
    ASSERT_EQ(com::MakeObject(&empty), S_OK);
    ASSERT_EQ(com::MakeObject(&outer), S_OK);
    ASSERT_EQ(com::MakeObject(&inner_), S_OK);
    // The groups are linked before they hold a layer; layers added to inner_ later are still found
    // through the map.
    outer->Add(inner_.Get());
    map_->AddLayer(empty.Get());
    map_->AddLayer(outer.Get());
  }

  void TearDown() override { com::testing::ResetCreationFailures(); }

  ComPtr<display::FeatureLayer> AddDeep(IFeatureClass* featureClass, bool flag) {
    ComPtr<display::FeatureLayer> layer;
    // EXPECT and not ASSERT, because ASSERT_EQ cannot be used in a function that returns a value.
    EXPECT_EQ(com::MakeObject(&layer, featureClass), S_OK);
    layer->SetFlag(flag);
    inner_->Add(layer.Get());
    return layer;
  }

  ComPtr<display::Map> map_;
  ComPtr<display::GroupLayer> inner_;
};

TEST_F(LayerSearchTest, finds_a_flagged_layer_of_the_shape_type_two_groups_deep) {
  AddDeep(areas_.Get(), true);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()), S_OK);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolyline, map_.Get()), S_FALSE);
}

TEST_F(LayerSearchTest, passes_over_unflagged_layers_and_layers_without_feature_class) {
  auto unflagged = AddDeep(areas_.Get(), false);
  AddDeep(nullptr, true);
  // One layer has the right shape but no flag, the other has the flag but no feature class, so
  // neither matches.
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()), S_FALSE);
  // A layer further on still counts.
  AddDeep(areas_.Get(), true);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()), S_OK);
  // A flag that cannot be read counts as false.
  unflagged->SetFlag(true);
  unflagged->Failures().Arm("Flag", E_ACCESSDENIED, 1, -1);
  // The third layer still matches, so a failed read of one flag does not end the search.
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()), S_OK);
}

TEST_F(LayerSearchTest, failures) {
  // A matching layer is present, so the errors below come from the armed failures and the null
  // map, not from an empty search.
  AddDeep(areas_.Get(), true);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, nullptr), E_INVALIDARG);

  com::testing::FailCreation(com::ClassIdentifier::kClsid, E_OUTOFMEMORY);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()),
            E_UNEXPECTED);
  // S_OK lifts the failure, so that the next checks meet their own errors and not E_UNEXPECTED.
  com::testing::FailCreation(com::ClassIdentifier::kClsid, S_OK);

  map_->Failures().Arm("Layers", E_ACCESSDENIED, 1, -1);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()), E_FAIL);
  // Cleared so that the last failure can come from the inner group alone.
  map_->Failures().Clear();
  // A group that cannot list its children fails the map's request as well.
  inner_->Failures().Arm("Layer", E_ACCESSDENIED, 1, -1);
  EXPECT_EQ(survey::HasFeatureLayerOfShapeType(geometry::kGeometryPolygon, map_.Get()), E_FAIL);
}

}  // namespace
