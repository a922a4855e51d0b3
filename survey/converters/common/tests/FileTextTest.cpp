// A field book's texts as UTF-8: the book's own bytes where they already are, else converted
// from the ANSI code page of the system's locale.
#include <gtest/gtest.h>

#include <string>

#include "survey/converters/FileText.h"
#include "win/Locale.h"
#include "win/testing/ScopedServices.h"

namespace {

using survey::converters::FileTextAsUtf8;

TEST(FileText, utf8_and_ascii_texts_are_the_books_own_bytes_others_are_converted) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
    const char* expected;
    // True where the result must lie in the caller's buffer, false where it must be a view of the
    // input itself.
    bool converted;
  };
  // The last case needs GetACP() to give code page 1252: FC becomes two bytes and 80 three, so 8
  // bytes grow to 11.
  const Case cases[] = {
      {"UTF-8 book", "M\xC3\xBCller", true, "M\xC3\xBCller", false},
      {"ASCII", "P 17", false, "P 17", false},
      {"Windows-1252", "M\xFCller \x80", false, "M\xC3\xBCller \xE2\x82\xAC", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string converted;
    const auto text = FileTextAsUtf8(c.text, c.utf8, win::GetACP(), converted);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.expected);
    // Equal text would not show a needless copy, so the addresses are compared.
    EXPECT_EQ(text->data(), c.converted ? converted.data() : c.text.data());
  }
}

TEST(FileText, one_byte_beyond_ascii_anywhere_in_a_text_of_any_length_is_converted) {
  // Lengths to 20 put the odd byte at every offset within and past 8- and 16-byte blocks.
  for (size_t length = 1; length <= 20; ++length) {
    const std::string ascii(length, 'P');
    std::string converted;
    EXPECT_EQ(FileTextAsUtf8(ascii, false, win::GetACP(), converted)->data(), ascii.data());
    for (size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(::testing::Message() << length << " bytes, at " << at);
      std::string text = ascii;
      text[at] = '\xFC';
      const auto made = FileTextAsUtf8(text, false, win::GetACP(), converted);
      ASSERT_TRUE(made);
      // FC alone grows, to C3 BC: a text of 20 bytes gives 21.
      EXPECT_EQ(made->size(), length + 1);
      EXPECT_EQ(made->data(), converted.data());
    }
  }
}

TEST(FileText, no_text_of_a_book_in_a_code_page_without_conversion) {
  win::testing::ScopedServices services;
  // Must be set before the GetACP() calls below.
  win::GetServices().systemLocale = 0x0411;  // Japanese: code page 932
  std::string converted;
  // Even plain ASCII is refused here; the UTF-8 flag alone makes the same text pass.
  EXPECT_FALSE(FileTextAsUtf8("P 17", false, win::GetACP(), converted));
  EXPECT_EQ(FileTextAsUtf8("P 17", true, win::GetACP(), converted), "P 17");
}

}  // namespace
