/*
 * Fills a choice list through its edit interface and reads it back through IChoiceList, which the
 * same object serves. Settings that are checked without an interface call are read from the class
 * itself. The second test injects a failure to show that a refused entry leaves no trace.
 */
#include "surveycore/ChoiceList.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"

namespace {

TEST(ChoiceList, keeps_its_settings_and_entries_in_order) {
  com::ComPtr<IChoiceListEdit> edit;
  ASSERT_EQ(com::CreateObject(surveycore::ChoiceList::kClsid, &edit), S_OK);
  ASSERT_EQ(edit->SetFlag(VARIANT_TRUE), S_OK);
  ASSERT_EQ(edit->SetKind(3), S_OK);
  ASSERT_EQ(edit->AddEntry(1, "Yes"), S_OK);
  // A null is a value like others here, and its entry is counted.
  ASSERT_EQ(edit->AddEntry(com::Variant::Null(), "None"), S_OK);
  ASSERT_EQ(edit->SetOptions(8), S_OK);

  auto list = edit.As<IChoiceList>();
  ASSERT_TRUE(list);
  int32_t count = 0;
  ASSERT_EQ(list->Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  com::Variant value;
  com::Bstr name;
  ASSERT_EQ(list->Value(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(1));
  ASSERT_EQ(list->Name(1, &name), S_OK);
  EXPECT_EQ(name, "None");
  // With two entries the valid indexes are 0 and 1, so 2 and -1 lie just outside.
  EXPECT_EQ(list->Value(2, &value), E_INVALIDARG);
  EXPECT_EQ(list->Name(-1, &name), E_INVALIDARG);
  EXPECT_EQ(list->Count(nullptr), E_POINTER);

  const auto* held = static_cast<surveycore::ChoiceList*>(list.Get());
  EXPECT_TRUE(held->Flag());
  EXPECT_EQ(held->Kind(), 3);
  EXPECT_EQ(held->Options(), 8);
}

TEST(ChoiceList, a_failing_call_changes_nothing) {
  com::ComPtr<IChoiceListEdit> edit;
  ASSERT_EQ(com::CreateObject(surveycore::ChoiceList::kClsid, &edit), S_OK);
  // Only the next call fails: the second AddEntry succeeds, so the count ends at 1.
  com::testing::FailCall("IChoiceListEdit.AddEntry", E_OUTOFMEMORY);
  EXPECT_EQ(edit->AddEntry(1, "Yes"), E_OUTOFMEMORY);
  EXPECT_EQ(edit->AddEntry(2, "No"), S_OK);
  int32_t count = 0;
  edit.As<IChoiceList>()->Count(&count);
  EXPECT_EQ(count, 1);
  com::testing::ClearFailures();
}

}  // namespace
