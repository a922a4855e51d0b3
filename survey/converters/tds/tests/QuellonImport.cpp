/*
 * Builds a complete import environment around each test and takes it down again. SetUp registers
 * the servers first, then creates the workspace, which the target survey needs, and a converter
 * wired to the log. Import writes a book to disk and runs the converter on it; Messages turns the
 * log into strings a test can compare. The recorded merger calls live outside the fixture, so they
 * are reset both before and after a test.
 */
#include "QuellonImport.h"

#include <fstream>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Workspaces.h"
#include "survey/converters/testing/ImportTarget.h"
#include "surveycore/FormatOrigin.h"

namespace survey::tds::testing {
void QuellonImportTest::SetUp() {
  ASSERT_TRUE(servers_.Registered());
  ASSERT_TRUE(servers_.RegisterAlso(CALCORA_PATH));
  calls_ = MergerCalls{};
  workspace_ = gdb::CreateWorkspace(dir_.File("survey.gdb"));
  target_ = NewTarget("Survey", Utm().Get());
  ASSERT_TRUE(target_);
  ASSERT_EQ(com::MakeObject(&log_), S_OK);
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
  ASSERT_EQ(com::MakeObject(&converter_), S_OK);
  ASSERT_EQ(converter_->SetMessageLog(log_.Get()), S_OK);
  com::ComPtr<ISurveyFormat> format;
  ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(format.As<IFormatOrigin>()->SetSpatialReference(Utm().Get()), S_OK);
}

void QuellonImportTest::TearDown() {
  // Revoked only if the test registered it. The injected failures are cleared in any case, as they
  // would otherwise reach the next test.
  if (recording_) converters::testing::RevokeRecordingMerger();
  calls_ = MergerCalls{};
  com::testing::ResetCreationFailures();
  com::testing::ClearFailures();
}

com::ComPtr<ISpatialReference> QuellonImportTest::Utm(bool feet) {
  return converters::testing::Utm32North(feet);
}

com::ComPtr<ISurvey> QuellonImportTest::NewTarget(const std::string& name,
                                                  ISpatialReference* reference) {
  return converters::testing::NewTargetSurvey(workspace_.Get(), name, reference);
}

void QuellonImportTest::RecordMerger() {
  converters::testing::RegisterRecordingMerger();
  recording_ = true;
}

HRESULT QuellonImportTest::Import(const std::string& content, ISurvey* target) {
  const std::string path = dir_.File("book.raw");
  // The stream is a temporary, so the file is closed before the converter opens it. Binary mode
  // keeps line ends such as "\r\n" exactly as the test wrote them.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  // A null `target` selects the default survey, so a test of a null target has to call the
  // converter directly.
  return converter_->Import(path, target ? target : target_.Get(), tracker_.Get(), VARIANT_TRUE);
}

std::vector<std::string> QuellonImportTest::Messages() const {
  std::vector<std::string> messages;
  for (const surveycore::MessageLog::Entry& entry : log_->Entries())
    messages.push_back(std::to_string(entry.level) + " " + entry.text);
  return messages;
}

}  // namespace survey::tds::testing
