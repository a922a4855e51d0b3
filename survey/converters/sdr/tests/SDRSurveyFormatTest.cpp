// The SDR format object: its built-in templates and the current template of each use, the fixed
// answers and argument checks of its slots and of its templates', the unit choices, the
// operation-code handlers of Marlix's category, and what it forwards to the survey definition.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SDRFormatTemplate.h"
#include "SDRSurveyFormat.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/ErrorInfo.h"
#include "com/OutParam.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/HostObjects.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using survey::sdr::CreateSurveyFormat;
using survey::sdr::SDRFormatTemplate;

// A handler class of the category that cannot be made. The survey core's handler class is
// registered in process by the survey core itself.
class BrokenSdrHandler : public surveycore::OperationCodeHandler {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{7A3E52C4-1F0B-4D8E-9C61-2E5B8D04A9F3}");
};

// A template that is no SDR template: the format takes it all the same.
class ForeignImportTemplate : public com::ComObject<ISurveyFormatTemplate> {
 public:
  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr("In")); }
  HRESULT Description(com::Bstr* description) override {
    return com::Out(description, com::Bstr());
  }
  // The format sorts a template by this answer: this one becomes the import template without
  // having the SDR interface.
  HRESULT Kind(int32_t* kind) override { return com::Out(kind, survey::kImportTemplate); }
  HRESULT Reserved1(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Reserved2(const com::Variant&, const com::Variant&) override { return E_NOTIMPL; }
};

// registry_ is declared first, so it is in place before SetUp creates the format and goes after
// the pointers below have been released. The four pointers are views of one format object.
class SDRSurveyFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateSurveyFormat(format_.ReleaseAndGetAddressOf()), S_OK);
    templates_ = format_.As<ISurveyFormatTemplates>();
    codes_ = format_.As<ISurveyFormatOperationCodes>();
    units_ = format_.As<ISurveyFormatUnits>();
    ASSERT_TRUE(templates_ && codes_ && units_);
  }
  // Creation failures set by a test are kept outside the fixture. gtest runs TearDown after a
  // failed assertion too, so they cannot reach the next test.
  void TearDown() override { com::testing::ResetCreationFailures(); }

  // "name description direction type" of a template.
  static std::string Describe(ISurveyFormatTemplate* item) {
    com::Bstr name, description;
    // Both numbers start at -1, which none of the expected texts contains, so a slot that writes
    // nothing shows up. The first built-in template reads "SDR33|SDR33 format template|1|1".
    int32_t direction = -1, type = -1;
    item->Name(&name);
    item->Description(&description);
    item->Kind(&direction);
    com::ComPtr<ISDRFormatTemplate> sdr;
    if (SUCCEEDED(com::QueryTo(item, &sdr))) sdr->FormatType(&type);
    return name.str() + "|" + description.str() + "|" + std::to_string(direction) + "|" +
           std::to_string(type);
  }

  std::string Current(int32_t use, HRESULT* result = nullptr) {
    com::ComPtr<ISurveyFormatTemplate> chosen;
    const HRESULT hr = templates_->DefaultTemplate(use, chosen.ReleaseAndGetAddressOf());
    if (result) *result = hr;
    com::Bstr name;
    if (chosen) chosen->Name(&name);
    return chosen ? name.str() : "<none>";
  }

  // "key unit decimals" of the next unit choice, the unit as "m" or "ft" by the environment's
  // references; or the failure.
  std::string NextUnit() {
    int32_t key = -1, decimals = -1;
    com::ComPtr<IScalarReference> unit;
    const HRESULT hr = units_->Next(&key, unit.ReleaseAndGetAddressOf(), &decimals);
    // E_FAIL is the expected end of the choices; other errors get a different word, so they cannot
    // pass for it.
    if (FAILED(hr)) return hr == E_FAIL ? "E_FAIL" : "failure";
    return std::to_string(key) + " " + UnitName(unit.Get()) + " " + std::to_string(decimals);
  }

  // Compares by value with IsEqual, since the format's unit need not be the same object as the
  // environment's. A null unit, a failed comparison or a unit that is neither gives "?".
  static std::string UnitName(IScalarReference* unit) {
    com::ComPtr<IScalarReferenceEnvironment> environment;
    EXPECT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment),
              S_OK);
    for (const auto& [code, name] :
         {std::pair{surveycore::kUnitMeter, "m"}, std::pair{surveycore::kUnitFoot, "ft"}}) {
      com::ComPtr<IScalarReference> known;
      VARIANT_BOOL equal = VARIANT_FALSE;
      if (unit &&
          SUCCEEDED(environment->PredefinedReference(code, known.ReleaseAndGetAddressOf())) &&
          SUCCEEDED(unit->IsEqual(known.Get(), &equal)) && equal)
        return name;
    }
    return "?";
  }

  win::testing::ScopedRegistryRoot registry_;
  com::ComPtr<ISurveyFormat> format_;
  com::ComPtr<ISurveyFormatTemplates> templates_;
  com::ComPtr<ISurveyFormatOperationCodes> codes_;
  com::ComPtr<ISurveyFormatUnits> units_;
};

TEST_F(SDRSurveyFormatTest, the_SDR33_and_SDR2x_templates_are_built_in_for_export) {
  int32_t count = 0;
  ASSERT_EQ(templates_->Count(&count), S_OK);
  // Fatal, because the loop below indexes an array of two texts by this count.
  ASSERT_EQ(count, 2);
  const char* expected[] = {"SDR33|SDR33 format template|1|1", "SDR2x|SDR2x format template|1|0"};
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<ISurveyFormatTemplate> item;
    ASSERT_EQ(templates_->Item(i, item.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Describe(item.Get()), expected[i]);
  }

  EXPECT_EQ(Current(survey::kExportDirection), "SDR33");
  // The argument is an index into the list, not a use: template 1 has direction 1, and so it
  // replaces SDR33 for export.
  ASSERT_EQ(templates_->SetDefaultTemplate(1), S_OK);
  EXPECT_EQ(Current(survey::kExportDirection), "SDR2x");
}

TEST_F(SDRSurveyFormatTest, the_import_template_is_missing_until_one_of_direction_0_is_added) {
  HRESULT result = S_OK;
  EXPECT_EQ(Current(survey::kImportDirection, &result), "<none>");
  EXPECT_EQ(result, E_FAIL);

  com::ComPtr<ForeignImportTemplate> added;
  ASSERT_EQ(com::MakeObject(&added), S_OK);
  // Adding alone makes the template current for its direction; SetDefaultTemplate is not called,
  // and the export choice stays as it was.
  ASSERT_EQ(templates_->Add(added.As<ISurveyFormatTemplate>().Get()), S_OK);
  EXPECT_EQ(Current(survey::kImportDirection), "In");
  EXPECT_EQ(Current(survey::kExportDirection), "SDR33");
}

TEST_F(SDRSurveyFormatTest, the_slots_answer_their_fixed_values_and_check_their_arguments) {
  com::ComPtr<SDRFormatTemplate> sdrTemplate;
  ASSERT_EQ(com::MakeObject(&sdrTemplate), S_OK);
  ISurveyFormatTemplate* item = sdrTemplate.Get();
  ISDRFormatTemplate* settings = sdrTemplate.Get();
  // These start at TRUE and 7, not at the values the slots give, so the checks after the loop show
  // that the calls wrote to them.
  VARIANT_BOOL flag = VARIANT_TRUE;
  int32_t number = 7;
  com::Bstr text;
  com::ComPtr<ISurveyFormatTemplate> chosen;
  com::ComPtr<IOperationCodeHandler> handler;
  const com::Variant any{};
  // Each call is wrapped so that it runs in the loop further down, in table order, and a mismatch
  // there names its slot. The lambdas capture by reference, so flag, number and the pointers are
  // shared between the cases.
  struct Case {
    const char* slot;
    std::function<HRESULT()> call;
    HRESULT result;
  };
  // The names count the slots of an interface from 3, the place after the three methods of
  // IUnknown. The index cases stand on the edges: the two built-in templates have indices 0 and 1,
  // so -1 and 2 are refused, while the list of handlers is empty and refuses even 0.
  const Case cases[] = {
      {"template 3 no out", [&] { return item->Name(nullptr); }, E_INVALIDARG},
      {"template 4 no out", [&] { return item->Description(nullptr); }, E_POINTER},
      {"template 5 no out", [&] { return item->Kind(nullptr); }, E_POINTER},
      {"template 6", [&] { return item->Reserved1(&flag); }, S_OK},
      {"template 7", [&] { return item->Reserved2(any, any); }, E_FAIL},
      {"sdr template 6 no out", [&] { return settings->FormatType(nullptr); }, E_INVALIDARG},
      {"format 3", [&] { return format_->Reserved1(&flag); }, S_OK},
      {"format 4", [&] { return format_->Reserved2(any, &number); }, S_OK},
      {"format 5", [&] { return format_->Reserved3(any, any, any); }, E_INVALIDARG},
      {"templates 4 no out", [&] { return templates_->Item(0, nullptr); }, E_POINTER},
      {"templates 4 -1", [&] { return templates_->Item(-1, chosen.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"templates 4 count", [&] { return templates_->Item(2, chosen.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"templates 5 use 0",
       [&] { return templates_->DefaultTemplate(0, chosen.ReleaseAndGetAddressOf()); }, E_FAIL},
      {"templates 5 use 3",
       [&] { return templates_->DefaultTemplate(3, chosen.ReleaseAndGetAddressOf()); }, E_FAIL},
      {"templates 5 no out", [&] { return templates_->DefaultTemplate(2, nullptr); }, E_POINTER},
      {"templates 6 kind 0", [&] { return templates_->Reserved1(0, &flag); }, S_OK},
      {"templates 6 kind 2", [&] { return templates_->Reserved1(2, &flag); }, S_OK},
      {"templates 6 kind 3", [&] { return templates_->Reserved1(3, &flag); }, E_INVALIDARG},
      {"templates 6 no out", [&] { return templates_->Reserved1(1, nullptr); }, E_POINTER},
      {"templates 7", [&] { return templates_->Reserved2(1, &flag); }, S_OK},
      {"templates 7 -1", [&] { return templates_->Reserved2(-1, &flag); }, E_INVALIDARG},
      {"templates 7 count", [&] { return templates_->Reserved2(2, &flag); }, E_INVALIDARG},
      {"templates 7 no out", [&] { return templates_->Reserved2(0, nullptr); }, E_POINTER},
      {"templates 8 kind 1", [&] { return templates_->Reserved3(1, &number); }, E_FAIL},
      {"templates 8 kind 3", [&] { return templates_->Reserved3(3, &number); }, E_INVALIDARG},
      {"templates 8 no out", [&] { return templates_->Reserved3(0, nullptr); }, E_POINTER},
      {"templates 9 none", [&] { return templates_->Add(nullptr); }, E_POINTER},
      {"templates 10", [&] { return templates_->Reserved4(any, any); }, E_FAIL},
      {"templates 11 -1", [&] { return templates_->SetDefaultTemplate(-1); }, E_INVALIDARG},
      {"templates 11 count", [&] { return templates_->SetDefaultTemplate(2); }, E_INVALIDARG},
      {"templates 12", [&] { return templates_->Reserved5(); }, S_OK},
      {"templates 13 no out", [&] { return templates_->TemplateCount(nullptr); }, E_POINTER},
      {"codes 3 no out", [&] { return codes_->HandlerCount(nullptr); }, E_INVALIDARG},
      {"codes 4 no out", [&] { return codes_->Item(0, nullptr); }, E_INVALIDARG},
      {"codes 4 -1", [&] { return codes_->Item(-1, handler.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"codes 4 count", [&] { return codes_->Item(0, handler.ReleaseAndGetAddressOf()); },
       E_INVALIDARG},
      {"codes 5 no out", [&] { return codes_->CurrentHandler(nullptr); }, E_INVALIDARG},
      {"codes 6 -1", [&] { return codes_->SetCurrentHandler(-1); }, E_INVALIDARG},
      {"codes 6 count", [&] { return codes_->SetCurrentHandler(0); }, E_INVALIDARG},
      {"codes 7 no out", [&] { return codes_->CountOfHandlers(nullptr); }, E_INVALIDARG},
      {"units 3 no out", [&] { return units_->Next(&number, nullptr, &number); }, E_POINTER},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.result) << c.slot;
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(CreateSurveyFormat(nullptr), E_POINTER);
}

TEST_F(SDRSurveyFormatTest, the_42_unit_choices_end_in_E_FAIL_until_reset) {
  std::vector<std::string> choices;
  // Two calls more than there are choices, so that the end is seen to repeat and not to start
  // over.
  for (int call = 1; call <= 44; ++call) choices.push_back(NextUnit());
  EXPECT_EQ(choices[0], "1 m 0");
  // The positions checked fit two units with three keys and seven decimal counts each, 2 * 3 * 7 =
  // 42: index 7 to 13 is key 7 in meters with 0 to 6 decimals, 21 is the first choice in feet, 41
  // the last of all.
  EXPECT_EQ(choices[7], "7 m 0");
  EXPECT_EQ(choices[13], "7 m 6");
  EXPECT_EQ(choices[21], "1 ft 0");
  EXPECT_EQ(choices[41], "8 ft 6");
  EXPECT_EQ(choices[42], "E_FAIL");
  EXPECT_EQ(choices[43], "E_FAIL");
  ASSERT_EQ(units_->Reset(), S_OK);
  EXPECT_EQ(NextUnit(), "1 m 0");
}

TEST_F(SDRSurveyFormatTest, a_unit_table_that_cannot_be_built_is_built_at_the_next_call) {
  // The format was created in SetUp without an error, so this failure can only be met by Next: the
  // unit table is built at the first call, not with the format.
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, E_OUTOFMEMORY);
  int32_t key = 5, decimals = 5;
  com::ComPtr<IScalarReference> unit;
  EXPECT_EQ(units_->Next(&key, unit.ReleaseAndGetAddressOf(), &decimals), E_FAIL);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(decimals, 0);
  EXPECT_FALSE(unit);
  // S_OK lifts the failure. The next call then gives the first choice, so the failed one neither
  // used up a choice nor left an empty table behind.
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, S_OK);
  EXPECT_EQ(NextUnit(), "1 m 0");
}

TEST_F(SDRSurveyFormatTest, without_handler_classes_there_is_no_current_handler) {
  int32_t count = -1;
  EXPECT_EQ(codes_->CountOfHandlers(&count), S_OK);
  EXPECT_EQ(count, 0);
  com::ComPtr<IOperationCodeHandler> current;
  EXPECT_EQ(codes_->CurrentHandler(current.ReleaseAndGetAddressOf()), E_FAIL);
}

TEST_F(SDRSurveyFormatTest, the_handlers_of_the_category_that_can_be_made_are_held) {
  // The class has to be known to COM first: then the failure set below is one of making the
  // object, not of an unknown class.
  com::RegisterClass(com::ClassInfoOf<BrokenSdrHandler>());
  com::ComPtr<ICatRegister> manager;
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &manager), S_OK);
  for (const CLSID& clsid : {BrokenSdrHandler::kClsid, surveycore::OperationCodeHandler::kClsid})
    ASSERT_EQ(manager->RegisterClassImplCategories(clsid, 1, &survey::sdr::kSdrFormatCategory),
              S_OK);
  com::testing::FailCreation(BrokenSdrHandler::kClsid, E_OUTOFMEMORY);

  // A second format, made after the classes joined the category. codes_ still points to the first
  // one and has to be queried again.
  ASSERT_EQ(CreateSurveyFormat(format_.ReleaseAndGetAddressOf()), S_OK);
  codes_ = format_.As<ISurveyFormatOperationCodes>();
  int32_t count = 0;
  ASSERT_EQ(codes_->HandlerCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  com::ComPtr<IOperationCodeHandler> first, current;
  ASSERT_EQ(codes_->Item(0, first.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(codes_->CurrentHandler(current.ReleaseAndGetAddressOf()), S_OK);
  // The current handler is the first one held, though the test has not called SetCurrentHandler.
  EXPECT_EQ(current.Get(), first.Get());
  // TearDown resets creation failures only, so the class is taken out here.
  com::RevokeClass(BrokenSdrHandler::kClsid);
}

TEST_F(SDRSurveyFormatTest, what_the_format_does_not_answer_the_survey_definition_answers) {
  com::ComPtr<IFormatOrigin> origin;
  ASSERT_EQ(com::QueryTo(format_.Get(), &origin), S_OK);
  // The origin is the survey definition's: it answers none of the format's interfaces.
  com::ComPtr<ISurveyFormat> back;
  EXPECT_EQ(com::QueryTo(origin.Get(), &back), E_NOINTERFACE);
  com::ComPtr<ISurveyFormatUnits> units;
  EXPECT_EQ(com::QueryTo(origin.Get(), &units), E_NOINTERFACE);
  // ISDRSurveyFormat is known to the error information only: the format names it there with S_OK
  // and yet does not hand it out as an interface.
  com::ComPtr<ISDRSurveyFormat> identity;
  EXPECT_EQ(com::QueryTo(format_.Get(), &identity), E_NOINTERFACE);

  auto support = format_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISDRSurveyFormat::kIid), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISurveyFormat::kIid), S_FALSE);
}

}  // namespace
