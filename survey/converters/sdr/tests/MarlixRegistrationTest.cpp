// Marlix's registration: the category it announces to its hosts, its classes, and their removal.
#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/CategoryDescription.h"
#include "survey/sdr/MarlixInterfaces.h"
#include "survey/types/SurveyFormat.h"
#include "win/Registry.h"
#include "win/RegistryKey.h"

namespace {

// The same identifier is written out in the key path below; the two must stay equal.
constexpr GUID kSdrCategory = com::GuidLiteral("{5F2F1179-A455-11D5-9954-00105A904F94}");

bool CategoryKeyExists() {
  return win::RegistryKeyExists(
      win::HKEY_LOCAL_MACHINE,
      "SOFTWARE\\Ovra\\Tallis\\RegisteredCategories\\{5F2F1179-A455-11D5-9954-00105A904F94}");
}

TEST(MarlixRegistration, registers_its_category_and_takes_it_away) {
  hosts::testing::ScopedServerRegistration marlix(MARLIX_PATH);
  ASSERT_TRUE(marlix.Registered());
  EXPECT_TRUE(CategoryKeyExists());
  EXPECT_EQ(survey::converters::testing::CategoryDescription(kSdrCategory),
            "Ovra Tallis DataExchange SDR Format");

  // The template is a class of the server; the format object is made by the converter only.
  com::ComPtr<ISDRFormatTemplate> made;
  ASSERT_EQ(com::CreateObject("ovraSurveyDX.SDRFormatTemplate.1", &made), S_OK);
  // The text and the -1 values below are there to be overwritten: an empty name at the end shows
  // that Name wrote it.
  com::Bstr name("not cleared");
  int32_t direction = -1, type = -1;
  EXPECT_EQ(made.As<ISurveyFormatTemplate>()->Name(&name), S_OK);
  EXPECT_EQ(made.As<ISurveyFormatTemplate>()->Kind(&direction), S_OK);
  EXPECT_EQ(made->FormatType(&type), S_OK);
  EXPECT_EQ(name.str(), "");
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(type, 1);
  // Released before the server is unregistered, so the test holds no object of it by then.
  made.Reset();
  com::ComPtr<IUnknown> format;
  // Any failure will do here; the test does not fix which error the class gives.
  EXPECT_NE(com::CreateObject("ovraSurveyDX.SDRSurveyFormat.1", &format), S_OK);

  // Unregistered by hand, so that the removal can be checked while the test still runs.
  ASSERT_TRUE(marlix.Unregister());
  EXPECT_FALSE(CategoryKeyExists());
  EXPECT_EQ(survey::converters::testing::CategoryDescription(kSdrCategory), "<none>");
}

}  // namespace
