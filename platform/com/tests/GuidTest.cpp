#include <gtest/gtest.h>

#include "com/Guid.h"

namespace {

TEST(Guid, parses_without_regard_to_case_and_writes_upper_case) {
  auto g = com::ParseGuid("{4a743542-27d5-4847-a177-ea86bff796ed}");
  ASSERT_TRUE(g);
  EXPECT_EQ(com::GuidToString(*g), "{4A743542-27D5-4847-A177-EA86BFF796ED}");
  EXPECT_EQ(*g, com::GuidLiteral("{4A743542-27D5-4847-A177-EA86BFF796ED}"));
  EXPECT_EQ(g->Data1, 0x4A743542u);
  EXPECT_EQ(g->Data4[7], 0xED);
}

constexpr GUID kGuidTextSample = com::GuidLiteral("{4A743542-27D5-4847-A177-EA86BFF796ED}");

TEST(Guid, compile_time_text_is_the_registry_text) {
  static_assert(com::kGuidText<kGuidTextSample>.text[0] == '{');
  EXPECT_STREQ(com::kGuidText<kGuidTextSample>.text, "{4A743542-27D5-4847-A177-EA86BFF796ED}");
  EXPECT_STREQ(com::kGuidText<GUID_NULL>.text, "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, malformed_text_fails) {
  const char* bad[] = {
      "",
      "4A743542-27D5-4847-A177-EA86BFF796ED",     // no braces
      "{4A743542-27D5-4847-A177-EA86BFF796E}",    // short
      "{4A743542-27D5-4847-A177-EA86BFF796EDD}",  // long
      "{4A743542-27D5-4847-A177EEA86BFF796ED}",   // missing dash
      "{4A743542-27D5-4847-A17G-EA86BFF796ED}",   // not hex
      "{4A74354-227D5-4847-A177-EA86BFF796ED}",   // dash out of place
  };
  for (const char* text : bad) EXPECT_FALSE(com::ParseGuid(text)) << text;
}

TEST(Guid, null_guid_text) {
  EXPECT_EQ(com::GuidToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

}  // namespace
