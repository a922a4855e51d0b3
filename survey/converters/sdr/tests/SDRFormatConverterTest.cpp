// The SDR converter as a host meets it: registered by regsvr and created by its ProgID, its error
// information answer, its format object and log, its parameter table and its export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/sdr/MarlixInterfaces.h"
#include "survey/types/DataExMerger.h"
#include "survey/types/SurveyDataConverter.h"
#include "survey/types/SurveyFormat.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/MessageLog.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedTempDir.h"

namespace {

// Members are made in order and destroyed in reverse: the server is registered before the
// converter is created, and the converter is released before marlix_ goes. A fatal failure in
// SetUp keeps the test body from running with a null converter.
class SDRFormatConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(marlix_.Registered());
    ASSERT_EQ(com::CreateObject("ovraSurveyDX.SDRFormatConverter.1", &converter_), S_OK);
  }

  hosts::testing::ScopedServerRegistration marlix_{MARLIX_PATH};
  com::ComPtr<ISurveyDataConverter> converter_;
};

TEST_F(SDRFormatConverterTest, regsvr_registers_it_programmable_with_error_information_for_itself) {
  const std::string classKey = "CLSID\\{FC730E76-07C2-11D5-9FDE-00104B4C8512}";
  EXPECT_TRUE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, classKey + "\\Programmable"));
  // The empty name reads the key's default value, where COM keeps the ProgID.
  EXPECT_EQ(win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, classKey + "\\ProgID")
                .GetString("")
                .value_or("<none>"),
            "ovraSurveyDX.SDRFormatConverter.1");

  auto support = converter_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISDRFormatConverter::kIid), S_OK);
  // Several of these are interfaces the converter itself has, and the answer is still S_FALSE. As
  // S_FALSE is a success code, the exact value is compared; SUCCEEDED would not tell the answers
  // apart.
  for (REFIID other :
       {ISurveyDataConverter::kIid, ISurveyDataImport::kIid, ISurveyDataExport::kIid,
        ICoordinateImportSettings::kIid, IConverterParameters::kIid, ISupportErrorInfo::kIid})
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(other), S_FALSE);
  EXPECT_EQ(converter_.As<ISurveyDataImport>()->Reserved1(), E_NOTIMPL);
  EXPECT_TRUE(converter_.As<IDispatch>());
}

TEST_F(SDRFormatConverterTest, its_format_exports_SDR33_and_its_log_must_be_given) {
  com::ComPtr<ISurveyFormat> format;
  ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<ISurveyFormatTemplate> current;
  // The default is asked for with nothing chosen before, so this is the template a new format
  // starts with.
  ASSERT_EQ(format.As<ISurveyFormatTemplates>()->DefaultTemplate(survey::kExportDirection,
                                                                 current.ReleaseAndGetAddressOf()),
            S_OK);
  com::Bstr name;
  current->Name(&name);
  EXPECT_EQ(name.str(), "SDR33");
  EXPECT_EQ(converter_->Format(nullptr), E_UNEXPECTED);

  com::ComPtr<IMessageLog> log;
  // A new converter has no log, so asking for it fails until SetMessageLog has been given one.
  EXPECT_EQ(converter_->MessageLog(log.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(converter_->SetMessageLog(nullptr), E_INVALIDARG);
  com::ComPtr<surveycore::MessageLog> given;
  ASSERT_EQ(com::MakeObject(&given), S_OK);
  EXPECT_EQ(converter_->SetMessageLog(given.Get()), S_OK);
  EXPECT_EQ(converter_->MessageLog(log.ReleaseAndGetAddressOf()), S_OK);
  // Both sides are pointers to the same interface; the cast picks that base of the class, so equal
  // addresses mean the very object given.
  EXPECT_EQ(log.Get(), static_cast<IMessageLog*>(given.Get()));
}

TEST_F(SDRFormatConverterTest, the_parameter_table_keeps_one_object_and_number_a_key) {
  auto parameters = converter_.As<IConverterParameters>();
  ASSERT_TRUE(parameters);
  com::ComPtr<surveycore::MessageLog> first, second;
  ASSERT_EQ(com::MakeObject(&first), S_OK);
  ASSERT_EQ(com::MakeObject(&second), S_OK);
  EXPECT_EQ(parameters->SetItem(7, nullptr, 1), E_INVALIDARG);
  EXPECT_EQ(parameters->SetItem(7, first.Get(), 1), S_OK);
  // The second call with key 7 replaces both the object and the number of the first, as the lookup
  // below shows.
  EXPECT_EQ(parameters->SetItem(7, second.Get(), 2), S_OK);

  com::ComPtr<IUnknown> object;
  int32_t value = -1;
  EXPECT_EQ(parameters->Item(7, object.ReleaseAndGetAddressOf(), &value), S_OK);
  EXPECT_TRUE(com::IsSameObject(object.Get(), static_cast<IMessageLog*>(second.Get())));
  EXPECT_EQ(value, 2);
  // An unknown key clears the number too: it held 2 from the call before. The object pointer was
  // released by ReleaseAndGetAddressOf already, so only the 0 proves a write.
  EXPECT_EQ(parameters->Item(8, object.ReleaseAndGetAddressOf(), &value), E_FAIL);
  EXPECT_FALSE(object);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(parameters->Item(7, nullptr, &value), E_POINTER);
  EXPECT_EQ(parameters->Item(7, object.ReleaseAndGetAddressOf(), nullptr), E_POINTER);
}

TEST_F(SDRFormatConverterTest, an_export_makes_its_file_or_logs_why_not) {
  win::testing::ScopedTempDir dir;
  com::ComPtr<surveycore::MessageLog> log;
  ASSERT_EQ(com::MakeObject(&log), S_OK);
  ASSERT_EQ(converter_->SetMessageLog(log.Get()), S_OK);
  com::ComPtr<surveycore::CancelTracker> tracker;
  ASSERT_EQ(com::MakeObject(&tracker), S_OK);
  com::ComPtr<IDataExchangeContainer> container;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container), S_OK);
  auto exporter = converter_.As<ISurveyDataExport>();
  ASSERT_TRUE(exporter);

  const std::string file = dir.File("out.sdr");
  EXPECT_EQ(exporter->Export("", container.Get(), tracker.Get()), E_INVALIDARG);
  EXPECT_EQ(exporter->Export(file, nullptr, tracker.Get()), E_INVALIDARG);
  EXPECT_EQ(exporter->Export(file, container.Get(), nullptr), E_INVALIDARG);
  // The three argument checks come before anything is logged: the log given above is still empty.
  EXPECT_TRUE(log->Entries().empty());

  // A folder stands where the file should go, so the output cannot be opened. The export answers
  // E_FAIL, and the cause is one entry of level 2 in the log.
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(exporter->Export(dir.File("folder"), container.Get(), tracker.Get()), E_FAIL);
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].text, "Access is denied.");
  EXPECT_EQ(log->Entries()[0].level, 2);

  // The file is made before the writer finds no output unit; its answer is the export's.
  EXPECT_EQ(exporter->Export(file, container.Get(), tracker.Get()), E_FAIL);
  // A failed export leaves its file behind; the test relies only on its existence, not on its
  // content.
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
