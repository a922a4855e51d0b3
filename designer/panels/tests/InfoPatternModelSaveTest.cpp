// The pattern model panel's Save, committed as the user commits: the name renames the model,
// every other row stores one effect, and the model is previewed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPatternModelTest.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;

// One committed edit and what must follow from it: the effect put on the model first, the text
// typed or chosen, and the effect read back. The single test that walks the table uses `typed` to
// pick TypeInto or Choose.
struct PatternModelSaveCase {
  const char* tab;
  const char* label;
  Code code;
  // Empty: not set before the edit.
  com::Variant before;
  // Typed into the row's text box, or chosen in its list.
  bool typed;
  const char* entered;
  // "(unset)": not set after it.
  com::Variant stored;
};

// The table sets two treatments of an empty text side by side: Symbol Name stores it as the value
// "", while Line Width and Draw Mode lose the effect. Typed text is stored as it stands, so Line
// Width takes even "wide"; a list row stores the number behind the chosen entry, so "Dashed"
// becomes 2 and "Continuous" becomes 2071.
const PatternModelSaveCase kPatternModelSaveCases[] = {
    {"General", "Symbol Name", Code::SymbolName, "Arrow", true, "", ""},
    {"General", "Symbol Name", Code::SymbolName, {}, true, "Arrow", "Arrow"},
    {"Effects", "Line Width", Code::LineWidth, "2", true, "", "(unset)"},
    {"Effects", "Line Width", Code::LineWidth, "2", true, "wide", "wide"},
    {"Effects", "Line Style", Code::LineStyle, int32_t{1}, false, "Dashed", int32_t{2}},
    {"Others", "Draw Mode", Code::DrawMode, int32_t{2070}, false, "", "(unset)"},
    {"Others", "Draw Mode", Code::DrawMode, {}, false, "Continuous", int32_t{2071}},
    {"All", "Spacing", Code::Spacing, "10", true, "12", "12"},
};

class InfoPatternModelSaveTest : public InfoPatternModelTest {
 protected:
  // Commits the name row's text box holding `name`, as the grid's commit calls Save.
  void SaveName(const std::string& name) {
    // A fatal assertion inside Enter returns from Enter alone. The wrapper makes SaveName stop
    // too, so Save never runs with the text box on the wrong row.
    ASSERT_NO_FATAL_FAILURE(Enter("Name"));
    host->m_infTxtBox.SetText(name);
    // Save is called directly, so it runs even when the text equals the name the cell already
    // shows, which the unchanged-name test depends on.
    panel->Save();
  }
};

TEST_F(InfoPatternModelSaveTest, each_row_stores_its_effect_and_the_cell_takes_the_text) {
  for (const PatternModelSaveCase& c : kPatternModelSaveCases) {
    SCOPED_TRACE(std::string(c.tab) + " / " + c.label + " <- '" + c.entered + "'");
    // The cases share one model, so what an earlier case stored has to go first. Without this the
    // second Symbol Name case, which expects to start unset, would start with the "" of the first.
    ASSERT_EQ(S_OK, symbolPattern->RemoveEffect(CodeNumber(c.code)));
    if (!c.before.IsEmpty()) SetEffect(symbolPattern.Get(), c.code, c.before);
    Show(symbolPattern);
    SelectTab(c.tab);
    // Moves the preview away after Show and SelectTab have run. The "PatternModel Arrows" expected
    // below can then come from nothing but the commit.
    ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowPatternModel("Other"));
    if (c.typed) {
      ASSERT_NO_FATAL_FAILURE(TypeInto(c.label, c.entered));
    } else {
      ASSERT_NO_FATAL_FAILURE(Choose(c.label, c.entered));
    }
    EXPECT_EQ(Effect(symbolPattern.Get(), c.code), c.stored);
    // The cell must repeat the entered text, not the stored value: after "Dashed" the model holds
    // 2 and the cell still reads "Dashed".
    EXPECT_EQ(ValueOf(c.label), c.entered);
    EXPECT_EQ(Preview(), "PatternModel Arrows");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  }
}

// Pattern Text behaves as Symbol Name does: the empty text is a value of its own. Had Save removed
// the effect, Effect would return "(unset)" and the comparison would fail.
TEST_F(InfoPatternModelSaveTest, an_empty_pattern_text_is_stored_empty) {
  SetEffect(textPattern.Get(), Code::PatternText, "km");
  Show(textPattern);
  ASSERT_NO_FATAL_FAILURE(TypeInto("Pattern Text", ""));
  EXPECT_EQ(Effect(textPattern.Get(), Code::PatternText), com::Variant(""));
  EXPECT_EQ(ValueOf("Pattern Text"), "");
}

TEST_F(InfoPatternModelSaveTest, the_empty_font_removes_it_and_the_project_font_serves) {
  LONG courier = 0;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->AddFont("Courier New", &courier));
  // Gives the project its own font number, 1, which FontNumber must fall back to once the model
  // has no Text Font effect.
  ASSERT_EQ(S_OK, project->SetParameter(CodeNumber(Code::TextFont), int16_t{1}));
  Show(symbolPattern);
  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Choose("Text Font", "Courier New"));
  // The effect holds the font's index as a 16-bit integer, not its name, hence the cast of the
  // LONG that AddFont returned.
  EXPECT_EQ(Effect(symbolPattern.Get(), Code::TextFont),
            com::Variant(static_cast<int16_t>(courier)));
  EXPECT_EQ(panel->FontNumber(), courier);

  ASSERT_NO_FATAL_FAILURE(Choose("Text Font", ""));
  EXPECT_EQ(Effect(symbolPattern.Get(), Code::TextFont), com::Variant("(unset)"));
  EXPECT_EQ(ValueOf("Text Font"), "");
  // With the effect gone the panel answers with the project's 1, although the Text Font cell is
  // empty. The cell shows the model's own effect; FontNumber gives the font in force.
  EXPECT_EQ(panel->FontNumber(), 1);
  EXPECT_EQ(panel->SymbolName(), "");
}

TEST_F(InfoPatternModelSaveTest, the_unchanged_name_neither_renames_nor_refreshes_but_previews) {
  Show(symbolPattern);
  // Without this step the preview could already show "Arrows" from before the commit, and the last
  // check would prove nothing.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowPatternModel("Other"));
  ASSERT_NO_FATAL_FAILURE(SaveName("Arrows"));
  EXPECT_EQ(NameOf(symbolPattern.Get()), "Arrows");
  EXPECT_TRUE(host->refreshes.empty());
  EXPECT_EQ(Preview(), "PatternModel Arrows");
}

// One commit has to reach four places: the model's name, the Name cell, the host's refresh list
// and the preview. The refresh carries the new name, and it happens once.
TEST_F(InfoPatternModelSaveTest, another_name_renames_the_model_and_refreshes_the_host) {
  Show(symbolPattern);
  ASSERT_NO_FATAL_FAILURE(TypeInto("Name", "Valves"));
  EXPECT_EQ(NameOf(symbolPattern.Get()), "Valves");
  EXPECT_EQ(ValueOf("Name"), "Valves");
  EXPECT_EQ(host->refreshes, std::vector<std::string>{"Valves"});
  EXPECT_EQ(Preview(), "PatternModel Valves");
}

TEST_F(InfoPatternModelSaveTest, an_empty_or_taken_name_is_refused_and_the_name_stays) {
  com::ComPtr<IVxPatternModel> other;
  // The second model exists to make its name taken. The test then enters "p2" against "P2", so a
  // name that differs in case alone must be refused as well.
  ASSERT_EQ(S_OK, edit->CreatePatternModel("P2", 1021, "", other.ReleaseAndGetAddressOf()));
  Show(symbolPattern);
  for (const char* name : {"", "p2"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(TypeInto("Name", name));
    EXPECT_EQ(NameOf(symbolPattern.Get()), "Arrows");
    // After a refusal the cell goes back to the model's name instead of keeping the rejected text.
    EXPECT_EQ(ValueOf("Name"), "Arrows");
  }
  EXPECT_TRUE(host->refreshes.empty());
  // The boxes are collected over both passes of the loop, so two are expected, one for each
  // refused name.
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  // Called with position 0, rfind can match at the start alone, so this is a prefix test. The
  // description after the prefix is left open because the two refusals may word it differently.
  for (const std::string& box : boxes)
    EXPECT_EQ(box.rfind("Unable to update (InfoPatternModel.Save): ", 0), 0u) << box;
}

TEST_F(InfoPatternModelSaveTest, text_font_opens_the_font_dialog_and_other_rows_nothing) {
  Show(symbolPattern);
  SelectTab("Effects");
  // The answer is queued before the first click. Line Width must leave it unused, so that the
  // later click on Text Font can still take it.
  ui::Script().QueueEditorAnswer({true, "Courier New", nullptr});
  panel->ClickOnExtBtn(host->CtrlManager()->GetRow("Line Width"));
  EXPECT_TRUE(ui::Records().editors.empty());
  // Entering the row first gives it the list editor, in whose text the font chosen in the dialog
  // is expected.
  ASSERT_NO_FATAL_FAILURE(Enter("Text Font"));
  panel->ClickOnExtBtn(host->CtrlManager()->GetRow("Text Font"));
  EXPECT_EQ(ui::Records().editors.size(), 1u);
  EXPECT_EQ(host->m_infCombo.Text(), "Courier New");
}

}  // namespace
}  // namespace designer::testing
