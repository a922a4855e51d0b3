// The flag model panel's Save, committed as the user commits: the name renames the model unless
// a flag model has it in any case, every other row stores one effect, and the model is
// previewed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoFlagModelTest.h"
#include "com/FailureInjection.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;

struct FlagModelSaveCase {
  const char* tab;
  const char* label;
  Code code;
  // Empty: not set before the edit.
  com::Variant before;
  // Typed into the row's text box, or chosen in its list.
  bool typed;
  // Also the text the cell has to show afterwards, whatever form the stored value takes.
  const char* entered;
  // "(unset)": not set after it.
  com::Variant stored;
};

// Typed rows store their text unchecked, as "wide" for a width shows, and list rows store a
// number, "Dashed" as int32 2. An empty entry removes the effect in both kinds.
const FlagModelSaveCase kFlagModelSaveCases[] = {
    {"General", "Symbol Name", Code::SymbolName, {}, true, "Valve", "Valve"},
    {"General", "Symbol Name", Code::SymbolName, "Valve", true, "", "(unset)"},
    {"Effects", "Line Width", Code::LineWidth, "2", true, "", "(unset)"},
    {"Effects", "Line Width", Code::LineWidth, {}, true, "wide", "wide"},
    {"Effects", "Line Style", Code::LineStyle, int32_t{1}, false, "Dashed", int32_t{2}},
    {"Frame", "Frame Fill Style", Code::FrameFillStyle, int32_t{1}, false, "", "(unset)"},
    {"Others", "Priority", Code::Priority, {}, true, "3", "3"},
    {"All", "Shift Angle", Code::ShiftAngle, "10", true, "12", "12"},
};

class InfoFlagModelSaveTest : public InfoFlagModelTest {};

TEST_F(InfoFlagModelSaveTest, each_row_stores_its_effect_the_cell_takes_the_text_and_previews) {
  for (const FlagModelSaveCase& c : kFlagModelSaveCases) {
    SCOPED_TRACE(std::string(c.tab) + " / " + c.label + " <- '" + c.entered + "'");
    // The cases share flag1, so what an earlier one stored is removed first. Removing an effect
    // that is not set has to answer S_OK, as in the first case.
    ASSERT_EQ(S_OK, flag1->RemoveEffect(CodeNumber(c.code)));
    // An empty variant means there is nothing to store, so SetEffect is skipped and the effect
    // stays unset.
    if (!c.before.IsEmpty()) SetEffect(c.code, c.before);
    Show(flag1);
    SelectTab(c.tab);
    // Comes after SelectTab, because selecting a tab previews the model as well; the preview
    // checked below then comes from the commit.
    ASSERT_NO_FATAL_FAILURE(ClearPreview());
    if (c.typed) {
      ASSERT_NO_FATAL_FAILURE(TypeInto(c.label, c.entered));
    } else {
      ASSERT_NO_FATAL_FAILURE(Choose(c.label, c.entered));
    }
    EXPECT_EQ(Effect(c.code), c.stored);
    EXPECT_EQ(ValueOf(c.label), c.entered);
    EXPECT_EQ(Preview(), "FlagModel Flag1");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  }
}

TEST_F(InfoFlagModelSaveTest,
       the_font_stores_its_index_the_empty_one_removes_it_for_the_project_font) {
  LONG courier = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &courier));
  // Gives the project a font of its own, so that FontNumber has something to fall back to once the
  // model's font is removed: first courier, then 1.
  ASSERT_EQ(S_OK, project->SetParameter(CodeNumber(Code::TextFont), int16_t{1}));
  Show(flag1);
  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Choose("Text Font", "Courier New"));
  EXPECT_EQ(Effect(Code::TextFont), com::Variant(static_cast<int16_t>(courier)));
  EXPECT_EQ(panel->FontNumber(), courier);

  ASSERT_NO_FATAL_FAILURE(Choose("Text Font", ""));
  EXPECT_EQ(Effect(Code::TextFont), com::Variant("(unset)"));
  EXPECT_EQ(ValueOf("Text Font"), "");
  EXPECT_EQ(panel->FontNumber(), 1);
  EXPECT_EQ(panel->SymbolName(), "");
}

TEST_F(InfoFlagModelSaveTest, clearing_an_unset_text_row_removes_it_without_a_failure) {
  Show(flag1);
  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Enter("Line Width"));
  ASSERT_NO_FATAL_FAILURE(ClearPreview());
  host->m_infTxtBox.SetText("");
  // Save is called directly, so the empty text is committed although the row was empty before.
  // Removing an effect that was never set must not bring up a box.
  panel->Save();
  EXPECT_EQ(Effect(Code::LineWidth), com::Variant("(unset)"));
  EXPECT_EQ(Preview(), "FlagModel Flag1");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(InfoFlagModelSaveTest, a_name_a_flag_model_has_in_any_case_is_refused_naming_it) {
  struct {
    const char* typed;
    // The box names the model as it is spelled in the project, not as typed. "FLAG1" is refused
    // although it differs from the edited model's own name only in case.
    const char* box;
  } const cases[] = {{"FLAG1", "Try again: 'Flag1' already exists"},
                     {"flag2", "Try again: 'Flag2' already exists"}};
  Show(flag1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared for each case, so that the comparison sees only the box of this one.
    ui::Records().messageBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(ClearPreview());
    ASSERT_NO_FATAL_FAILURE(TypeInto("Name", c.typed));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(Flag1Name(), "Flag1");
    EXPECT_EQ(ValueOf("Name"), "Flag1");
    // A name already taken still ends in a new preview, unlike a failed write, which skips it.
    EXPECT_EQ(Preview(), "FlagModel Flag1");
  }
  EXPECT_TRUE(host->refreshes.empty());
}

TEST_F(InfoFlagModelSaveTest, another_name_renames_writes_the_cell_and_refreshes_the_host) {
  Show(flag1);
  ASSERT_NO_FATAL_FAILURE(TypeInto("Name", "Valve"));
  EXPECT_EQ(Flag1Name(), "Valve");
  EXPECT_EQ(ValueOf("Name"), "Valve");
  // The host is refreshed with the new name, so the rename has to be done before the refresh; the
  // same holds for the preview.
  EXPECT_EQ(host->refreshes, std::vector<std::string>{"Valve"});
  EXPECT_EQ(Preview(), "FlagModel Valve");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(InfoFlagModelSaveTest, a_refused_name_or_value_keeps_the_cell_and_skips_the_preview) {
  SetEffect(Code::LineWidth, "2");
  Show(flag1);
  ASSERT_NO_FATAL_FAILURE(ClearPreview());
  // An empty name is not caught as a duplicate but fails as an update, which gives the first of
  // the two boxes counted below.
  ASSERT_NO_FATAL_FAILURE(TypeInto("Name", ""));
  EXPECT_EQ(Flag1Name(), "Flag1");
  EXPECT_EQ(ValueOf("Name"), "Flag1");

  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(ClearPreview());
  // Armed only after the "2" was stored and the tab opened, so it is the write of "3" that fails.
  com::Failures().Arm("IVxFlagModel.SetEffect", E_FAIL, 1, 1, "Not a width");
  ASSERT_NO_FATAL_FAILURE(TypeInto("Line Width", "3"));
  EXPECT_EQ(Effect(Code::LineWidth), com::Variant("2"));
  EXPECT_EQ(ValueOf("Line Width"), "2");
  // "Other" is what ClearPreview showed, so Save stopped before previewing the model.
  EXPECT_EQ(Preview(), "FlagModel Other");
  EXPECT_TRUE(host->refreshes.empty());

  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  // rfind with position 0 can match only at the start, so a result of 0 means that the box begins
  // with this title.
  for (const std::string& box : boxes)
    EXPECT_EQ(box.rfind("Unable to update (InfoFlagModel.Save): ", 0), 0u) << box;
  // The text of the failed call has to reach the user, not just the title.
  EXPECT_NE(boxes[1].find("Not a width"), std::string::npos) << boxes[1];
}

}  // namespace
}  // namespace designer::testing
