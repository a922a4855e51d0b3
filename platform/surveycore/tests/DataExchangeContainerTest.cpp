/*
 * Fills a container with named sets of two kinds and looks them up by kind, by name and by index.
 * The lookups by kind and name give enumerations, which the test drains with Next until it answers
 * something other than S_OK. Both are expected to keep the order in which the sets were added.
 */
#include "surveycore/DataExchangeContainer.h"

#include <gtest/gtest.h>

#include "LayeredDataSet.h"
#include "surveycore/DataExchangeClasses.h"

namespace {

using com::ComPtr;
using namespace surveycore_test;

ComPtr<IDataObjectSet> NewSet(const CLSID& clsid, const char* name) {
  ComPtr<IDataObjectSet> set;
  EXPECT_EQ(com::CreateObject(clsid, &set), S_OK);
  EXPECT_EQ(set->SetName(name), S_OK);
  return set;
}

// The names of the sets an enumeration gives, in order.
std::vector<std::string> Names(IEnumDataObjectSet* sets) {
  std::vector<std::string> names;
  ComPtr<IDataObjectSet> set;
  // ReleaseAndGetAddressOf lets go of the set before, so one pointer serves the whole loop.
  while (sets->Next(set.ReleaseAndGetAddressOf()) == S_OK) {
    com::Bstr name;
    EXPECT_EQ(set->Name(&name), S_OK);
    names.push_back(name.str());
  }
  return names;
}

TEST(DataExchangeContainer, finds_sets_by_kind_and_by_feature_code) {
  // The sets are created by class identifier below, so their classes have to be registered first.
  RegisterLayerClasses();
  ComPtr<IDataExchangeContainer> container;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container), S_OK);
  auto points = NewSet(kMiddleSetClsid, "points");
  ASSERT_EQ(container->AddDataSet(points.Get()), S_OK);
  ASSERT_EQ(container->AddDataSet(NewSet(kOuterSetClsid, "TREE").Get()), S_OK);
  ASSERT_EQ(container->AddDataSet(NewSet(kOuterSetClsid, "tree").Get()), S_OK);
  // The same name as an earlier set but another kind: names need not be unique in a container.
  ASSERT_EQ(container->AddDataSet(NewSet(kMiddleSetClsid, "TREE").Get()), S_OK);
  // Adding a set again is no error, but S_FALSE tells that it was already there.
  EXPECT_EQ(container->AddDataSet(points.Get()), S_FALSE);
  EXPECT_EQ(container->AddDataSet(nullptr), E_INVALIDARG);

  struct Case {
    int32_t kind;
    std::vector<std::string> names;
  };
  // Names that differ in case stay two sets: the outer kind gives both TREE and tree.
  const Case byKind[] = {
      {kMiddleKind, {"points", "TREE"}},
      {kOuterKind, {"TREE", "tree"}},
  };
  for (const Case& c : byKind) {
    SCOPED_TRACE(c.kind);
    ComPtr<IEnumDataObjectSet> sets;
    ASSERT_EQ(container->DataSetsOfKind(c.kind, sets.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Names(sets.Get()), c.names);
  }
  // No set of the kind: S_FALSE and no enumeration.
  ComPtr<IEnumDataObjectSet> none;
  EXPECT_EQ(container->DataSetsOfKind(7, none.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(none);

  // By code: exactly that code, every kind; the caller picks the kind it wants.
  ComPtr<IEnumDataObjectSet> sets;
  // Of the four sets two match, the outer TREE added second and the middle one added fourth; tree
  // is left out.
  ASSERT_EQ(container->DataSetsByName("TREE", sets.ReleaseAndGetAddressOf()), S_OK);
  std::vector<int32_t> kinds;
  ComPtr<IDataObjectSet> set;
  while (sets->Next(set.ReleaseAndGetAddressOf()) == S_OK) {
    int32_t kind = 0;
    ASSERT_EQ(set->Kind(&kind), S_OK);
    kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{kOuterKind, kMiddleKind}));

  int32_t count = 0;
  ASSERT_EQ(container->Count(&count), S_OK);
  // Four of the six calls added a set: the repeated one and the null one did not count.
  EXPECT_EQ(count, 4);
  ASSERT_EQ(container->Item(0, set.ReleaseAndGetAddressOf()), S_OK);
  // The very object added comes back, not a copy of it.
  EXPECT_EQ(set.Get(), points.Get());
  ASSERT_EQ(container->RemoveAll(), S_OK);
  ASSERT_EQ(container->Count(&count), S_OK);
  EXPECT_EQ(count, 0);
}

}  // namespace
