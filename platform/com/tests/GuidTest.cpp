/*
 * Tests reading, writing and comparing GUIDs. ParseGuid reads the braced text at run time and
 * gives an empty result for malformed input, GuidLiteral does the same job in constant
 * expressions, and GuidToString and kGuidText produce upper-case text. Some checks are
 * static_asserts, so a break there stops the build.
 */
#include <gtest/gtest.h>

#include "com/Guid.h"

namespace {

TEST(Guid, parses_without_regard_to_case_and_writes_upper_case) {
  auto g = com::ParseGuid("{4a743542-27d5-4847-a177-ea86bff796ed}");
  ASSERT_TRUE(g);
  EXPECT_EQ(com::GuidToString(*g), "{4A743542-27D5-4847-A177-EA86BFF796ED}");
  EXPECT_EQ(*g, com::GuidLiteral("{4A743542-27D5-4847-A177-EA86BFF796ED}"));
  EXPECT_EQ(g->Data1, 0x4A743542u);
  // Data4 keeps its bytes in the order of the text, so the last two digits, ED, are byte 7.
  EXPECT_EQ(g->Data4[7], 0xED);
}

// kGuidText takes the GUID as a template argument, so the value has to be a constant expression.
constexpr GUID kGuidTextSample = com::GuidLiteral("{4A743542-27D5-4847-A177-EA86BFF796ED}");

TEST(Guid, compile_time_text_is_the_registry_text) {
  static_assert(com::kGuidText<kGuidTextSample>.text[0] == '{');
  EXPECT_STREQ(com::kGuidText<kGuidTextSample>.text, "{4A743542-27D5-4847-A177-EA86BFF796ED}");
  EXPECT_STREQ(com::kGuidText<GUID_NULL>.text, "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, identifiers_differing_in_any_field_are_told_apart) {
  constexpr GUID kBase = com::GuidLiteral("{4A743542-27D5-4847-A177-EA86BFF796ED}");
  static_assert(kBase == com::GuidLiteral("{4a743542-27d5-4847-a177-ea86bff796ed}"));
  static_assert(!(kBase == GUID_NULL));
  // Each text differs from kBase in one digit of one field, so a comparison that skipped that
  // field would take the two for equal.
  const char* others[] = {
      "{4A743543-27D5-4847-A177-EA86BFF796ED}",  // Data1
      "{4A743542-27D6-4847-A177-EA86BFF796ED}",  // Data2
      "{4A743542-27D5-4848-A177-EA86BFF796ED}",  // Data3
      "{4A743542-27D5-4847-A077-EA86BFF796ED}",  // first byte of Data4
      "{4A743542-27D5-4847-A177-EA86BFF796EC}",  // last byte of Data4
  };
  for (const char* text : others) {
    const GUID other = *com::ParseGuid(text);
    EXPECT_FALSE(other == kBase) << text;
    EXPECT_TRUE(other != kBase) << text;
    // This asks only that unequal values are ordered; which one comes first is left open.
    EXPECT_TRUE(other < kBase || kBase < other) << text;
  }
  EXPECT_EQ(*com::ParseGuid("{4A743542-27D5-4847-A177-EA86BFF796ED}"), kBase);
}

TEST(Guid, malformed_text_fails) {
  // The last three have the full 38 characters, so a check of the length alone would let them
  // through. In the first of them an E stands where the dash belongs; in the last the first dash
  // comes one digit early.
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
