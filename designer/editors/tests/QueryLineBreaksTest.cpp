/*
 * Runs FoldLineBreaks over a table of texts, expecting a carriage return, together with a line
 * feed right after it, to become one space and a lone line feed to stay.
 */
#include "editors/QueryLineBreaks.h"

#include <gtest/gtest.h>

#include <string>

namespace designer {
namespace {

struct FoldCase {
  std::string text;
  std::string folded;
};

class FoldLineBreaksTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldLineBreaksTest, GivesTheTextOnOneLine) {
  const std::string text = GetParam().text;
  EXPECT_EQ(FoldLineBreaks(text), GetParam().folded);
  // The caller's string must keep its line breaks, so folding in place would fail here.
  EXPECT_EQ(text, GetParam().text);
}

// Runs of breaks are not merged: in "\r\r\n" the first CR gives one space and the CR LF pair
// another.
INSTANTIATE_TEST_SUITE_P(Cases, FoldLineBreaksTest,
                         ::testing::Values(FoldCase{"SELECT *\r\nFROM Roads",
                                                    "SELECT * FROM Roads"},
                                           FoldCase{"SELECT *\r", "SELECT * "},
                                           FoldCase{"SELECT *\nFROM Roads", "SELECT *\nFROM Roads"},
                                           FoldCase{"a\r\n\r\nb", "a  b"},
                                           // A lone CR keeps the next character.
                                           FoldCase{"a\rFROM", "a FROM"}, FoldCase{"\r\r\n", "  "},
                                           FoldCase{"", ""}, FoldCase{"SELECT 1", "SELECT 1"}));

}  // namespace
}  // namespace designer
