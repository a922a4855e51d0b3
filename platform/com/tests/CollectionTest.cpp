/*
 * Checks the Basic-style collection: one-based positions, keys that ignore case, insertion before
 * or after an element, runtime error numbers as HRESULTs, and enumeration. Each test starts with
 * the elements a, b and c, changes the collection and mostly compares the joined text from Items,
 * which shows content and order at once. Failed calls are judged by their code and by the
 * description left in the error information.
 */
#include "com/Collection.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "com/EnumVariant.h"
#include "com/VbError.h"

namespace {

// An empty variant passed for the key, before or after argument means it was not given. The key
// may also be Missing, as the fixture does for c.
const com::Variant kNone{};

class CollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::MakeObject(&collection_), S_OK);
    // a (key "ka"), b (key "kb"), c (no key)
    ASSERT_EQ(collection_->Add(com::Variant("a"), com::Variant("ka"), kNone, kNone), S_OK);
    ASSERT_EQ(collection_->Add(com::Variant("b"), com::Variant("kb"), kNone, kNone), S_OK);
    ASSERT_EQ(collection_->Add(com::Variant("c"), com::Variant::Missing(), kNone, kNone), S_OK);
  }

  // Joins the elements by reading positions 1 to Count. It reads bstrVal directly, so it suits
  // only collections that hold strings.
  std::string Items() {
    LONG count = 0;
    collection_->Count(&count);
    std::string out;
    for (int32_t i = 1; i <= count; ++i) {
      com::Variant item;
      EXPECT_EQ(collection_->Item(com::Variant(i), &item), S_OK);
      out += item.bstrVal.str();
    }
    return out;
  }

  com::ComPtr<com::Collection> collection_;
};

TEST_F(CollectionTest, adds_at_the_end_or_before_or_after_a_position_or_key) {
  // The column pair gives the place for x. In the last row 2.5 becomes position 2, so x lands
  // before b; rounding up to 3 would give "abxc".
  const struct {
    com::Variant before, after;
    const char* expected;
  } cases[] = {
      {kNone, kNone, "abcx"},
      {com::Variant(int32_t{1}), kNone, "xabc"},
      {com::Variant("KB"), kNone, "axbc"},
      {kNone, com::Variant(int32_t{3}), "abcx"},
      {kNone, com::Variant("Ka"), "axbc"},
      {com::Variant(2.5), kNone, "axbc"},  // positions round half to even, as in Basic
  };
  for (const auto& c : cases) {
    // Called again so that each row inserts into a fresh "abc" and not into the result of the row
    // before.
    SetUp();
    ASSERT_EQ(collection_->Add(com::Variant("x"), kNone, c.before, c.after), S_OK);
    EXPECT_EQ(Items(), c.expected) << "case " << (&c - cases);
  }
}

TEST_F(CollectionTest, keys_ignore_case) {
  com::Variant item;
  ASSERT_EQ(collection_->Item(com::Variant("KB"), &item), S_OK);
  EXPECT_EQ(item.bstrVal, "b");
  // Differs from the stored "ka" only in case and so counts as a duplicate, which is runtime error
  // 457.
  EXPECT_EQ(collection_->Add(com::Variant("y"), com::Variant("kA"), kNone, kNone),
            com::VbErrorNumber(457));
  EXPECT_EQ(com::ComError::FromErrorInfo(0).Description(),
            "This key is already associated with an element of this collection");
  ASSERT_EQ(collection_->Remove(com::Variant("KA")), S_OK);
  EXPECT_EQ(Items(), "bc");
  // Removing the element freed its key, so the same key is accepted again.
  EXPECT_EQ(collection_->Add(com::Variant("a2"), com::Variant("ka"), kNone, kNone), S_OK);
}

TEST_F(CollectionTest, bad_positions_and_keys_raise_the_runtime_errors) {
  const HRESULT badArgument = com::VbErrorNumber(5);
  const HRESULT outOfRange = com::VbErrorNumber(9);
  com::Variant item;
  // The calls run in order while the array is filled, before the loop compares anything. Positions
  // outside 1 to 3 give error 9; unknown keys, a Null index, and before and after given together
  // give error 5.
  const struct {
    HRESULT got, expected;
  } cases[] = {
      {collection_->Item(com::Variant(int32_t{0}), &item), outOfRange},
      {collection_->Item(com::Variant(int32_t{4}), &item), outOfRange},
      {collection_->Item(com::Variant("kc"), &item), badArgument},
      {collection_->Item(com::Variant::Null(), &item), badArgument},
      {collection_->Remove(com::Variant("missing")), badArgument},
      {collection_->Remove(com::Variant(int16_t{-1})), outOfRange},
      {collection_->Add(com::Variant("x"), kNone, com::Variant(int32_t{1}),
                        com::Variant(int32_t{1})),
       badArgument},
      {collection_->Add(com::Variant("x"), kNone, com::Variant(int32_t{9}), kNone), outOfRange},
      {collection_->Add(com::Variant("x"), kNone, kNone, com::Variant("nokey")), badArgument},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << "case " << (&c - cases);
  // The error information belongs to the last row, the unknown "nokey".
  EXPECT_EQ(com::ComError::FromErrorInfo(0).Description(), "Invalid procedure call or argument");
  // None of the failed calls, Add and Remove included, may have changed the elements.
  EXPECT_EQ(Items(), "abc");
}

TEST_F(CollectionTest, removes_by_position) {
  ASSERT_EQ(collection_->Remove(com::Variant(int32_t{2})), S_OK);
  EXPECT_EQ(Items(), "ac");
  // The key left with its element.
  com::Variant item;
  EXPECT_EQ(collection_->Item(com::Variant("kb"), &item), com::VbErrorNumber(5));
}

TEST_F(CollectionTest, enumerates_the_elements_as_they_were) {
  com::ComPtr<IUnknown> unknown;
  ASSERT_EQ(collection_->NewEnum(unknown.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IEnumVARIANT> items = unknown.As<IEnumVARIANT>();
  ASSERT_TRUE(items);
  collection_->Remove(com::Variant(int32_t{1}));  // does not reach the enumerator

  com::Variant got[3];
  ULONG fetched = 0;
  ASSERT_EQ(items->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0].bstrVal, "a");
  com::ComPtr<IEnumVARIANT> copy;
  // Copied after one element was taken, so the copy starts at b and then moves independently of
  // the original.
  ASSERT_EQ(items->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  // Three are requested but only b and c are left, hence S_FALSE with two fetched; c is in got[1].
  EXPECT_EQ(items->Next(3, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(got[1].bstrVal, "c");
  // Skips b, so c is next. After c nothing is left, and a further Skip reports S_FALSE.
  ASSERT_EQ(copy->Skip(1), S_OK);
  ASSERT_EQ(copy->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0].bstrVal, "c");
  EXPECT_EQ(copy->Skip(1), S_FALSE);
  ASSERT_EQ(copy->Reset(), S_OK);
  ASSERT_EQ(copy->Next(1, got, nullptr), S_OK);
  // Even after Reset the copy yields a, although the collection has already lost it.
  EXPECT_EQ(got[0].bstrVal, "a");
}

TEST_F(CollectionTest, holds_objects_by_reference) {
  com::ComPtr<com::Collection> inner;
  ASSERT_EQ(com::MakeObject(&inner), S_OK);
  ASSERT_EQ(collection_->Add(com::Variant(inner), com::Variant("inner"), kNone, kNone), S_OK);
  com::Variant item;
  ASSERT_EQ(collection_->Item(com::Variant("INNER"), &item), S_OK);
  // Compares object identity: the element must be the very collection that was added, not a copy
  // of it.
  EXPECT_TRUE(com::IsSameObject(item.punkVal.Get(), inner.Get()));
}

}  // namespace
