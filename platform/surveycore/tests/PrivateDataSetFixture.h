// The private data set's test fixture: the layer classes registered, and steps on sets and
// their objects the cases share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "LayeredDataSet.h"
#include "com/ComPtr.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObjectStorage.h"

namespace surveycore_test {

class PrivateDataSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterLayerClasses(); }

  static com::ComPtr<IDataObjectSet> NewSet(const CLSID& clsid) {
    com::ComPtr<IDataObjectSet> set;
    EXPECT_EQ(com::CreateObject(clsid, &set), S_OK);
    return set;
  }
  static com::ComPtr<IDataObject> Create(IDataObjectSet* set) {
    com::ComPtr<IDataObject> object;
    EXPECT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    return object;
  }
  // A generic object of its own record, which no set holds.
  static com::ComPtr<IDataObject> Unplaced() {
    com::ComPtr<IDataObject> object;
    EXPECT_EQ(com::CreateObject(surveycore::kClsidPrivateDataObject, &object), S_OK);
    return object;
  }
  // Drains an enumeration into the identifiers of its objects.
  static std::vector<int32_t> Ids(IEnumDataObject* objects) {
    std::vector<int32_t> ids;
    com::ComPtr<IDataObject> object;
    while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK) {
      int32_t id = 0;
      EXPECT_EQ(object->ObjectID(&id), S_OK);
      ids.push_back(id);
    }
    EXPECT_FALSE(object);
    return ids;
  }
  static int32_t Id(IDataObject* object) {
    int32_t id = 0;
    EXPECT_EQ(object->ObjectID(&id), S_OK);
    return id;
  }
  // An object's parents, in its order, as (place among `among`, role); others left out.
  static std::vector<std::pair<int32_t, int32_t>> ParentsAmong(
      IDataObject* object, const std::vector<com::ComPtr<IDataObject>>& among) {
    std::vector<std::pair<int32_t, int32_t>> found;
    int32_t count = 0;
    EXPECT_EQ(object->ParentCount(&count), S_OK);
    // The storage names the very parents Parent gives, in its order, with room to spare.
    std::vector<IDataObject*> peeked(static_cast<size_t>(count) + 1);
    std::vector<int32_t> roles(peeked.size());
    int32_t peekedCount = -1;
    EXPECT_EQ(com::ComPtr<IDataObject>(object).As<IDataObjectStorage>()->PeekParents(
                  count + 1, peeked.data(), roles.data(), &peekedCount),
              S_OK);
    EXPECT_EQ(peekedCount, count);
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IDataObject> parent;
      int32_t role = 0;
      EXPECT_EQ(object->Parent(i, parent.ReleaseAndGetAddressOf(), &role), S_OK);
      EXPECT_EQ(peeked[i], parent.Get());
      EXPECT_EQ(roles[i], role);
      for (size_t p = 0; p < among.size(); ++p)
        if (com::IsSameObject(parent.Get(), among[p].Get()))
          found.emplace_back(static_cast<int32_t>(p), role);
    }
    return found;
  }
};

}  // namespace surveycore_test
