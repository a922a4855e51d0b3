/*
 * Checks the choice lists built from two values or from a coded value domain, and the lookups that
 * lead from a data set's field to its domain and from a code to its name. The first fixture makes
 * domains and reads lists back as value and name pairs; the second builds on it with a three-field
 * data set. Failures are scripted by call name or class, so the tests can also see what a caller
 * is left with when a step fails.
 */
#include "survey/common/ChoiceLists.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"
#include "surveycore/ChoiceList.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataSetSchema.h"

namespace choice_lists_test {

using com::ComPtr;
using com::Variant;
using Entries = std::vector<std::pair<Variant, std::string>>;

class ChoiceLists : public ::testing::Test {
 protected:
  // Clears the scripted call and creation failures, so that one left over cannot strike the next
  // test.
  void TearDown() override {
    com::testing::ClearFailures();
    com::testing::ResetCreationFailures();
  }

  // Adds the codes in the order given, which the list tests then expect to find unchanged.
  static ComPtr<ICodedValueDomain> Domain(const Entries& codes) {
    ComPtr<ICodedValueDomain> domain;
    EXPECT_EQ(com::CreateObject(gdb::kClsidCodedValueDomain, &domain), S_OK);
    for (const auto& [value, name] : codes) EXPECT_EQ(domain->AddCode(value, name), S_OK);
    return domain;
  }

  // Result codes are not checked here: count starts at 0, so a Count that fails without writing
  // reads as an empty list.
  static Entries Read(IChoiceList* list) {
    Entries entries;
    int32_t count = 0;
    list->Count(&count);
    for (int32_t i = 0; i < count; ++i) {
      Variant value;
      com::Bstr name;
      list->Value(i, &value);
      list->Name(i, &name);
      entries.emplace_back(value, name.str());
    }
    return entries;
  }

  // An unchecked downcast to reach settings that the tests read from the class itself. It holds
  // only for lists that really are surveycore::ChoiceList objects.
  static const surveycore::ChoiceList* Settings(IChoiceList* list) {
    return static_cast<const surveycore::ChoiceList*>(list);
  }
};

TEST_F(ChoiceLists, a_two_value_list_holds_both_entries_in_order) {
  ComPtr<IChoiceList> list;
  ASSERT_EQ(survey::CreateTwoValueChoiceList(1, "Yes", 0, "No", list.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Read(list.Get()), (Entries{{1, "Yes"}, {0, "No"}}));
  EXPECT_TRUE(Settings(list.Get())->Flag());
  EXPECT_EQ(Settings(list.Get())->Kind(), 0);
  EXPECT_EQ(Settings(list.Get())->Options(), 0);
}

TEST_F(ChoiceLists, a_domain_list_holds_every_code_in_the_domains_order) {
  ComPtr<IChoiceList> list;
  ASSERT_EQ(survey::CreateDomainChoiceList(Domain({{1, "Paved"}, {2, "Gravel"}}).Get(),
                                           list.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Read(list.Get()), (Entries{{1, "Paved"}, {2, "Gravel"}}));
  EXPECT_TRUE(Settings(list.Get())->Flag());
  EXPECT_EQ(Settings(list.Get())->Kind(), 0);
  // A domain list carries options 8 where the two-value list has 0; flag and kind are the same for
  // both.
  EXPECT_EQ(Settings(list.Get())->Options(), 8);

  // A domain without codes is no failure: the caller gets a list with no entries.
  ASSERT_EQ(survey::CreateDomainChoiceList(Domain({}).Get(), list.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(Read(list.Get()).empty());
}

TEST_F(ChoiceLists, a_failing_step_gives_its_code_and_no_list) {
  ComPtr<IChoiceList> list;
  com::testing::FailCall("IChoiceListEdit.AddEntry", E_OUTOFMEMORY, 2);
  EXPECT_EQ(survey::CreateDomainChoiceList(Domain({{1, "Paved"}, {2, "Gravel"}}).Get(),
                                           list.ReleaseAndGetAddressOf()),
            E_OUTOFMEMORY);
  // ReleaseAndGetAddressOf emptied the pointer before the call, so this shows that no partly
  // filled list was handed out.
  EXPECT_FALSE(list);
  com::testing::FailCall("IChoiceListEdit.SetFlag", E_ACCESSDENIED);
  EXPECT_EQ(survey::CreateTwoValueChoiceList(1, "Yes", 0, "No", list.ReleaseAndGetAddressOf()),
            E_ACCESSDENIED);
  EXPECT_FALSE(list);
  com::testing::FailCreation(surveycore::ChoiceList::kClsid, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(survey::CreateTwoValueChoiceList(1, "Yes", 0, "No", list.ReleaseAndGetAddressOf()),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(survey::CreateTwoValueChoiceList(1, "Yes", 0, "No", nullptr), E_POINTER);
}

// A data set whose fields are: 0 with a coded value domain, 1 with a range domain, 2 with none.
class FieldDomains : public ChoiceLists {
 protected:
  // The order of the AddField calls fixes the indexes 0, 1 and 2 that the tests use. coded_ is
  // ready by now, as member initializers run before SetUp.
  void SetUp() override {
    ASSERT_EQ(com::CreateObject(surveycore::kClsidPrivateDataSet, &schema_), S_OK);
    ComPtr<IDomain> range;
    ASSERT_EQ(com::CreateObject(gdb::kClsidRangeDomain, &range), S_OK);
    AddField("Surface", coded_.As<IDomain>().Get());
    AddField("Width", range.Get());
    AddField("Name", nullptr);
  }

  void AddField(const char* name, IDomain* domain) {
    ComPtr<IFieldEdit> field;
    ASSERT_EQ(com::CreateObject(gdb::kClsidField, &field), S_OK);
    field->SetName(name);
    field->SetType(gdb::kFieldInteger);
    if (domain) field->SetDomain(domain);
    ASSERT_EQ(schema_->AddField(field.As<IField>().Get(), nullptr), S_OK);
  }

  ComPtr<IDataSetSchema> schema_;
  // The codes are doubles and stand in descending order, so a lookup by an int32_t 2 has to match
  // by value and not by type.
  ComPtr<ICodedValueDomain> coded_ = Domain({{2.0, "Gravel"}, {1.0, "Paved"}});
};

TEST_F(FieldDomains, a_fields_coded_value_domain_is_found) {
  ComPtr<ICodedValueDomain> domain;
  ASSERT_EQ(survey::GetFieldCodedValueDomain(schema_.Get(), 0, domain.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_TRUE(com::IsSameObject(domain.Get(), coded_.Get()));

  // The codes tell the cases apart: a domain of another kind gives E_NOINTERFACE, no domain or no
  // such field E_UNEXPECTED, and an object that is no data set E_INVALIDARG.
  EXPECT_EQ(survey::GetFieldCodedValueDomain(schema_.Get(), 1, domain.ReleaseAndGetAddressOf()),
            E_NOINTERFACE);
  EXPECT_FALSE(domain);
  EXPECT_EQ(survey::GetFieldCodedValueDomain(schema_.Get(), 2, domain.ReleaseAndGetAddressOf()),
            E_UNEXPECTED);
  EXPECT_EQ(survey::GetFieldCodedValueDomain(schema_.Get(), 99, domain.ReleaseAndGetAddressOf()),
            E_UNEXPECTED);
  EXPECT_EQ(survey::GetFieldCodedValueDomain(coded_.Get(), 0, domain.ReleaseAndGetAddressOf()),
            E_INVALIDARG);
  EXPECT_EQ(survey::GetFieldCodedValueDomain(schema_.Get(), 0, nullptr), E_POINTER);
}

TEST_F(FieldDomains, a_code_finds_its_name_by_value_across_number_types) {
  com::Bstr name;
  ASSERT_EQ(survey::GetCodedValueName(coded_.Get(), Variant(int32_t{2}), &name), S_OK);
  EXPECT_EQ(name, "Gravel");
  // An unknown code still returns S_OK, as does a null value. A caller must look at the name,
  // which is null then, to learn that nothing was found.
  ASSERT_EQ(survey::GetCodedValueName(coded_.Get(), Variant(int32_t{3}), &name), S_OK);
  EXPECT_TRUE(name.IsNull());
  EXPECT_EQ(survey::GetCodedValueName(coded_.Get(), Variant::Null(), &name), S_OK);
  EXPECT_TRUE(name.IsNull());
  EXPECT_EQ(survey::GetCodedValueName(nullptr, 1, &name), E_UNEXPECTED);
  EXPECT_EQ(survey::GetCodedValueName(coded_.Get(), 1, nullptr), E_POINTER);
}

}  // namespace choice_lists_test
