// The converter as a host meets it: registered by regsvr and created by its names, its error
// information answer, its format object and the import settings it keeps for the merger.
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/tds/QuellonInterfaces.h"
#include "survey/types/DataExMerger.h"
#include "survey/types/SurveyDataConverter.h"
#include "survey/types/SurveyFormat.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/RegistryKey.h"

namespace {

using survey::tds::kClsidQuellonerter;

// Uses the converter as a host would: the fixture registers two libraries, creates the converter
// by ProgID, and the tests query that one object for its other interfaces. Every test gets a new
// registration and a new converter, so a log, a setting or a template changed in one does not
// reach the next. Much of what is checked is the exact HRESULT for null arguments and for slots
// with nothing in them. These codes differ from method to method, so a change that makes them
// uniform will fail here.
class QuellonerterTest : public ::testing::Test {
 protected:
  // Registration has to come before creation, because the ProgID is looked up in the registry. The
  // second library supplies CLSID_SurveyCoordinate, which only the settings test creates.
  void SetUp() override {
    ASSERT_TRUE(quellon_.Registered());
    ASSERT_TRUE(quellon_.RegisterAlso(CALCORA_PATH));  // the survey coordinate of the settings
    ASSERT_EQ(com::CreateObject("ovraSurveyDX.Quellonerter.1", &converter_), S_OK);
  }

  // Asks the converter for its format again on every call and keeps nothing, so two calls show
  // whether a change made through the first result is seen by the second.
  com::ComPtr<ISurveyFormatTemplate> ImportDefault() {
    com::ComPtr<ISurveyFormat> format;
    EXPECT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISurveyFormatTemplate> chosen;
    EXPECT_EQ(format.As<ISurveyFormatTemplates>()->DefaultTemplate(survey::kImportDirection,
                                                                   chosen.ReleaseAndGetAddressOf()),
              S_OK);
    return chosen;
  }

  // Declared before converter_, so it is destroyed after it: the converter is released while the
  // registration still stands. Swapping the two members would reverse that.
  hosts::testing::ScopedServerRegistration quellon_{QUELLON_PATH};
  com::ComPtr<ISurveyDataConverter> converter_;
};

TEST_F(QuellonerterTest, regsvr_registers_the_converter_under_its_names) {
  const std::string clsid = "CLSID\\{7284A102-EB1B-11D4-974F-00105A46CDDF}";
  auto value = [](const std::string& key, const std::string& name = "") {
    return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).GetString(name).value_or("<none>");
  };
  EXPECT_EQ(value(clsid), "ovraSurveyDX.Quellonerter");
  EXPECT_EQ(value(clsid + "\\ProgID"), "ovraSurveyDX.Quellonerter.1");
  EXPECT_EQ(value(clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(value(clsid + "\\TypeLib"), "{E0D8401F-26DC-11D6-926C-00508B48AE82}");
  EXPECT_EQ(value("ovraSurveyDX.Quellonerter\\CurVer"), "ovraSurveyDX.Quellonerter.1");

  // Creates by CLSID, without the ProgID, and asks for a different interface than the fixture
  // does. The reserved slot has to answer E_NOTIMPL rather than succeed.
  com::ComPtr<ISurveyDataImport> byClsid;
  EXPECT_EQ(com::CreateObject(kClsidQuellonerter, &byClsid), S_OK);
  EXPECT_EQ(byClsid->Reserved1(), E_NOTIMPL);
}

TEST_F(QuellonerterTest, error_information_is_supported_for_its_own_interface_only) {
  auto support = converter_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IQuellonerter::kIid), S_OK);
  // The converter does implement these four interfaces, so the answer concerns error information
  // alone. S_FALSE counts as success for SUCCEEDED, which is why the codes are compared by value.
  for (REFIID other : {ISurveyDataConverter::kIid, ISurveyDataImport::kIid,
                       ICoordinateImportSettings::kIid, ISupportErrorInfo::kIid})
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(other), S_FALSE);
}

TEST_F(QuellonerterTest, the_format_object_defaults_to_the_Default_template_storing_feature_codes) {
  auto chosen = ImportDefault();
  ASSERT_TRUE(chosen);
  com::Bstr name;
  // -1 is no expected answer for either, so a getter that returns S_OK without writing its result
  // is noticed.
  int32_t kind = -1, mode = -1;
  EXPECT_EQ(chosen->Name(&name), S_OK);
  EXPECT_EQ(name.str(), "Default");
  EXPECT_EQ(chosen->Kind(&kind), S_OK);
  EXPECT_EQ(kind, survey::kImportTemplate);
  EXPECT_EQ(chosen.As<ITDSRawTemplate>()->NoteStorageMode(&mode), S_OK);
  EXPECT_EQ(mode, 1);
  // A change through the template is what the next import reads: it is the same object.
  EXPECT_EQ(chosen.As<ITDSRawTemplate>()->SetNoteStorageMode(0), S_OK);
  // Read through a second ImportDefault rather than through `chosen`, so that the 0 proves shared
  // state and not just a working setter.
  EXPECT_EQ(ImportDefault().As<ITDSRawTemplate>()->NoteStorageMode(&mode), S_OK);
  EXPECT_EQ(mode, 0);
}

TEST_F(QuellonerterTest, the_format_hands_out_the_origin_of_its_survey_definition) {
  com::ComPtr<ISurveyFormat> format;
  ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(format.As<IFormatOrigin>());
  // A null result pointer gives E_UNEXPECTED here, where MessageLog gives E_INVALIDARG and
  // SourceSpatialReference gives E_POINTER.
  EXPECT_EQ(converter_->Format(nullptr), E_UNEXPECTED);
}

TEST_F(QuellonerterTest, the_message_log_is_kept_until_cleared) {
  com::ComPtr<IMessageLog> log;
  EXPECT_EQ(converter_->MessageLog(nullptr), E_INVALIDARG);
  // With no log set the getter fails; it does not return S_OK with a null pointer. The same holds
  // again once the log is cleared.
  EXPECT_EQ(converter_->MessageLog(log.ReleaseAndGetAddressOf()), E_FAIL);
  com::ComPtr<surveycore::MessageLog> given;
  ASSERT_EQ(com::MakeObject(&given), S_OK);
  EXPECT_EQ(converter_->SetMessageLog(given.Get()), S_OK);
  EXPECT_EQ(converter_->MessageLog(log.ReleaseAndGetAddressOf()), S_OK);
  // The cast selects the IMessageLog part of the object, so that both sides are pointers to the
  // same interface and can be compared directly.
  EXPECT_EQ(log.Get(), static_cast<IMessageLog*>(given.Get()));
  // Null is accepted and clears the log, unlike in three of the import settings' setters, which
  // refuse it.
  EXPECT_EQ(converter_->SetMessageLog(nullptr), S_OK);
  EXPECT_EQ(converter_->MessageLog(log.ReleaseAndGetAddressOf()), E_FAIL);
}

TEST_F(QuellonerterTest, the_import_settings_answer_their_codes) {
  auto settings = converter_.As<ICoordinateImportSettings>();
  ASSERT_TRUE(settings);
  com::ComPtr<ISpatialReference> reference;
  com::ComPtr<IUnknown> object;
  com::ComPtr<IStdDevSurveyCoordinate> coordinate;
  com::Bstr text;

  // Nothing put yet.
  EXPECT_EQ(settings->SourceSpatialReference(nullptr), E_POINTER);
  EXPECT_EQ(settings->SourceSpatialReference(reference.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(settings->Transformation(nullptr), E_POINTER);
  EXPECT_EQ(settings->Transformation(object.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(settings->PrefixSeparator(nullptr), E_INVALIDARG);
  // The separator is the one setting of the four that can be read before anything is put. The
  // other three answer E_FAIL until then.
  EXPECT_EQ(settings->PrefixSeparator(&text), S_OK);
  EXPECT_EQ(text.str(), "");
  // While nothing is stored, this getter answers E_FAIL even for a null result pointer; the other
  // three report the pointer itself.
  EXPECT_EQ(settings->DefaultStdDevCoordinate(nullptr), E_FAIL);
  EXPECT_EQ(settings->DefaultStdDevCoordinate(coordinate.ReleaseAndGetAddressOf()), E_FAIL);

  // Puts of none are refused.
  EXPECT_EQ(settings->SetSourceSpatialReference(nullptr), E_INVALIDARG);
  EXPECT_EQ(settings->SetTransformation(nullptr), E_INVALIDARG);
  // Refuses null with E_POINTER, where the two setters before it use E_INVALIDARG.
  EXPECT_EQ(settings->SetDefaultStdDevCoordinate(nullptr), E_POINTER);

  com::ComPtr<ISpatialReference> unknown;
  ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
  com::ComPtr<IStdDevSurveyCoordinate> accuracy;
  ASSERT_EQ(com::CreateObject(CLSID_SurveyCoordinate, &accuracy), S_OK);
  EXPECT_EQ(settings->SetSourceSpatialReference(unknown.Get()), S_OK);
  // A coordinate system is put as the transformation and accepted: the setting keeps the object
  // without asking what kind it is.
  EXPECT_EQ(settings->SetTransformation(unknown.Get()), S_OK);
  EXPECT_EQ(settings->SetPrefixSeparator("_"), S_OK);
  EXPECT_EQ(settings->SetDefaultStdDevCoordinate(accuracy.Get()), S_OK);

  EXPECT_EQ(settings->SourceSpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(reference.Get(), unknown.Get());
  EXPECT_EQ(settings->Transformation(object.ReleaseAndGetAddressOf()), S_OK);
  // `object` is an IUnknown pointer and `unknown` an ISpatialReference pointer, and these can
  // differ for one and the same object. Identity therefore has to be compared, not the raw
  // pointers as for the reference above.
  EXPECT_TRUE(com::IsSameObject(object.Get(), unknown.Get()));
  EXPECT_EQ(settings->PrefixSeparator(&text), S_OK);
  EXPECT_EQ(text.str(), "_");
  EXPECT_EQ(settings->DefaultStdDevCoordinate(coordinate.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(coordinate.Get(), accuracy.Get()));
}

}  // namespace
