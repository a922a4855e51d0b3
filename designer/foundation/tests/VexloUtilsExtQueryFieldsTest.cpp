// VexloUtilsExt::FillQueryFieldNames: the fields a query returns, run with a zero per parameter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/Object.h"
#include "foundation/VexloUtilsExt.h"
#include "gdb/Database.h"
#include "schematic/Classes.h"
#include "schematic/DataAccessInterfaces.h"
#include "schematic/Lists.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/testing/ItemTexts.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace query_fields_test {

// A cursor that records the values set on it and returns the fields A and B.
class RecordingCursor : public com::ComObject<IVxQueryCursor, IVxQueryDefinition> {
 public:
  std::vector<com::Variant> values;
  // Tells a cursor that was never given values from one given an empty list; `values` is empty in
  // both cases.
  bool valuesSet = false;

  // Methods that listing the fields does not need answer E_NOTIMPL, so a call to one of them comes
  // back as a failure.
  HRESULT Value(const com::Bstr&, com::Variant*) override { return E_NOTIMPL; }
  HRESULT Parameters(IVxQueryParameters**) override { return E_NOTIMPL; }
  HRESULT Execute() override { return S_OK; }
  HRESULT Close() override { return S_OK; }
  // The list counts from 1, so the loop runs from 1 to count inclusive. Each item is written
  // straight into a new element of `values`, which keeps the order of the parameters.
  HRESULT SetParameterValues(IVxValueList* list) override {
    valuesSet = true;
    LONG count = 0;
    list->Count(&count);
    for (LONG i = 1; i <= count; ++i) list->Item(i, &values.emplace_back());
    return S_OK;
  }
  HRESULT MoveFirst() override { return E_NOTIMPL; }
  HRESULT MoveNext() override { return E_NOTIMPL; }
  HRESULT IsBeforeFirst(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsAfterLast(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Builds the list from the schematic library's own classes and gives the caller the only
  // reference to it through Detach.
  HRESULT FieldNames(IVxFieldNameList** names) override {
    com::ComPtr<IVxFieldNameList> list;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldNameList, &list));
    for (const char* text : {"A", "B"}) {
      com::ComPtr<IVxFieldName> name;
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &name));
      name->SetName(com::Bstr(text));
      list->Add(name.Get());
    }
    *names = list.Detach();
    return S_OK;
  }
  HRESULT FieldTypes(IVxValueList**) override { return E_NOTIMPL; }
  HRESULT SelectAllSql(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SqlText(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SetSql(const com::Bstr&, IVxQueryParameters*) override { return E_NOTIMPL; }
};

// A data source that records the texts it prepares.
class RecordingDataSource : public com::ComObject<IVxDataSource> {
 public:
  std::vector<std::string> prepared;
  // The cursor of the latest PrepareQuery, kept so that a test can read what was set on it; null
  // until a query is prepared.
  com::ComPtr<RecordingCursor> cursor;

  HRESULT KindName(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT Name(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  HRESULT AutoOpen(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT SetAutoOpen(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT ParameterSupport(LONG*) override { return E_NOTIMPL; }
  HRESULT Connection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT SetConnection(IUnknown*) override { return E_NOTIMPL; }
  HRESULT ConnectionString(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SetConnectionString(const com::Bstr&) override { return E_NOTIMPL; }
  HRESULT Open() override { return S_OK; }
  // Makes a new cursor for each query, so its recorded values start empty. The caller receives a
  // reference of its own, and the member keeps the object alive after the caller releases it.
  HRESULT PrepareQuery(const com::Bstr& sql, IVxQueryCursor** made) override {
    prepared.push_back(sql.str());
    com::ThrowIfFailed(com::MakeObject(&cursor));
    *made = com::ComPtr<IVxQueryCursor>(cursor.Get()).Detach();
    return S_OK;
  }
};

class ListForm : public ui::Form {
 public:
  ListForm() : ui::Form("frmFields") {}
  ui::ListBox list{*this, "lstFields"};
};

// Builds a parameter list in the order given, each pair holding a name and whether the parameter
// is text.
com::ComPtr<IVxQueryParameters> Parameters(
    std::initializer_list<std::pair<const char*, bool>> items) {
  com::ComPtr<IVxQueryParameters> list;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameters, &list));
  for (const auto& [name, isText] : items) {
    com::ComPtr<IVxQueryParameter> parameter;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameter, &parameter));
    parameter->SetName(com::Bstr(name));
    parameter->SetIsText(isText ? VARIANT_TRUE : VARIANT_FALSE);
    list->Add(parameter.Get());
  }
  return list;
}

class QueryFieldNamesTest : public ::testing::Test {
 protected:
  // Clearing the records lets the tests count message boxes from zero. The form is made last, once
  // the application has been reset.
  void SetUp() override {
    ui::App().Reset();
    ui::Records().Clear();
    ASSERT_EQ(com::MakeObject(&source_), S_OK);
    form_.emplace();
  }
  void TearDown() override {
    // The form goes before the application is reset, the reverse of SetUp.
    form_.reset();
    ui::App().Reset();
  }

  // Optional, so that SetUp and TearDown decide when the form is made and destroyed.
  std::optional<ListForm> form_;
  com::ComPtr<RecordingDataSource> source_;
};

TEST_F(QueryFieldNamesTest, parameters_are_declared_and_bound_to_zero) {
  VexloUtilsExt::FillQueryFieldNames(form_->list, "Q", source_.Get(),
                                     Parameters({{"A", true}, {"B", false}}).Get());
  // The names are appended to the query text as a declaration: "Q", then "#", the names joined by
  // commas, and ":". This is an ASSERT because the cursor read below exists only if a query was
  // prepared.
  ASSERT_EQ(source_->prepared, std::vector<std::string>{"Q#A,B:"});
  ASSERT_EQ(source_->cursor->values.size(), 2u);
  // The text parameter A gets the same 32-bit integer 0 as B, so the declared kind does not affect
  // the value bound.
  for (const com::Variant& value : source_->cursor->values) {
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 0);
  }
  // These come from the cursor's FieldNames, not from the parameters, which merely have the same
  // names.
  EXPECT_EQ(ui::testing::ItemTexts(form_->list), (std::vector<std::string>{"A", "B"}));
}

TEST_F(QueryFieldNamesTest, without_parameters_the_text_runs_unchanged_and_no_values_are_set) {
  const com::ComPtr<IVxQueryParameters> none;
  const com::ComPtr<IVxQueryParameters> empty = Parameters({});
  // A null list and an empty one must behave alike: no declaration is appended, and
  // SetParameterValues is not called at all.
  for (IVxQueryParameters* parameters : {none.Get(), empty.Get()}) {
    // An entry from before, which must be gone after the run; in the second round it joins the
    // fields listed by the first.
    form_->list.AddItem("old");
    VexloUtilsExt::FillQueryFieldNames(form_->list, "Q", source_.Get(), parameters);
    // The source serves both rounds, so its last entry is the one for this round.
    EXPECT_EQ(source_->prepared.back(), "Q");
    EXPECT_FALSE(source_->cursor->valuesSet);
    EXPECT_EQ(ui::testing::ItemTexts(form_->list), (std::vector<std::string>{"A", "B"}));
  }
}

TEST_F(QueryFieldNamesTest, no_data_source_or_no_text_clears_the_list_and_prepares_nothing) {
  form_->list.AddItem("old");
  VexloUtilsExt::FillQueryFieldNames(form_->list, "", source_.Get(), nullptr);
  EXPECT_EQ(form_->list.ListCount(), 0);
  // Put back because the call above emptied the list; otherwise the second check would pass
  // without any clearing.
  form_->list.AddItem("old");
  VexloUtilsExt::FillQueryFieldNames(form_->list, "SELECT 1", nullptr, nullptr);
  EXPECT_EQ(form_->list.ListCount(), 0);
  // The first call did have a source, so this shows that an empty text is caught before anything
  // is prepared.
  EXPECT_TRUE(source_->prepared.empty());
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(QueryFieldNamesTest, on_the_model_the_fields_are_listed_and_a_refusal_is_shown) {
  win::testing::ScopedTempDir dir;
  const std::string mdb = dir.File("roads.mdb");
  gdb::Database::Open(mdb, true)->Execute("CREATE TABLE Roads (ID INTEGER, NAME TEXT)");
  // From here on the library's own data source runs the query on a real table, in place of the
  // recording one.
  com::ComPtr<IVxDataSource> model;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxDataSourceKind1, &model), S_OK);
  ASSERT_EQ(model->SetName(com::Bstr("Roads")), S_OK);
  ASSERT_EQ(model->SetConnectionString(com::Bstr(mdb)), S_OK);
  VexloUtilsExt::FillQueryFieldNames(form_->list, "SELECT ID, NAME FROM Roads", model.Get(),
                                     nullptr);
  EXPECT_EQ(ui::testing::ItemTexts(form_->list), (std::vector<std::string>{"ID", "NAME"}));
  EXPECT_TRUE(ui::Records().messageBoxes.empty());

  // The data source refuses a statement that returns no fields. The helper shows the error instead
  // of throwing it, and the fields listed by the previous call are cleared all the same.
  VexloUtilsExt::FillQueryFieldNames(form_->list, "DELETE FROM Roads", model.Get(), nullptr);
  EXPECT_EQ(form_->list.ListCount(), 0);
  // An ASSERT, because the lines below read the first message box.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_FALSE(ui::Records().messageBoxes[0].prompt.empty());
  EXPECT_FALSE(ui::Records().messageBoxes[0].title.empty()) << "the model's source";
  EXPECT_EQ(ui::Records().messageBoxes[0].icon, ui::vbExclamation);
}

}  // namespace query_fields_test
}  // namespace designer
