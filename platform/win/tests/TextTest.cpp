// Text: code point counts and cuts, case mapping and the ignore-case comparison.
#include "win/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace win {
namespace {

// Checks the UTF-8 text helpers on mixed one- to four-byte characters, malformed bytes and case
// pairs. Lengths and positions are in code points, and Mid and InStr count from 1, with 0 from
// InStr meaning not found. Malformed bytes pass through cutting and upper-casing unchanged, while
// EscapedText makes them visible. Comparison builds on the upper-case mapping, so the two must
// change together.
TEST(TextTest, counts_and_cuts_by_code_points) {
  const std::string text = "h\xC3\xA9\xE6\x97\xA5\xF0\x9D\x84\x9Ez";  // h é 日 𝄞 z
  EXPECT_EQ(CodePointCount(text), 5u);
  EXPECT_EQ(Left(text, 3), "h\xC3\xA9\xE6\x97\xA5");
  EXPECT_EQ(Left(text, 99), text);
  EXPECT_EQ(Right(text, 2), "\xF0\x9D\x84\x9Ez");
  EXPECT_EQ(Mid(text, 2, 2), "\xC3\xA9\xE6\x97\xA5");
  EXPECT_EQ(Mid(text, 4), "\xF0\x9D\x84\x9Ez");
  // Position 6 is just past the five characters and gives empty text, while position 0 is an
  // error.
  EXPECT_EQ(Mid(text, 6), "");
  EXPECT_THROW(Mid(text, 0), std::out_of_range);
  EXPECT_EQ(InStr(1, text, "z"), 5u);
  EXPECT_EQ(InStr(1, text, "\xE6\x97\xA5"), 3u);
  EXPECT_EQ(InStr(4, text, "\xC3\xA9"), 0u);
  EXPECT_EQ(InStr(2, text, ""), 2u);
  // Empty text is found at the start position itself, but not when that start lies well past the
  // end.
  EXPECT_EQ(InStr(7, text, ""), 0u);
  // The index here counts from 0: the three characters before it take 1 + 2 + 3 = 6 bytes.
  EXPECT_EQ(ByteOffsetOfCodePoint(text, 3), 6u);
}

TEST(TextTest, invalid_bytes_count_one_each_and_survive) {
  const std::string text = "a\xFF\xC3";  // a stray byte and a truncated sequence
  EXPECT_EQ(CodePointCount(text), 3u);
  EXPECT_EQ(Left(text, 2), "a\xFF");
  EXPECT_EQ(ToUpper(text), "A\xFF\xC3");
}

TEST(TextTest, escaped_text_is_valid_utf8_without_control_characters) {
  // Some literals are split because a hexadecimal escape takes in every hex digit that follows:
  // \xB0 directly before 00 would be read as one escape.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain\ttext", "plain\ttext"},
      {"h\xC3\xA9 \xE6\x97\xA5", "h\xC3\xA9 \xE6\x97\xA5"},
      {"AR0\xB0"
       "00'",
       "AR0\\xB0"
       "00'"},                                    // Latin-1
      {"\x02STX\x03\x7F", "\\x02STX\\x03\\x7F"},  // control characters
      {"cut \xC3", "cut \\xC3"},                  // a truncated sequence
      {"\xC2\x85", "\\xC2\\x85"},                 // a C1 control character, each byte
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedText(c.text), c.shown) << c.text;
}

TEST(TextTest, case_mapping_and_comparison) {
  EXPECT_EQ(ToUpper("stra\xC3\x9F"
                    "e \xC3\xA4\xC3\xB6\xC3\xBF"),
            "STRA\xC3\x9F"
            "E \xC3\x84\xC3\x96\xC5\xB8");  // ß has no single upper case
  EXPECT_EQ(ToLower("\xC3\x89T\xC3\x89 \xCE\xA3 \xD0\x96"), "\xC3\xA9t\xC3\xA9 \xCF\x83 \xD0\xB6");
  // In these pairs the upper-case letter is even for U+0100 but odd for U+0139 and U+017D, so one
  // parity rule cannot map them all.
  EXPECT_EQ(ToUpper("\xC4\x81\xC4\xBA\xC5\xBE"), "\xC4\x80\xC4\xB9\xC5\xBD");  // ā ĺ ž
  EXPECT_TRUE(EqualsNoCase("Software\\CORVANE", "software\\corvane"));
  // Both small sigmas have the same capital, so they match in upper case; lower-casing would keep
  // them apart.
  EXPECT_TRUE(EqualsNoCase("\xCF\x83\xCF\x82", "\xCE\xA3\xCE\xA3"));  // σς ΣΣ
  EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
  EXPECT_LT(CompareNoCase("alpha", "Beta"), 0);
  EXPECT_GT(CompareNoCase("Beta", "alpha"), 0);
  // The underscore is 0x5F, above A (0x41) but below a (0x61), so folding to lower case would
  // reverse this order.
  EXPECT_GT(CompareNoCase("_x", "a"), 0) << "compared as upper case, as the registry sorts";
  std::map<std::string, int, LessNoCase> names{{"Key", 1}};
  EXPECT_EQ(names.count("KEY"), 1u);
}

TEST(TextTest, utf16_round_trip) {
  const std::string text = "A\xC3\xA9\xF0\x9D\x84\x9E";
  // U+1D11E less 0x10000 is 0xD11E; its upper bits 0x34 give 0xD834 and its low ten bits 0x11E
  // give 0xDD1E.
  EXPECT_EQ(ToUtf16(text), (std::u16string{u'A', u'\u00E9', 0xD834, 0xDD1E}));
  EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  // An unpaired surrogate becomes U+FFFD, so such input does not survive a round trip; the
  // character after it is kept.
  EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx") << "a lone surrogate";
}

}  // namespace
}  // namespace win
