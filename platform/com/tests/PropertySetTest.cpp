/*
 * Checks a property set kept by name: values are listed in the order their names were first added,
 * names match whatever their letter case, and a failed copy changes nothing. The fixture makes a
 * fresh set through com::CreateObject for each test. Several tests compare the whole content
 * through Listing, which joins the two parallel arrays of GetAllValues into texts.
 */
#include "com/PropertySet.h"

#include <gtest/gtest.h>

#include "com/ComError.h"

namespace {

class PropertySetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(com::CreateObject(com::PropertySet::kClsid, &set_), S_OK); }

  // The listing as "name=value" texts.
  std::vector<std::string> Listing() {
    // Names and values are matched by index. The count of names drives the loop, so the value
    // array must be at least as long.
    com::Variant names, values;
    EXPECT_EQ(set_->GetAllValues(&names, &values), S_OK);
    EXPECT_EQ(names.vt, VT_ARRAY | VT_BSTR);
    EXPECT_EQ(values.vt, VT_ARRAY | VT_VARIANT);
    int32_t lower = -1;
    names.parray->GetLBound(1, &lower);
    EXPECT_EQ(lower, 0);
    std::vector<std::string> out;
    for (uint32_t i = 0; i < names.parray->ElementCount(); ++i)
      out.push_back(names.parray->At(i).bstrVal.str() + "=" +
                    com::ToText(values.parray->At(i), LOCALE_INVARIANT));
    return out;
  }

  com::ComPtr<IPropertySet> set_;
};

TEST_F(PropertySetTest, lists_in_insertion_order_and_replacing_keeps_the_position) {
  EXPECT_TRUE(Listing().empty());
  set_->SetValue("AlgoName", com::Variant("Tree"));
  set_->SetValue("Enabled", com::Variant(int16_t{1}));
  set_->SetValue("Overridable", com::Variant(int16_t{0}));
  set_->SetValue("ENABLED", com::Variant(int16_t{0}));  // names ignore case
  // Setting "ENABLED" replaced the value only: the entry keeps its second place and its first
  // spelling, and the count stays at 3.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"AlgoName=Tree", "Enabled=0", "Overridable=0"}));
  LONG count = 0;
  ASSERT_EQ(set_->Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  com::Variant value;
  ASSERT_EQ(set_->GetValue("enabled", &value), S_OK);
  EXPECT_EQ(value.vt, VT_I2);  // stored as given
}

TEST_F(PropertySetTest, missing_name_fails_with_a_description) {
  set_->SetValue("SERVER", com::Variant("db1"));
  com::Variant value("kept");
  EXPECT_EQ(set_->GetValue("INSTANCE", &value), E_FAIL);
  // Read before the next failing call, so that the description is the one GetValue left on the
  // thread.
  EXPECT_NE(com::ComError::FromErrorInfo(E_FAIL).Description().find("INSTANCE"), std::string::npos);
  EXPECT_EQ(set_->RemoveValue("INSTANCE"), E_FAIL);
  // The name is there, so E_POINTER can only come from the null out parameter.
  EXPECT_EQ(set_->GetValue("SERVER", nullptr), E_POINTER);
}

TEST_F(PropertySetTest, object_values_are_shared_not_copied) {
  com::ComPtr<IPropertySet> inner;
  ASSERT_EQ(com::CreateObject(com::PropertySet::kClsid, &inner), S_OK);
  set_->SetValue("Settings", com::Variant(inner));
  inner->SetValue("Depth", com::Variant(int32_t{3}));
  com::Variant value;
  ASSERT_EQ(set_->GetValue("Settings", &value), S_OK);
  ASSERT_EQ(value.vt, VT_UNKNOWN);
  // Compares identity, not content: the set must give back the very object put in, so that later
  // changes to it are seen from both sides.
  EXPECT_TRUE(com::IsSameObject(value.punkVal.Get(), inner.Get()));
}

TEST_F(PropertySetTest, remove_keeps_the_order_of_the_rest) {
  for (const char* name : {"a", "b", "c"}) set_->SetValue(name, com::Variant(name));
  ASSERT_EQ(set_->RemoveValue("B"), S_OK);
  // Once removed, the name counts as new: it goes to the end, not back between a and c.
  set_->SetValue("b", com::Variant("again"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"a=a", "c=c", "b=again"}));
}

TEST_F(PropertySetTest, names_after_a_removed_one_are_still_found_and_replaced_in_place) {
  // The last name starts with a two-byte UTF-8 letter. A hex escape swallows all hex digits that
  // follow it, so the next character in the literal must not be one.
  for (const char* name : {"a", "b", "c", "\xC3\x84rger"}) set_->SetValue(name, com::Variant(name));
  // Removing the first entry moves the others up a place, b from second to first. A lookup still
  // using the old places would find or replace the wrong entry.
  ASSERT_EQ(set_->RemoveValue("A"), S_OK);
  set_->SetValue("C", com::Variant("x"));
  set_->SetValue("\xC3\xA4RGER", com::Variant("y"));  // letter case beyond ASCII folds too
  com::Variant value;
  ASSERT_EQ(set_->GetValue("B", &value), S_OK);
  EXPECT_EQ(com::ToText(value, LOCALE_INVARIANT), "b");
  EXPECT_EQ(set_->GetValue("a", &value), E_FAIL);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"b=b", "c=x", "\xC3\x84rger=y"}));
}

TEST_F(PropertySetTest, failed_copy_leaves_the_set_unchanged) {
  set_->SetValue("a", com::Variant("old"));
  // The failure is set up anew for each call: the first meets the replacing of a value, the second
  // the adding of a name. Neither may lose the old value or leave a name without one.
  com::testing::FailVariantCopy(1);
  EXPECT_EQ(set_->SetValue("a", com::Variant("new")), E_OUTOFMEMORY);
  com::testing::FailVariantCopy(1);
  EXPECT_EQ(set_->SetValue("b", com::Variant("new")), E_OUTOFMEMORY);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"a=old"}));
}

}  // namespace
