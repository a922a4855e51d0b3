// Marlix's registration: the category it announces to its hosts, and its removal.
#include <gtest/gtest.h>

#include <string>

#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/CategoryDescription.h"
#include "win/Registry.h"
#include "win/RegistryKey.h"

namespace {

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

  ASSERT_TRUE(marlix.Unregister());
  EXPECT_FALSE(CategoryKeyExists());
  EXPECT_EQ(survey::converters::testing::CategoryDescription(kSdrCategory), "<none>");
}

}  // namespace
