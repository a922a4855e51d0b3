/*
 * Exercises the pole effect window by playing clicks and keys on its grid, text box and combo box,
 * then reading the result back from the element type. The fixture opens the window for the pole
 * "Valve"; Enter moves to a row, and Type and Choose build on it to save a value. After a save the
 * tests compare the effect as stored, with its variant type, and the text in the grid cell. The
 * calls recorded on the caller and the message box texts tell whether the save was announced or
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EffectWindowTest.h"
#include "com/Bstr.h"
#include "com/QueryMember.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "panels/InfoPole.h"
#include "panels/frmVXPole.h"
#include "schematic/ByName.h"
#include "testing/FakeVxo.h"
#include "ui/Constants.h"

namespace designer {
namespace {

using Code = GraphicParameterCode;

class frmVXPoleTest : public testing::EffectWindowTest {
 protected:
  frmVXPole& Opened() {
    // Init hands over the element type, the pole name and the caller before Show, so that the
    // window has them when it first fills its tabs and rows.
    auto& window = ui::App().DefaultInstance<frmVXPole>();
    window.Init(valves, "Valve", caller.get());
    window.Show();
    return window;
  }
  // Reaches the stored effects through the element type itself, so that the checks do not depend
  // on the window under test.
  com::ComPtr<IPoleEffectOwner> Owner() { return com::QueryMember<IPoleEffectOwner>(valves.Get()); }
  void SetPole(Code code, const com::Variant& value) {
    ASSERT_EQ(S_OK, Owner()->SetPoleEffect(com::Bstr("Valve"), CodeNumber(code), value));
  }
  // The pole's effect as "<type> <text>", or "(unset)".
  std::string Pole(Code code) {
    // Asks first whether the effect is set, because "(unset)" has to stay distinct from an effect
    // stored as an empty text. EXPECT is used here since an ASSERT can only return from a void
    // function.
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, Owner()->IsPoleEffectSet(com::Bstr("Valve"), CodeNumber(code), &isSet));
    if (isSet != VARIANT_TRUE) return "(unset)";
    com::Variant value;
    EXPECT_EQ(S_OK, Owner()->GetPoleEffect(com::Bstr("Valve"), CodeNumber(code), &value));
    return std::to_string(value.vt) + " " + com::ToText(value);
  }
  static std::string Cell(frmVXPole& window, const std::string& label) {
    // Rows are found by label in the grid as it stands, so the tab that holds the label must be
    // selected first; otherwise "(no row)" is the likely answer.
    const int32_t row = window.CtrlManager()->GetRow(label);
    return row < 0 ? std::string("(no row)") : window.m_grid.TextMatrix(row, 1);
  }
  // Enters the row's value cell as the user does, from another row.
  static void Enter(frmVXPole& window, const std::string& label) {
    const int32_t row = window.CtrlManager()->GetRow(label);
    ASSERT_GE(row, 0) << label;
    // The first click lands on row 1, or on row 2 when row 1 is the target, so the second click is
    // a real change of row. Clicking a cell that is already current might not open its editor.
    ASSERT_TRUE(window.m_grid.UserClickCell(row == 1 ? 2 : 1, 1));
    ASSERT_TRUE(window.m_grid.UserClickCell(row, 1));
  }
  static void Type(frmVXPole& window, const std::string& label, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(Enter(window, label));
    ASSERT_TRUE(window.m_textbox.Visible()) << label;
    window.m_textbox.SetText(text);
    ASSERT_TRUE(window.m_textbox.UserPressKey(ui::vbKeyReturn));
    // Focus goes back to the grid after Return, as it would for a user, before the caller of this
    // helper looks at the stored value.
    ASSERT_TRUE(window.m_grid.UserFocus());
  }
  static void Choose(frmVXPole& window, const std::string& label, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(Enter(window, label));
    ASSERT_TRUE(window.m_combo.Visible()) << label;
    const Texts entries = Entries(window.m_combo);
    const auto found = std::find(entries.begin(), entries.end(), entry);
    ASSERT_NE(found, entries.end()) << entry;
    // The position in the copied entries serves as the list index, so Entries has to keep the
    // order of the list.
    ASSERT_TRUE(window.m_combo.UserSelect(static_cast<int32_t>(found - entries.begin())));
  }
  static void SelectTab(frmVXPole& window, const std::string& key) {
    ASSERT_TRUE(window.m_tabstrip.UserClickTab(window.m_tabstrip.TabList().Item(key)));
  }
};

TEST_F(frmVXPoleTest, opens_on_effects_beside_others_with_its_own_column_shares) {
  frmVXPole& window = Opened();
  EXPECT_EQ(window.Caption(), "Pole Effect");
  EXPECT_EQ(window.m_grid.HelpContextID(), frmVXPole::kHelpContextId);
  EXPECT_EQ(TabKeys(window.m_tabstrip), (Texts{"Effects", "Others"}));
  EXPECT_EQ(RowLabels(window.m_grid),
            (Texts{"Line Effects", "Line Color", "Line Style", "Line Width"}));
  // 0.45 and 0.55 of 5775 once shown.
  EXPECT_EQ(window.m_grid.ColWidth(0), 2599);
  // The exact products are 2598.75 and 3176.25; each is rounded to the nearest, and the two still
  // add up to 5775.
  EXPECT_EQ(window.m_grid.ColWidth(1), 3176);

  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  EXPECT_EQ(RowLabels(window.m_grid),
            (Texts{"Visualization", "Highlighted State", "Priority", "Visibility",
                   "Interactive Behavior", "Detectability", "Selectability"}));
  // A tab shown later keeps the grid reset's 40 / 60 until the next resize.
  EXPECT_EQ(window.m_grid.ColWidth(0), 2310);
  EXPECT_EQ(window.m_grid.ColWidth(1), 3465);
  // Opening the window and changing tabs must leave the caller alone; the tests that count
  // "Display" rely on it.
  EXPECT_TRUE(caller->calls.empty());
}

TEST_F(frmVXPoleTest, shows_stored_values_as_text_or_label_and_numbers_without_label_empty) {
  // Rows with a list translate the number into a label: line style 2 reads "Dashed", while 0 and 6
  // have no label and leave the cell empty. Rows without a list show the value as it is, so a
  // colour of 255 reads "255".
  const struct {
    Code code;
    com::Variant stored;
    const char* tab;
    const char* label;
    const char* shown;
  } cases[] = {
      {Code::LineStyle, int32_t{2}, "Effects", "Line Style", "Dashed"},
      {Code::LineStyle, int32_t{0}, "Effects", "Line Style", ""},
      {Code::LineStyle, int32_t{6}, "Effects", "Line Style", ""},
      {Code::LineWidth, "3", "Effects", "Line Width", "3"},
      {Code::LineColor, int32_t{255}, "Effects", "Line Color", "255"},
      {Code::Visibility, int32_t{0}, "Others", "Visibility", "Invisible"},
      {Code::Visibility, int32_t{2}, "Others", "Visibility", ""},
      {Code::Priority, int32_t{4}, "Others", "Priority", "4"},
      {Code::Selectability, int32_t{1}, "Others", "Selectability", "Selectable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label + std::string("=") + com::ToText(c.stored));
    // The effect is stored before the window opens, so the cell text comes from reading the
    // element type and not from an edit.
    SetPole(c.code, c.stored);
    frmVXPole& window = Opened();
    ASSERT_NO_FATAL_FAILURE(SelectTab(window, c.tab));
    EXPECT_EQ(Cell(window, c.label), c.shown);
    // Each case needs a fresh opening to read its own value, hence the unload at the end of the
    // loop.
    window.Unload();
  }
}

TEST_F(frmVXPoleTest, line_style_can_be_cleared_from_its_list_the_other_lists_cannot) {
  frmVXPole& window = Opened();
  ASSERT_NO_FATAL_FAILURE(Enter(window, "Line Style"));
  Texts lineStyles = Entries(window.m_combo);
  // Sorting leaves the order of this list open and checks only its content; the empty entry then
  // comes first. The lists further down are compared in their own order and hold no empty entry.
  std::sort(lineStyles.begin(), lineStyles.end());
  EXPECT_EQ(lineStyles, (Texts{"", "Dash-Dot-Dot", "Dashed", "Dashed-Dotted", "Dotted", "Solid"}));

  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  const struct {
    const char* label;
    Texts entries;
  } lists[] = {
      {"Highlighted State", {"Highlighted", "Not Highlighted"}},
      {"Visibility", {"Visible", "Invisible"}},
      {"Detectability", {"Detectable", "Undetectable"}},
      {"Selectability", {"Selectable", "Unselectable"}},
  };
  for (const auto& list : lists) {
    ASSERT_NO_FATAL_FAILURE(Enter(window, list.label));
    EXPECT_EQ(Entries(window.m_combo), list.entries) << list.label;
  }
}

TEST_F(frmVXPoleTest, stores_typed_texts_as_strings_and_labels_as_longs_then_shows_the_caller) {
  // The stored text begins with the variant type: 8 is a string (VT_BSTR) and 3 a long (VT_I4).
  // Typing "3" as line width therefore gives "8 3", while choosing "Dashed" gives "3 2", the
  // number behind the label.
  const struct {
    const char* tab;
    const char* label;
    bool typed;
    const char* text;
    Code code;
    const char* stored;
  } cases[] = {
      {"Effects", "Line Width", true, "3", Code::LineWidth, "8 3"},
      {"Effects", "Line Style", false, "Dashed", Code::LineStyle, "3 2"},
      {"Others", "Visibility", false, "Invisible", Code::Visibility, "3 0"},
      {"Others", "Priority", true, "7", Code::Priority, "8 7"},
  };
  frmVXPole& window = Opened();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // One window serves all the cases, so the record is emptied each time to prove that a single
    // save shows the caller exactly once.
    caller->calls.clear();
    ASSERT_NO_FATAL_FAILURE(SelectTab(window, c.tab));
    if (c.typed) {
      ASSERT_NO_FATAL_FAILURE(Type(window, c.label, c.text));
    } else {
      ASSERT_NO_FATAL_FAILURE(Choose(window, c.label, c.text));
    }
    EXPECT_EQ(Pole(c.code), c.stored);
    EXPECT_EQ(Cell(window, c.label), c.text);
    EXPECT_EQ(caller->calls, Texts{"Display"});
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(frmVXPoleTest, clearing_removes_a_set_effect_and_calls_nothing_for_an_unset_one) {
  SetPole(Code::Priority, "5");
  frmVXPole& window = Opened();
  ASSERT_NO_FATAL_FAILURE(SelectTab(window, "Others"));
  ASSERT_EQ(Cell(window, "Priority"), "5");
  ASSERT_NO_FATAL_FAILURE(Type(window, "Priority", ""));
  EXPECT_EQ(Pole(Code::Priority), "(unset)");
  EXPECT_EQ(Cell(window, "Priority"), "");

  // Any call on the element type but the question would fail now.
  com::testing::FailCall("IVxElementType.RemovePoleEffect", E_FAIL, 1, -1, "removed");
  com::testing::FailCall("IVxElementType.SetPoleEffect", E_FAIL, 1, -1, "set");
  // Row and text are set directly and Save is called by hand, so this save runs on an empty text
  // with the effect already removed.
  window.m_grid.SetRowSel(window.CtrlManager()->GetRow("Priority"));
  window.m_textbox.SetText("");
  window.Panel()->Save();
  EXPECT_TRUE(BoxTexts().empty());
  // One "Display" comes from the clearing typed above and one from the save that had nothing to
  // remove: the caller is shown again even then.
  EXPECT_EQ(caller->calls, (Texts{"Display", "Display"}));
}

TEST_F(frmVXPoleTest, a_refused_value_is_shown_and_keeps_the_cell_without_showing_the_caller) {
  com::testing::FailCall("IVxElementType.SetPoleEffect", E_FAIL, 1, 1, "Width refused");
  frmVXPole& window = Opened();
  ASSERT_NO_FATAL_FAILURE(Type(window, "Line Width", "9"));
  // The box carries the name of the failing method and the error text of the refused call. The
  // save stops there, so neither the cell nor the caller is updated.
  EXPECT_EQ(BoxTexts(), Texts{"Unable to update (InfoPole.Save): Width refused"});
  EXPECT_EQ(Cell(window, "Line Width"), "");
  EXPECT_EQ(Pole(Code::LineWidth), "(unset)");
  EXPECT_TRUE(caller->calls.empty());
}

TEST_F(frmVXPoleTest, close_shows_the_caller_again_and_the_close_box_does_not) {
  frmVXPole& window = Opened();
  ASSERT_TRUE(window.m_btnClose.UserClick());
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(caller->calls, Texts{"Display"});
  // Unloading must also let go of the element type and the control manager; the window object
  // itself can still be queried afterwards.
  EXPECT_FALSE(window.GrType());
  EXPECT_FALSE(window.CtrlManager());

  caller->calls.clear();
  frmVXPole& again = Opened();
  ASSERT_TRUE(again.UserClose());
  EXPECT_FALSE(again.IsLoaded());
  EXPECT_TRUE(caller->calls.empty());
}

TEST_F(frmVXPoleTest, a_policy_that_shows_all_lists_the_eight_rows_sorted) {
  frmVXPole& window = Opened();
  window.CtrlManager()->SetVxVxo(std::make_shared<testing::FakeVxo>());
  // InitTab adds the tab and shows it at once, so no click is needed before reading the rows. They
  // are the three effects of "Effects" and the five of "Others", without the group headings.
  window.Panel()->InitTab("All");
  EXPECT_EQ(TabKeys(window.m_tabstrip), (Texts{"Effects", "Others", "All"}));
  EXPECT_EQ(RowLabels(window.m_grid),
            (Texts{"Detectability", "Highlighted State", "Line Color", "Line Style", "Line Width",
                   "Priority", "Selectability", "Visibility"}));
  // Saving works from this tab as well. A typed colour is stored as the string "8 255", even
  // though a long is also accepted for display.
  ASSERT_NO_FATAL_FAILURE(Type(window, "Line Color", "255"));
  EXPECT_EQ(Pole(Code::LineColor), "8 255");
}

TEST_F(frmVXPoleTest, without_an_element_type_the_window_shows_no_tab) {
  auto& window = ui::App().DefaultInstance<frmVXPole>();
  window.Init(nullptr, "Valve", caller.get());
  window.Show();
  EXPECT_TRUE(TabKeys(window.m_tabstrip).empty());
  // Display and Save are called without any element type behind them and must return without
  // raising a message box.
  window.Panel()->Display();
  window.Panel()->Save();
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace designer
