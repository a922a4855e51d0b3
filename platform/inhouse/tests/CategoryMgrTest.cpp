/*
 * Checks that CategoryMgr walks the classes of a category and yields only those that answer a
 * wanted interface. The fixture registers three classes and puts them all in one category, then
 * each test calls CreateNext until it returns false. One test receives objects and the other class
 * ids, through two overloads of the same call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "quenta/CategoryMgr.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace quenta {
namespace {

struct IWanted : IUnknown {
  COM_INTERFACE_ID("{6B0E5A10-2C1D-4E7F-9A31-000000000001}");
  virtual int Kind() = 0;
};
struct IOther : IUnknown {
  COM_INTERFACE_ID("{6B0E5A10-2C1D-4E7F-9A31-000000000002}");
};

// N tells the classes apart twice: it is added to the first field of the class id, so Wanted<3>
// ends in 23 there, and it is what Kind returns.
template <int N>
class Wanted : public com::ComObject<IWanted> {
 public:
  static constexpr GUID kClsid = GUID{0x6B0E5A20u + N, 0x2C1D, 0x4E7F, {0x9A, 0x31}};
  int Kind() override { return N; }
};

// Belongs to the category but has no IWanted, so the walk has to pass over it and go on to the
// class behind it.
class Other : public com::ComObject<IOther> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{6B0E5A30-2C1D-4E7F-9A31-000000000000}");
};

class CategoryMgrTest : public ::testing::Test {
 protected:
  static constexpr CATID kCategory = com::GuidLiteral("{6B0E5A40-2C1D-4E7F-9A31-000000000000}");

  // Three classes in this order, the second without IWanted.
  void SetUp() override {
    com::RegisterClass(com::ClassInfoOf<Wanted<1>>());
    com::RegisterClass(com::ClassInfoOf<Other>());
    com::RegisterClass(com::ClassInfoOf<Wanted<3>>());
    com::ComPtr<ICatRegister> categories;
    ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories), S_OK);
    for (const CLSID& clsid : {Wanted<1>::kClsid, Other::kClsid, Wanted<3>::kClsid})
      ASSERT_EQ(categories->RegisterClassImplCategories(clsid, 1, &kCategory), S_OK);
  }
  // Class registrations are revoked by hand, while root_ is still alive, so that they don't reach
  // the next test.
  void TearDown() override {
    for (const CLSID& clsid : {Wanted<1>::kClsid, Other::kClsid, Wanted<3>::kClsid})
      com::RevokeClass(clsid);
  }
  // As a member it is built before SetUp and destroyed after TearDown, so it spans both
  // registration and revocation.
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(CategoryMgrTest, objects_of_the_classes_answering_the_interface_then_false) {
  CategoryMgr manager(kCategory);
  com::ComPtr<IWanted> object;
  std::vector<int> kinds;
  while (manager.CreateNext(IWanted::kIid, &object)) kinds.push_back(object->Kind());
  EXPECT_EQ(kinds, (std::vector<int>{1, 3}));
  // The failing call also empties the out pointer, which held the object of Wanted<3>, and a
  // further call stays false.
  EXPECT_FALSE(object);
  EXPECT_FALSE(manager.CreateNext(IWanted::kIid, &object));
}

TEST_F(CategoryMgrTest, class_ids_of_the_classes_answering_the_interface_then_false) {
  CategoryMgr manager(kCategory);
  CLSID clsid;
  std::vector<CLSID> classes;
  while (manager.CreateNext(IWanted::kIid, &clsid)) classes.push_back(clsid);
  EXPECT_EQ(classes, (std::vector<CLSID>{Wanted<1>::kClsid, Wanted<3>::kClsid}));
  // At the end the class id is reset to GUID_NULL and doesn't keep the last one found.
  EXPECT_EQ(clsid, GUID_NULL);
}

}  // namespace
}  // namespace quenta
