/*
 * Checks the effect codes against tables typed by hand: which value lists a code serves, which
 * codes count as links, what label a stored number shows and which number a named code has. Labels
 * are compared as loaded text, so the fixture puts a resource service in place and loads the
 * labels before each test. The value lists are compared whole, with label, label id, number and
 * order, so a changed entry fails even if its text stays the same.
 */
#include "grid/GraphicParameterCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/VexloUtils.h"

namespace designer::VexloUtils {
namespace {

using Code = GraphicParameterCode;

class GraphicParameterCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com::ComPtr<Resource> service;
    ASSERT_EQ(S_OK, com::MakeObject(&service));
    // The service is put in place before the labels are loaded; keep this order.
    Start::Program().g_oResource = service;
    LoadEffectValueLabels();
  }
  // The service sits in program-wide state, so it is dropped after each test and does not reach
  // the next.
  void TearDown() override { Start::Reset(); }
};

struct Entry {
  std::string label;
  int32_t labelId;
  int32_t value;
  // Compares label, id and number together. Vectors of entries compare in order as well, so a
  // reordered list counts as different.
  bool operator==(const Entry&) const = default;
};
// Lets a failed check print an entry readably, for example "Solid (11159) = 1".
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.label << " (" << e.labelId << ") = " << e.value;
}

// Turns a served list into comparable entries, looking each label up by its id, so that a wrong
// text shows up as well as a wrong id.
std::vector<Entry> EntriesOf(const Vocabulary& list) {
  std::vector<Entry> entries;
  for (const VocabularyEntry& e : list.entries)
    entries.push_back({EffectLabel(e.labelId), e.labelId, e.value});
  return entries;
}

// The value lists and the codes they serve, typed from the code table of the designer's
// documentation.
struct ListCase {
  std::vector<Entry> entries;
  // The codes that must each serve this list. A code may stand under more than one list, as 1047
  // does.
  std::vector<int32_t> codes;
};
// A number has a meaning only together with its code: 3 is "Hatch" under 1007, "Dotted" under 1001
// and "String" under 1048.
const ListCase kLists[] = {
    {{{"Solid", 11159, 1}, {"Empty", 11015, 4}, {"Hatch", 11175, 3}}, {1007, 1189}},
    {{{"Top Left", 11150, 12},
      {"Top Center", 11151, 22},
      {"Top Right", 11152, 32},
      {"Bottom Left", 11153, 14},
      {"Bottom Center", 11154, 24},
      {"Bottom Right", 11155, 34},
      {"Half Left", 11156, 13},
      {"Half Center", 11157, 23},
      {"Half Right", 11158, 33}},
     {1015}},
    {{{"Solid", 11159, 1},
      {"Dashed", 11160, 2},
      {"Dotted", 11161, 3},
      {"Dashed-Dotted", 11162, 4},
      {"Dash-Dot-Dot", 11163, 5}},
     {1001, 1190}},
    {{{"Hatch Horizontal", 11164, 1},
      {"Hatch Vertical", 11165, 2},
      {"Hatch 45", 11166, 3},
      {"Hatch 135", 11167, 4}},
     {1008, 1192}},
    {{{"Symmetry Horizontal", 11168, 2039},
      {"Symmetry Vertical", 11169, 2040},
      {"Symmetry Centered", 11170, 2041},
      {"No Symmetry", 11171, 1}},
     {1019}},
    {{{"Visible", 11353, 1}, {"Invisible", 11354, 0}}, {1023, 1186, 1233}},
    {{{"Enabled", 11267, 1}, {"Disabled", 11260, 0}}, {1046, 1072, 1073, 1074, 1165}},
    {{{"Detectable", 11355, 1}, {"Undetectable", 11356, 0}}, {1022}},
    {{{"Selectable", 11351, 1}, {"Unselectable", 11352, 0}}, {1173}},
    {{{"Movable", 11361, 1}, {"Unmovable", 11362, 0}}, {1174}},
    {{{"Highlighted", 11363, 1}, {"Not Highlighted", 11364, 0}}, {1024}},
    {{{"Resizable", 11359, 1}, {"Unresizable", 11360, 0}}, {1175}},
    {{{"Slave", 11377, 1}, {"Not Slave", 11378, 0}}, {1086}},
    {{{"Continuous", 11379, 2071}, {"Discontinuous", 11380, 2070}}, {1080}},
    {{{"Above", 11266, 2066}, {"Below", 11265, 2065}}, {1054}},
    {{{"Disabled", 11260, 0}, {"Filter Name", 11261, 2038}, {"Property Value", 11262, 2037}},
     {1047}},
    {{{"Disabled", 11260, 0}, {"Property Value", 11262, 2037}}, {1047}},
    {{{"Oriented", 11413, 2072}, {"Not Oriented", 11414, 2073}}, {1033}},
    {{{"Relative Spacing", 11415, 2095},
      {"Segment Relative Spacing", 11416, 2067},
      {"Absolute Spacing", 11417, 2068},
      {"Segment Absolute Spacing", 11418, 2069},
      {"Pattern Width Spacing", 11421, 2096},
      {"Pattern Origin", 11419, 2048},
      {"Pattern Extremity", 11420, 2047}},
     {1087}},
    {{{"Relative", 11460, 2084}, {"Absolute", 11461, 2085}}, {2002, 2003}},
    {{{"Handle", 11484, 1}, {"Highlighting", 11485, 2}, {"Handle And Highlight", 11486, 3}},
     {1234}},
    {{{"Integer", 11479, 1}, {"Double", 11480, 2}, {"String", 11478, 3}}, {1048}},
};

TEST_F(GraphicParameterCodesTest, every_value_list_serves_its_codes) {
  for (const ListCase& list : kLists) {
    for (int32_t code : list.codes) {
      // A code can serve several lists, so one that matches completely is enough. Code 1047 is
      // looked up twice, once for its list of three entries and once for the one of two.
      bool found = false;
      for (const Vocabulary* served : CodeValueLists(static_cast<Code>(code)))
        found = found || EntriesOf(*served) == list.entries;
      EXPECT_TRUE(found) << code << " lacks the list starting " << list.entries.front();
    }
  }
  EXPECT_EQ(2u, CodeValueLists(Code::LabelDisplayMode).size());
  // A code without a fixed choice of values gives an empty result, not an error.
  EXPECT_TRUE(CodeValueLists(Code::LineColor).empty());
  EXPECT_TRUE(CodeValueLists(Code::PatternModel).empty());
}

TEST_F(GraphicParameterCodesTest, the_link_mark_holds_exactly_22_codes) {
  const std::vector<int32_t> links = {1000, 1001, 1002, 1006, 1007, 1008, 1009, 1010,
                                      1011, 1012, 1015, 1019, 1021, 1022, 1023, 1025,
                                      1127, 1173, 1174, 1175, 1185, 1233};
  int marked = 0;
  // The range takes in negative numbers, such as -1227, and many that are no code, so it finds
  // both a missing mark and one too many.
  for (int32_t code = -1300; code <= 2100; ++code) {
    bool isLink = IsLinkCode(static_cast<Code>(code));
    marked += isLink ? 1 : 0;
    EXPECT_EQ(std::find(links.begin(), links.end(), code) != links.end(), isLink) << code;
  }
  // Also guards the table above: a number typed twice there would leave fewer than 22 distinct
  // codes.
  EXPECT_EQ(22, marked);
  EXPECT_TRUE(IsLinkCode(Code::Priority));
  EXPECT_TRUE(IsLinkCode(Code::TextFont));
  // Named codes that must stay outside, among them the one with a negative number.
  for (Code code : {Code::Rotation, Code::Highlighting, Code::TextSeparator, Code::FrameVisibility,
                    Code::LabelAbsolutePosition})
    EXPECT_FALSE(IsLinkCode(code)) << CodeNumber(code);
}

TEST_F(GraphicParameterCodesTest, stored_numbers_show_their_label_under_a_code) {
  // A number that the code's lists do not hold gives an empty label: 1007 has 1, 3 and 4 but no 2,
  // and 1054 knows only 2065 and 2066, so 0 and 1 show nothing. Under 1047, 2038 stands in just
  // one of the two lists and must still be found. Code 1000 shows no label for 255.
  const struct {
    int32_t code;
    int32_t stored;
    std::string label;
  } cases[] = {
      {1019, 1, "No Symmetry"},
      {1054, 0, ""},
      {1054, 1, ""},
      {1054, 2066, "Above"},
      {1047, 2038, "Filter Name"},
      {1047, 0, "Disabled"},
      {1007, 2, ""},
      {1048, 2, "Double"},
      {1000, 255, ""},
      {2002, 2085, "Absolute"},
      {1087, 2047, "Pattern Extremity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.label, CodeValueLabel(static_cast<Code>(c.code), c.stored)) << c.code;
}

TEST_F(GraphicParameterCodesTest, codes_carry_their_numbers) {
  // The two label positions differ only in sign, so code that handles these numbers must not drop
  // it.
  EXPECT_EQ(-1227, CodeNumber(Code::LabelAbsolutePosition));
  EXPECT_EQ(1227, CodeNumber(Code::LabelRelativePosition));
  EXPECT_EQ(1013, CodeNumber(Code::TextPrecision));
  EXPECT_EQ(1030, CodeNumber(Code::PatternModel));
  EXPECT_EQ(2004, CodeNumber(Code::FolderPath));
  EXPECT_EQ(2005, CodeNumber(Code::BackupPath));
}

}  // namespace
}  // namespace designer::VexloUtils
