// CodePage: single-byte code pages against UTF-8.
#include "win/CodePage.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// Windows-1252 assigns no character to byte 0x81; it maps to U+0081 so that the bytes survive the
// round trip.
TEST(CodePageTest, windows_1252_round_trip) {
  const std::string bytes = "A\x80\x81\x9F\xDF\xFF";
  const std::string text = "A\xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\x9F\xC3\xBF";  // A € U+0081 Ÿ ß ÿ
  EXPECT_EQ(CodePageToUtf8(bytes, CP_WINDOWS_1252), text);
  EXPECT_EQ(Utf8ToCodePage(text, CP_WINDOWS_1252), bytes);
}

TEST(CodePageTest, missing_characters_and_other_pages) {
  // Each missing character gives one substitute, whatever its length: sequences of three, four and
  // two bytes become three question marks.
  EXPECT_EQ(Utf8ToCodePage("a\xE6\x97\xA5\xF0\x9D\x84\x9E\xC2\x80z", CP_WINDOWS_1252), "a???z")
      << "日, 𝄞 and U+0080 are not in Windows-1252";
  EXPECT_EQ(Utf8ToCodePage("\xE2\x82\xAC", CP_ISO_8859_1, '_'), "_");
  EXPECT_EQ(CodePageToUtf8("\x80", CP_ISO_8859_1), "\xC2\x80");
  EXPECT_EQ(CodePageToUtf8("\xC3\xA9", CP_UTF8), "\xC3\xA9");
  // An unsupported page gives no value, which keeps it apart from an empty text.
  EXPECT_EQ(CodePageToUtf8("x", 932), std::nullopt);
  EXPECT_FALSE(IsSupportedCodePage(932));
}

}  // namespace
}  // namespace win
