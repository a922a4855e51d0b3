/*
 * These tests build a small tree of layers in a map and check which layers come back for a given
 * interface id, in what order, and with which error codes. The fixture makes the same tree before
 * each test. The listing test goes through two helpers, one that wraps an interface id in an
 * identifier object and one that drains the returned enumerator into a vector. The tests compare
 * plain pointers, so the fixture's own references must keep the layers alive.
 */
#include "display/Map.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/ClassIdentifier.h"
#include "display/Layers.h"

namespace {

using com::ComPtr;

ComPtr<IClassIdentifier> Uid(REFIID iid) {
  ComPtr<com::ClassIdentifier> uid;
  EXPECT_EQ(com::MakeObject(&uid), S_OK);
  // With GUID_NULL the identifier is left exactly as it was created, which gives the refusal test
  // a real object that carries no value.
  if (iid != GUID_NULL) uid->SetGuid(iid, 0);
  return ComPtr<IClassIdentifier>(uid.Get());
}

std::vector<ILayer*> Listed(IMap* map, REFIID iid, VARIANT_BOOL recursive) {
  ComPtr<IEnumLayer> layers;
  EXPECT_EQ(map->Layers(Uid(iid).Get(), recursive, layers.ReleaseAndGetAddressOf()), S_OK);
  std::vector<ILayer*> listed;
  ComPtr<ILayer> layer;
  // ReleaseAndGetAddressOf drops the previous layer before each Next call, so the loop leaks no
  // reference. The call that ends the enumeration must also leave `layer` null, which is checked
  // after the loop.
  while (layers && layers->Next(layer.ReleaseAndGetAddressOf()) == S_OK)
    listed.push_back(layer.Get());
  EXPECT_FALSE(layer);
  return listed;
}

// top: feature "a", group "outer" { feature "b", group "inner" { feature "c" } }.
class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto* layer : {&a_, &b_, &c_}) ASSERT_EQ(com::MakeObject(layer), S_OK);
    ASSERT_EQ(com::MakeObject(&outer_), S_OK);
    ASSERT_EQ(com::MakeObject(&inner_), S_OK);
    ASSERT_EQ(com::MakeObject(&map_), S_OK);
    // Insertion order matters: the expected lists below are this tree walked from the first child
    // to the last.
    inner_->Add(c_.Get());
    outer_->Add(b_.Get());
    outer_->Add(inner_.Get());
    map_->AddLayer(a_.Get());
    map_->AddLayer(outer_.Get());
  }

  ComPtr<display::FeatureLayer> a_, b_, c_;
  ComPtr<display::GroupLayer> outer_, inner_;
  ComPtr<display::Map> map_;
};

TEST_F(MapTest, lists_the_layers_answering_the_interface_at_any_depth) {
  using List = std::vector<ILayer*>;
  EXPECT_EQ(Listed(map_.Get(), IFeatureLayer::kIid, VARIANT_TRUE),
            (List{a_.Get(), b_.Get(), c_.Get()}));
  // Without recursion the search stays at the top level, so b and c are left out although they
  // answer the interface too.
  EXPECT_EQ(Listed(map_.Get(), IFeatureLayer::kIid, VARIANT_FALSE), (List{a_.Get()}));
  // A group comes before its children.
  EXPECT_EQ(Listed(map_.Get(), ICompositeLayer::kIid, VARIANT_TRUE),
            (List{outer_.Get(), inner_.Get()}));
  EXPECT_EQ(Listed(map_.Get(), ILayer::kIid, VARIANT_TRUE),
            (List{a_.Get(), outer_.Get(), b_.Get(), inner_.Get(), c_.Get()}));
}

TEST_F(MapTest, refuses_a_uid_without_value_and_passes_failures_on) {
  ComPtr<IEnumLayer> layers;
  EXPECT_EQ(map_->Layers(Uid(GUID_NULL).Get(), VARIANT_TRUE, layers.ReleaseAndGetAddressOf()),
            E_INVALIDARG);
  EXPECT_EQ(map_->Layers(nullptr, VARIANT_TRUE, layers.ReleaseAndGetAddressOf()), E_INVALIDARG);
  EXPECT_EQ(map_->Layers(Uid(ILayer::kIid).Get(), VARIANT_TRUE, nullptr), E_POINTER);

  // The failure is armed on the inner group, two levels below the map, so it can reach the caller
  // only if each level of the walk hands the error up.
  inner_->Failures().Arm("Layer", E_ACCESSDENIED, 1, -1);
  EXPECT_EQ(map_->Layers(Uid(ILayer::kIid).Get(), VARIANT_TRUE, layers.ReleaseAndGetAddressOf()),
            E_ACCESSDENIED);
  EXPECT_FALSE(layers);
  map_->Failures().Arm("Layers", E_OUTOFMEMORY, 1, -1);
  EXPECT_EQ(map_->Layers(Uid(ILayer::kIid).Get(), VARIANT_TRUE, layers.ReleaseAndGetAddressOf()),
            E_OUTOFMEMORY);
}

TEST_F(MapTest, layer_flag_holds_what_was_set_behind_reserved_places) {
  VARIANT_BOOL flag = VARIANT_TRUE;
  ASSERT_EQ(c_->Flag(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  c_->SetFlag(true);
  // This reads through an ILayer pointer, so the value has to arrive through the interface's own
  // Flag entry.
  ASSERT_EQ(static_cast<ILayer*>(c_.Get())->Flag(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(c_->Reserved8(), E_NOTIMPL);
  c_->Failures().Arm("Flag", E_FAIL, 1, -1);
  EXPECT_EQ(c_->Flag(&flag), E_FAIL);
  c_->Failures().Clear();
  EXPECT_EQ(c_->Flag(&flag), S_OK);
}

}  // namespace
