/*
 * Runs a table of captions through GetMnemonicChar and expects the mnemonic in upper case, or 0
 * where the caption has none.
 */
#include "survey/common/CaptionMnemonic.h"

#include <gtest/gtest.h>

namespace {

TEST(GetMnemonicChar, takes_the_character_after_an_odd_first_run_of_ampersands) {
  struct Case {
    com::Bstr caption;
    uint16_t mnemonic;
  };
  // The UTF-8 bytes c3 a4 are U+00E4, so the expected capital is U+00C4.
  const Case cases[] = {
      {"&File", u'F'},           {"Save &as", u'A'}, {"&&File", 0},       {"&&&x", u'X'},
      {"Fish && Chips", 0},      {"Exit&", 0},       {"&&File &Open", 0},  // only the first run
                                                                           // counts
      {"&\xc3\xa4rger", 0x00C4}, {"No mnemonic", 0}, {com::Bstr(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.str());
    EXPECT_EQ(survey::GetMnemonicChar(c.caption), c.mnemonic);
  }
}

}  // namespace
