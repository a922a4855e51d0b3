/*
 * Checks the fixed vocabularies offered in the designer's combo boxes and the conversions between
 * their labels and numeric codes. The fixture puts a resource service into the program-wide state
 * and then loads the effect value labels. Tests fill one shared combo box and read it back through
 * Listed, or call the conversions directly. Exact lists are compared, so a changed order fails as
 * surely as a missing entry.
 */
#include "grid/VexloUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"

namespace designer::VexloUtils {
namespace {

class VexloUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    com::ComPtr<Resource> service;
    ASSERT_EQ(S_OK, com::MakeObject(&service));
    Start::Program().g_oResource = service;
    // Runs after the service is set, and before any test fills a list or converts a label.
    LoadEffectValueLabels();
  }
  void TearDown() override {
    Start::Reset();
    ui::App().Reset();
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < combo.ListCount(); ++i) entries.push_back(combo.List(i));
    return entries;
  }

  // Declared before the combo box, which is constructed with it; members are initialised in
  // declaration order.
  ui::Form form{"frmVocabulary"};
  ui::ComboBox combo{form, "cmb", ui::vbComboDropDownList};
};

using Entries = std::vector<std::string>;

// Top entries end up reversed because each goes in above the one before: Solid, Dashed, Dotted
// reads Dotted, Dashed, Solid, and the remaining styles follow below. The empty entry ends up
// beneath the reversed ones. List names are matched with case, so "linestyle" yields no entries,
// or just the empty one if asked for.
TEST_F(VexloUtilsTest, lists_fill_top_entries_in_reverse_and_append_the_others) {
  struct Case {
    std::string list;
    bool addEmpty;
    Entries expected;
  };
  const Case cases[] = {
      {"TextAlignment",
       true,
       {"Half Right", "Half Center", "Half Left", "Bottom Right", "Bottom Center", "Bottom Left",
        "Top Right", "Top Center", "Top Left", ""}},
      {"LineStyle", false, {"Dotted", "Dashed", "Solid", "Dashed-Dotted", "Dash-Dot-Dot"}},
      {"FillStyle", false, {"Hatch", "Empty", "Solid"}},
      {"Symmetry",
       false,
       {"Symmetry Horizontal", "Symmetry Vertical", "Symmetry Centered", "No Symmetry"}},
      {"ElementGroup", false, {"True", "False"}},
      {"ActiveMode", false, {"True", "False"}},
      {"linestyle", false, {}},
      {"linestyle", true, {""}},
  };
  for (const Case& c : cases) {
    // Each round starts with a stale entry and a locked box, so a fill that failed to clear or
    // unlock it would show.
    combo.AddItem("left over");
    combo.SetLocked(true);
    FillEffectCombo(c.list, combo, c.addEmpty);
    EXPECT_EQ(c.expected, Listed()) << c.list;
    EXPECT_FALSE(combo.Locked()) << c.list;
  }
}

// Labels such as "Solid" occur in more than one list, and the first match decides the value.
// Values are shared as well: "True", "Solid" and "No Symmetry" all give 1, so a number cannot be
// turned back into a label without knowing its list.
TEST_F(VexloUtilsTest, labels_convert_to_the_first_match_in_conversion_order) {
  const std::pair<std::string, int32_t> cases[] = {
      {"Below", 2065},
      {"Above", 2066},
      {"No Symmetry", 1},
      {"Disabled", 0},
      {"Tile Cascade", 0},
      {"", 0},
      {"True", 1},
      {"Solid", 1},
      {"Dashed", 2},
      {"Half Right", 33},
      {"Hatch 135", 4},
      {"Filter Name", 2038},
      {"Property Value", 2037},
      {"Pattern Origin", 2048},
      {"Is Group", 1},
      {"Absolute", 2085},
      {"Handle And Highlight", 3},
      {"Undefined", 6},
      {"Double", 0},
      {"Continuous", 2071},
  };
  for (const auto& [label, value] : cases) EXPECT_EQ(value, LabelToEffectValue(label)) << label;
}

TEST_F(VexloUtilsTest, effect_names_list_25_or_the_reduced_13) {
  FillEffectNameCombo(combo, false);
  EXPECT_EQ(25, combo.ListCount());
  EXPECT_EQ("Fill Color", combo.List(0));
  EXPECT_EQ("YScaling", combo.List(24));
  // Filled again without clearing, so the exact comparison also proves that the 25 earlier names
  // are gone.
  FillEffectNameCombo(combo, true);
  EXPECT_EQ((Entries{"Fill Color", "Fill Style", "Hatch Style", "Line Color", "Line Style",
                     "Line Width", "Symbol Name", "Text Alignment", "Text Angle", "Text Color",
                     "Text Font", "Text Size", "Visibility"}),
            Listed());
}

// Unknown input gives "" or 0 instead of an error, and names are matched with case. Kind 0 is
// ambiguous: the known "Pattern Model" has it, and so does the unknown "Nothing".
TEST_F(VexloUtilsTest, effect_names_and_codes_convert_both_ways) {
  EXPECT_EQ("Pattern Model", EffectCodeToName(1030));
  EXPECT_EQ("", EffectCodeToName(1005));
  EXPECT_EQ("Frame Line Width", EffectCodeToName(1191));
  EXPECT_EQ(1021, EffectNameToCode("Symbol Name"));
  EXPECT_EQ(0, EffectNameToCode("symbol name"));
  EXPECT_EQ(2, GetEffectValueKind("Frame Line Width"));
  EXPECT_EQ(3, GetEffectValueKind("Symbol Name"));
  EXPECT_EQ(0, GetEffectValueKind("Pattern Model"));
  EXPECT_EQ(0, GetEffectValueKind("Nothing"));
}

TEST_F(VexloUtilsTest, field_types_have_labels_from_0_to_8) {
  EXPECT_EQ("SmallInt", FieldTypeName(0));
  EXPECT_EQ("Geometry", FieldTypeName(7));
  EXPECT_EQ("Blob", FieldTypeName(8));
  EXPECT_EQ("???", FieldTypeName(9));
  EXPECT_EQ("???", FieldTypeName(-1));
}

// Removal cuts the first six characters, the length of "ovraVx", without comparing them:
// "abcdefSelect" also becomes "Select". Call it only on prefixed names, since others lose their
// own beginning; texts of six characters or fewer become empty.
TEST_F(VexloUtilsTest, enumeration_prefixes) {
  FillMouseEventCombo(combo);
  EXPECT_EQ((Entries{"LeftClick", "RightClick", "LeftDblClick"}), Listed());
  EXPECT_EQ("ovraVxSelect", AddEnumPrefix("Select"));
  EXPECT_EQ("Select", RemoveEnumPrefix("ovraVxSelect"));
  EXPECT_EQ("Select", RemoveEnumPrefix("abcdefSelect"));
  EXPECT_EQ("", RemoveEnumPrefix("abc"));
  EXPECT_EQ("", RemoveEnumPrefix("ovraVx"));
}

}  // namespace
}  // namespace designer::VexloUtils
