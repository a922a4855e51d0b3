// The format object a converter builds: its templates and defaults, the fixed answers of its
// slots, and the operation-code handlers of its category.
#include <gtest/gtest.h>

#include <functional>

#include "QuellonImport.h"
#include "TDSRawTemplate.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/HostObjects.h"

namespace {

using survey::tds::testing::QuellonImportTest;

// Exercises the format object that a converter hands out: its list of templates with a default per
// direction, the result codes of its slots, and the operation-code handlers it passes on to the
// merge. format_, templates_ and codes_ are three interfaces of one object, fetched from the
// converter after the base fixture has run. Template indexes count from 0, with the built-in
// template first, so the first one added has index 1. The handler test has to register its classes
// before it makes a converter of its own, and it reads what the merge received from
// calls_.handler.
constexpr GUID kTdsRawCategory = com::GuidLiteral("{5F2F117A-A455-11D5-9954-00105A904F94}");

// A handler class of the category that cannot be made. The survey core's handler class is
// registered in process by the survey core itself.
class BrokenHandler : public surveycore::OperationCodeHandler {
 public:
  // Hides the CLSID inherited from the base class. Without its own, both handlers would share one
  // identity, and the failure injected for this class would hit the working one too.
  static constexpr GUID kClsid = com::GuidLiteral("{C4D1A0E1-2B7F-4E55-8A1D-6F0B9E3C2A71}");
};

class TDSRawFormatTest : public QuellonImportTest {
 protected:
  // The library is registered first because a test creates a template by ProgID. The three
  // pointers belong to the converter the base made: a test that replaces converter_ must fetch
  // format_ again, and templates_ and codes_ still lead to the old format.
  void SetUp() override {
    ASSERT_TRUE(servers_.RegisterAlso(QUELLON_PATH));  // templates made by ProgID
    QuellonImportTest::SetUp();
    ASSERT_EQ(converter_->Format(format_.ReleaseAndGetAddressOf()), S_OK);
    templates_ = format_.As<ISurveyFormatTemplates>();
    codes_ = format_.As<ISurveyFormatOperationCodes>();
    ASSERT_TRUE(templates_ && codes_);
  }

  std::string DefaultName(int32_t direction, HRESULT* result = nullptr) {
    com::ComPtr<ISurveyFormatTemplate> chosen;
    const HRESULT hr = templates_->DefaultTemplate(direction, chosen.ReleaseAndGetAddressOf());
    if (result) *result = hr;
    com::Bstr name;
    if (chosen) chosen->Name(&name);
    return chosen ? name.str() : "<none>";
  }

  com::ComPtr<ISurveyFormat> format_;
  com::ComPtr<ISurveyFormatTemplates> templates_;
  com::ComPtr<ISurveyFormatOperationCodes> codes_;
};

TEST_F(TDSRawFormatTest,
       the_Default_template_is_the_import_default_and_there_is_no_export_default) {
  EXPECT_EQ(DefaultName(survey::kImportDirection), "Default");
  com::ComPtr<ISurveyFormatTemplate> builtIn;
  ASSERT_EQ(templates_->Item(0, builtIn.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr description;
  EXPECT_EQ(builtIn->Description(&description), S_OK);
  EXPECT_EQ(description.str(), "The default template for TDS raw converter");
  // Starts as S_OK, so the E_FAIL checked below can only come from the call.
  HRESULT result = S_OK;
  EXPECT_EQ(DefaultName(survey::kExportDirection, &result), "<none>");
  EXPECT_EQ(result, E_FAIL);
}

TEST_F(TDSRawFormatTest, a_template_of_kind_1_set_default_becomes_the_export_default) {
  com::ComPtr<ITDSRawTemplate> added;
  ASSERT_EQ(com::CreateObject("ovraSurveyDX.TDSRawTemplate.1", &added), S_OK);
  ASSERT_EQ(added->SetName("Out"), S_OK);
  ASSERT_EQ(added->SetKind(survey::kExportTemplate), S_OK);
  ASSERT_EQ(templates_->Add(added.As<ISurveyFormatTemplate>().Get()), S_OK);
  // The call takes only an index; the direction comes from the template's kind, so SetKind has to
  // come before it. Index 1 is the template just added, and the import default stays with the
  // built-in one.
  ASSERT_EQ(templates_->SetDefaultTemplate(1), S_OK);
  EXPECT_EQ(DefaultName(survey::kExportDirection), "Out");
  EXPECT_EQ(DefaultName(survey::kImportDirection), "Default");

  // An object that is no TDS raw template is refused.
  com::ComPtr<surveycore::OperationCodeHandler> other;
  ASSERT_EQ(com::MakeObject(&other), S_OK);
  // The cast gets an object of the wrong class past the parameter type. QueryInterface has the
  // same place in every COM interface, so Add can still ask the object what it is, but a template
  // method called first would land in a foreign slot.
  EXPECT_EQ(templates_->Add(
                reinterpret_cast<ISurveyFormatTemplate*>(other.As<IOperationCodeHandler>().Get())),
            E_INVALIDARG);
  int32_t count = 0;
  EXPECT_EQ(templates_->TemplateCount(&count), S_OK);
  // The built-in template and "Out"; the refused object must not be counted.
  EXPECT_EQ(count, 2);
}

TEST_F(TDSRawFormatTest, the_slots_answer_their_fixed_values_and_check_their_arguments) {
  // Both start at values the slots should not return, so the VARIANT_FALSE and 0 checked after the
  // loop prove that the slots wrote them.
  VARIANT_BOOL flag = VARIANT_TRUE;
  int32_t number = 7;
  com::ComPtr<ISurveyFormatTemplate> item;
  com::ComPtr<IOperationCodeHandler> handler;
  const com::Variant any{};
  struct Case {
    const char* slot;
    // The call is held back until the loop runs it, so calls happen in table order and a mismatch
    // can be printed with the slot's name. The lambdas refer to the locals above and must not
    // outlive them.
    std::function<HRESULT()> call;
    HRESULT result;
  };
  // The number in a name is the slot's position in its interface, counted from 3 because
  // QueryInterface, AddRef and Release take 0 to 2. The rows share their result variables, so
  // order matters: "codes 7" stays last because the final check of `number` reads its answer. With
  // only the built-in template in the list, index 1 equals the count and is the first one out of
  // range.
  const Case cases[] = {
      {"format 3", [&] { return format_->Reserved1(&flag); }, S_OK},
      {"format 3 no out", [&] { return format_->Reserved1(nullptr); }, E_INVALIDARG},
      {"format 4", [&] { return format_->Reserved2(any, &number); }, S_OK},
      {"format 4 no out", [&] { return format_->Reserved2(any, nullptr); }, E_POINTER},
      {"format 5", [&] { return format_->Reserved3(any, any, any); }, E_INVALIDARG},
      {"templates 3", [&] { return templates_->Count(&number); }, S_OK},
      {"templates 4 no out", [&] { return templates_->Item(0, nullptr); }, E_POINTER},
      {"templates 4 -1", [&] { return templates_->Item(-1, item.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"templates 4 count", [&] { return templates_->Item(1, item.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"templates 5 direction 0",
       [&] { return templates_->DefaultTemplate(0, item.ReleaseAndGetAddressOf()); }, E_FAIL},
      {"templates 5 no out", [&] { return templates_->DefaultTemplate(1, nullptr); }, E_POINTER},
      {"templates 6", [&] { return templates_->Reserved1(2, &flag); }, S_OK},
      {"templates 6 direction 3", [&] { return templates_->Reserved1(3, &flag); }, E_INVALIDARG},
      {"templates 7", [&] { return templates_->Reserved2(0, &flag); }, S_OK},
      {"templates 7 index 1", [&] { return templates_->Reserved2(1, &flag); }, E_INVALIDARG},
      {"templates 7 no out", [&] { return templates_->Reserved2(0, nullptr); }, E_POINTER},
      {"templates 8", [&] { return templates_->Reserved3(0, &number); }, E_FAIL},
      {"templates 8 direction 3", [&] { return templates_->Reserved3(3, &number); }, E_INVALIDARG},
      {"templates 9 none", [&] { return templates_->Add(nullptr); }, E_POINTER},
      {"templates 10", [&] { return templates_->Reserved4(any, any); }, E_FAIL},
      {"templates 11 -1", [&] { return templates_->SetDefaultTemplate(-1); }, E_INVALIDARG},
      {"templates 11 count", [&] { return templates_->SetDefaultTemplate(1); }, E_INVALIDARG},
      {"templates 12", [&] { return templates_->Reserved5(); }, S_OK},
      {"templates 13 no out", [&] { return templates_->TemplateCount(nullptr); }, E_POINTER},
      {"codes 3 no out", [&] { return codes_->HandlerCount(nullptr); }, E_INVALIDARG},
      {"codes 4 no out", [&] { return codes_->Item(0, nullptr); }, E_INVALIDARG},
      {"codes 4 0", [&] { return codes_->Item(0, handler.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"codes 5 no out", [&] { return codes_->CurrentHandler(nullptr); }, E_INVALIDARG},
      {"codes 5 none", [&] { return codes_->CurrentHandler(handler.ReleaseAndGetAddressOf()); },
       E_FAIL},
      {"codes 6 0", [&] { return codes_->SetCurrentHandler(0); }, E_INVALIDARG},
      {"codes 7", [&] { return codes_->CountOfHandlers(&number); }, S_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.result) << c.slot;
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_EQ(number, 0);  // no handler

  auto support = format_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITDSRawFormat::kIid), S_OK);
  // The answer is no although format_ is this very interface: error information is tied to
  // ITDSRawFormat.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISurveyFormat::kIid), S_FALSE);
  com::ComPtr<IFormatOrigin> origin;
  EXPECT_EQ(com::QueryTo(format_.Get(), &origin), S_OK);
}

TEST_F(TDSRawFormatTest, without_handler_classes_the_merge_gets_none) {
  RecordMerger();
  // One record is enough to get as far as the merge. The import must succeed with no handler
  // rather than treat an empty category as an error.
  ASSERT_EQ(Import("OC,OPS,N 1.0,E 2.0\n"), S_OK);
  EXPECT_FALSE(calls_.handler);
}

TEST_F(TDSRawFormatTest, the_handlers_of_the_category_that_can_be_made_reach_the_merge) {
  // All of this comes before the new converter is made. The format fetched in SetUp was built
  // while the category had no handlers, so it cannot be used to show them.
  com::RegisterClass(com::ClassInfoOf<BrokenHandler>());
  com::ComPtr<ICatRegister> manager;
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &manager), S_OK);
  for (const CLSID& clsid : {BrokenHandler::kClsid, surveycore::OperationCodeHandler::kClsid})
    ASSERT_EQ(manager->RegisterClassImplCategories(clsid, 1, &kTdsRawCategory), S_OK);
  // Only creation fails, not registration: the category still lists two classes, and the one that
  // cannot be made has to be skipped without failing the rest. That leaves the count of 1 expected
  // below.
  com::testing::FailCreation(BrokenHandler::kClsid, E_OUTOFMEMORY);

  com::ComPtr<survey::tds::Quellonerter> converter;
  ASSERT_EQ(com::MakeObject(&converter), S_OK);
  // Import works through converter_, so the new converter takes its place. It then needs its own
  // log, and its own format needs a spatial reference.
  converter_ = converter;
  ASSERT_EQ(converter_->SetMessageLog(log_.Get()), S_OK);
  ASSERT_EQ(converter_->Format(format_.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(format_.As<IFormatOrigin>()->SetSpatialReference(Utm().Get()), S_OK);
  int32_t count = 0;
  ASSERT_EQ(format_.As<ISurveyFormatOperationCodes>()->CountOfHandlers(&count), S_OK);
  EXPECT_EQ(count, 1);

  RecordMerger();
  ASSERT_EQ(Import("OC,OPS,N 1.0,E 2.0\n"), S_OK);
  ASSERT_TRUE(calls_.handler);
  com::ComPtr<IOperationCodeHandler> current;
  ASSERT_EQ(
      format_.As<ISurveyFormatOperationCodes>()->CurrentHandler(current.ReleaseAndGetAddressOf()),
      S_OK);
  // The test never calls SetCurrentHandler, so the one usable handler has to become the current
  // one by itself, and the merge has to receive that same object.
  EXPECT_EQ(calls_.handler.Get(), current.Get());
  com::RevokeClass(BrokenHandler::kClsid);
}

}  // namespace
