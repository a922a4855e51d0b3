// The project panel's Save, committed as the user commits: an empty text keeps a parameter
// (the default symbols excepted) and removes a highlight effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoProjectTest.h"
#include "schematic/UserInterfaces.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;

// One committed edit on a given tab. `highlight` tells whether the value lives among the highlight
// effects or the project parameters, and so decides where it is prepared and where it is read
// back.
struct ProjectSaveCase {
  const char* tab;
  const char* label;
  Code code;
  bool highlight;
  // Empty: not set before the edit.
  com::Variant before;
  // Typed into the row's text box, or chosen in its list.
  bool typed;
  const char* entered;
  // "(unset)": not set after it.
  com::Variant stored;
  // Null: the cell keeps what it showed before the edit.
  const char* cell;
};

// An empty entry has three outcomes here. Fit Margin, Line Style and Line Width keep their
// parameter, Default Node Symbol stores "", and a highlight effect is removed. Selection Style has
// `highlight` false even on the Highlighting tab, because its row edits the project parameter
// there as well.
const ProjectSaveCase kProjectSaveCases[] = {
    {"General", "Fit Margin", Code::FitMargin, false, "5", true, "", "5", nullptr},
    {"General", "Fit Margin", Code::FitMargin, false, "5", true, "7", "7", "7"},
    {"General", "Default Node Symbol", Code::DefaultNodeSymbol, false, "Pump", true, "", "", ""},
    {"General",
     "Default Flag Symbol",
     Code::DefaultFlagSymbol,
     false,
     {},
     true,
     "Valve",
     "Valve",
     "Valve"},
    {"Effects", "Line Style", Code::LineStyle, false, int32_t{1}, false, "Dashed", int32_t{2},
     "Dashed"},
    {"Effects", "Line Style", Code::LineStyle, false, int32_t{1}, false, "", int32_t{1}, nullptr},
    {"Effects", "Line Width", Code::LineWidth, false, "1", true, "", "1", nullptr},
    {"All", "Selection Style", Code::SelectionStyle, false, int32_t{1}, false, "Highlighting",
     int32_t{2}, "Highlighting"},
    {"Highlighting", "Frame Visibility", Code::FrameVisibility, true, int32_t{0}, false, "",
     "(unset)", ""},
    {"Highlighting",
     "Frame Visibility",
     Code::FrameVisibility,
     true,
     {},
     false,
     "Visible",
     int32_t{1},
     "Visible"},
    {"Highlighting", "Line Width", Code::LineWidth, true, "3", true, "", "(unset)", ""},
    {"Highlighting", "Line Width", Code::LineWidth, true, "3", true, "4", "4", "4"},
    {"Highlighting", "Selection Style", Code::SelectionStyle, false, int32_t{3}, false,
     "Highlighting", int32_t{2}, "Highlighting"},
};

using InfoProjectSaveTest = InfoProjectTest;

TEST_F(InfoProjectSaveTest, each_row_stores_by_its_kind_and_its_tab) {
  for (const ProjectSaveCase& c : kProjectSaveCases) {
    SCOPED_TRACE(std::string(c.tab) + " / " + c.label + " <- '" + c.entered + "'");
    // Starts each case on a new project, so that parameters stored by an earlier case do not carry
    // over.
    ASSERT_EQ(S_OK, edit->NewProject());
    if (c.highlight) {
      // Removed explicitly, so that an empty `before` means unset whatever highlight effects a new
      // project may hold.
      ASSERT_EQ(S_OK, project->RemoveHighlightEffect(CodeNumber(c.code)));
      if (!c.before.IsEmpty()) SetHighlight(c.code, c.before);
    } else if (!c.before.IsEmpty()) {
      SetParameter(c.code, c.before);
    }
    Show();
    SelectTab(c.tab);
    // Read before the edit, for the cases with a null `cell`: there the refused empty text has to
    // give way to what the cell showed, such as "5" for Fit Margin.
    const std::string shown = ValueOf(c.label);
    if (c.typed) {
      ASSERT_NO_FATAL_FAILURE(TypeInto(c.label, c.entered));
    } else {
      ASSERT_NO_FATAL_FAILURE(Choose(c.label, c.entered));
    }
    // Both readers return "(unset)" for a missing value, so a removed highlight effect and a
    // stored one are checked by the same comparison.
    EXPECT_EQ(c.highlight ? Highlight(c.code) : Parameter(c.code), c.stored);
    EXPECT_EQ(ValueOf(c.label), c.cell ? std::string(c.cell) : shown);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  }
}

TEST_F(InfoProjectSaveTest, the_text_font_stores_its_index_and_the_empty_entry_is_refused) {
  LONG courier = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &courier));
  Show();
  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Choose("Text Font", "Courier New"));
  EXPECT_EQ(Parameter(Code::TextFont), com::Variant(static_cast<int16_t>(courier)));
  EXPECT_EQ(ValueOf("Text Font"), "Courier New");
  EXPECT_EQ(panel->FontNumber(), courier);

  // The empty entry is looked up as a font name and not found, so the index and the cell stay and
  // a message appears. In the table's Line Style case an empty choice is dropped without any
  // message.
  ASSERT_NO_FATAL_FAILURE(Choose("Text Font", ""));
  EXPECT_EQ(Parameter(Code::TextFont), com::Variant(static_cast<int16_t>(courier)));
  EXPECT_EQ(ValueOf("Text Font"), "Courier New");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to update (InfoProject.Save): The font "
                                                 "list holds no font named ''."});
}

TEST_F(InfoProjectSaveTest, a_refused_value_shows_its_description_and_the_cell_keeps_its_text) {
  SetParameter(Code::FitMargin, "5");
  Show();
  // Arranged after the "5" is stored, because SetParameter goes through the same call and would
  // otherwise meet the failure itself.
  com::testing::FailCall("IVxProject.SetParameter", E_FAIL, 1, 1, "Not a margin");
  ASSERT_NO_FATAL_FAILURE(TypeInto("Fit Margin", "wide"));
  EXPECT_EQ(Parameter(Code::FitMargin), com::Variant("5"));
  EXPECT_EQ(ValueOf("Fit Margin"), "5");
  // The description given with the failure must reach the user behind the panel's own prefix.
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"Unable to update (InfoProject.Save): Not a margin"});
}

TEST_F(InfoProjectSaveTest, the_symbol_interface_names_no_symbol_and_gives_the_text_font) {
  // FontNumber must return the stored index itself. No font is added for 3 in this test, so the
  // number does not depend on an entry made here.
  SetParameter(Code::TextFont, int16_t{3});
  Show();
  EXPECT_EQ(panel->SymbolName(), "");
  EXPECT_EQ(panel->FontNumber(), 3);
}

TEST_F(InfoProjectSaveTest, a_row_the_policy_refuses_gets_no_editor) {
  Show();
  // The policy is changed after Show, and the same row is asked twice. The answer turns from null
  // to the text box, so SetEdtControl has to consult the policy at each call and not remember it
  // from the layout.
  vxo->editable = false;
  const int32_t row = host->CtrlManager()->GetRow("Fit Margin");
  EXPECT_EQ(panel->SetEdtControl(row), nullptr);
  vxo->editable = true;
  EXPECT_EQ(panel->SetEdtControl(row), &host->m_infTxtBox);
}

}  // namespace
}  // namespace designer::testing
