// The query editor's parameter grid: rows derived from the prepared text a second after its
// last change, the name lists, the in-place editors, and what OK stores of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QueryEditorTest.h"
#include "editors/frmVXQuery.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace {

using ui::act::Click;

// Drives the editor through a clock that the test moves itself, so the delay of a second before
// the text is prepared costs no real time and can be checked to the millisecond.
class frmVXQueryParametersTest : public QueryEditorTest {
 protected:
  // Flattens the grid row by row without its header row 0. Three cells make a parameter: name,
  // text flag and test value, so two untouched parameters read "", "Y", "0", "", "Y", "0".
  static Texts RowsOf(const ui::HFlexGrid& grid) {
    Texts cells;
    for (int32_t row = 1; row < grid.Rows(); ++row)
      for (int32_t col = 0; col < grid.Cols(); ++col) cells.push_back(grid.TextMatrix(row, col));
    return cells;
  }
  // Changes the text as typing does and lets `milliseconds` pass.
  ui::FormAction Typed(const std::string& text, double milliseconds = 1000) {
    return Look([this, text, milliseconds](frmVXQuery& editor) {
      editor.m_textQuery.SetText(text);
      Wait(milliseconds);
    });
  }
  void Wait(double milliseconds) {
    // Moving the clock only makes the timer due. Its work is done when the events are processed,
    // so both calls are needed, in this order.
    toolkit_.AdvanceClock(milliseconds);
    ui::DoEvents();
  }
};

TEST_F(frmVXQueryParametersTest, prepared_parameters_give_default_rows_and_the_names_to_pick) {
  auto net = DiagramType("Net");
  auto grid = DiagramType("Grid");
  // Both diagram types have a Zone, so the merged list has a duplicate to drop.
  Attribute(net.Get(), "Zone", kVxFieldAttribute);
  Attribute(net.Get(), "Owner", kVxFieldAttribute);
  Attribute(grid.Get(), "Zone", kVxFieldAttribute);
  Attribute(grid.Get(), "Area", kVxFieldAttribute);
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE ID = ? OR ID = ?", {});
  // Pipes gets its names through these associations: the fields of every diagram type it belongs
  // to are offered.
  ASSERT_EQ(net->Associate(pipes.Get()), S_OK);
  ASSERT_EQ(grid->Associate(pipes.Get()), S_OK);
  Open(pipes.Get(), {Look([](frmVXQuery& editor) {
                       EXPECT_TRUE(editor.m_labelParameters.Visible());
                       EXPECT_TRUE(editor.picSplitter[1].Visible());
                       const ui::HFlexGrid& rows = editor.m_gridParameters;
                       EXPECT_EQ(rows.TextMatrix(0, 2), "Test Value");
                       // Two question marks and no stored entries give two default rows: no name,
                       // flag Y and test value 0.
                       EXPECT_EQ(RowsOf(rows), (Texts{"", "Y", "0", "", "Y", "0"}));
                       // The names of both types in alphabetical order, with Zone once, and the
                       // two reserved names sorted in among them.
                       EXPECT_EQ(
                           ui::testing::ItemTexts(editor.m_comboAtt),
                           (Texts{"Area", "Owner", "SCH_DiagramName", "SCH_DiagramType", "Zone"}));
                       EXPECT_EQ(ui::testing::ItemTexts(editor.m_comboIsTxt), (Texts{"Y", "N"}));
                     }),
                     Click("m_btnCancel")});

  // An attribute of Net chooses from its owner's fields alone: no Area from Grid, no reserved
  // names, and not Lookup itself, which is a query attribute.
  auto lookup = Attribute(net.Get(), "Lookup", kVxQueryAttribute);
  auto query = As<IVxQueryAttribute>(lookup.Get());
  ASSERT_EQ(query->SetDataSource(roads_.Get()), S_OK);
  ASSERT_EQ(query->SetQuery("SELECT * FROM Roads WHERE ID = ?"), S_OK);
  Open(lookup.Get(),
       {Look([](frmVXQuery& editor) {
          EXPECT_EQ(ui::testing::ItemTexts(editor.m_comboAtt), (Texts{"Owner", "Zone"}));
        }),
        Click("m_btnCancel")});
}

TEST_F(frmVXQueryParametersTest, rows_follow_the_parameters_by_position) {
  // Three question marks but two stored entries. "A:T" reads as name A with flag Y and "B:N" as
  // name B with flag N; the third row has nothing stored and gets the defaults.
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE ID IN (?, ?, ?)",
                           {"A:T", "B:N"});
  Open(pipes.Get(),
       {Look([](frmVXQuery& editor) {
          EXPECT_EQ(RowsOf(editor.m_gridParameters),
                    (Texts{"A", "Y", "0", "B", "N", "0", "", "Y", "0"}));
          // Changes one row that will survive the next text and one that will not.
          editor.m_gridParameters.SetTextMatrix(2, 2, "5");
          editor.m_gridParameters.SetTextMatrix(3, 0, "C");
        }),
        Typed("SELECT * FROM Roads WHERE ID IN (?, ?)"), Look([](frmVXQuery& editor) {
          // With two parameters left the third row goes, and the 5 typed into the second stays.
          EXPECT_EQ(RowsOf(editor.m_gridParameters), (Texts{"A", "Y", "0", "B", "N", "5"}));
        }),
        Typed("SELECT * FROM Roads WHERE ID IN (?, ?, ?)"), Look([](frmVXQuery& editor) {
          // The third row comes back with defaults. The name C was lost with its row, since rows
          // are matched by position and nothing remembers the removed ones.
          EXPECT_EQ(RowsOf(editor.m_gridParameters),
                    (Texts{"A", "Y", "0", "B", "N", "5", "", "Y", "0"}));
        }),
        Click("m_btnCancel")});
}

TEST_F(frmVXQueryParametersTest, changes_within_a_second_prepare_once_after_the_last) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {});
  Open(pipes.Get(),
       {Look([this](frmVXQuery&) { roads_->log.prepared = 0; }), Typed("SELECT 2", 400),
        Typed("SELECT 3", 400), Typed("SELECT 4", 998), Look([this](frmVXQuery&) {
          // The changes come at 0, 400 and 800 ms and each starts the wait again. It is now 1798,
          // which is 998 after the last change, so nothing has been prepared.
          EXPECT_EQ(roads_->log.prepared, 0);
          // These 2 ms complete the 1000 since the last change, and the text is prepared once for
          // all three changes.
          Wait(2);
          EXPECT_EQ(roads_->log.prepared, 1);
          // The wait does not repeat: without a new change there is no second preparation.
          Wait(5000);
          EXPECT_EQ(roads_->log.prepared, 1);
        }),
        Click("m_btnCancel")});
}

// Two parts: a diagram type's own query shows no parameters at all, and an element type keeps its
// rows through texts that give no usable count.
TEST_F(frmVXQueryParametersTest, what_a_derivation_keeps_and_hides) {
  auto net = DiagramType("Net");
  ASSERT_EQ(net->SetDataSource(roads_.Get()), S_OK);
  ASSERT_EQ(net->SetQuery("SELECT * FROM Roads WHERE ID = ?"), S_OK);
  Open(net.Get(),
       {Look([](frmVXQuery& editor) {
          EXPECT_FALSE(editor.m_labelParameters.Visible());
          // A mark in the result grid, to see whether the next derivation clears it.
          editor.m_gridQuery.SetTextMatrix(0, 1, "kept?");
        }),
        Typed("SELECT * FROM Roads WHERE ID = ? OR ID = ?"), Look([](frmVXQuery& editor) {
          EXPECT_FALSE(editor.m_gridParameters.Visible());
          EXPECT_EQ(editor.m_gridQuery.TextMatrix(0, 1), "");
        }),
        Click("m_btnCancel")});

  // Tells the fake data source which text to treat specially. The Nowhere and Valves texts both
  // have one question mark, so a wrongly derived grid would show one row and not two.
  roads_->unknownCountText = "SELECT * FROM Valves WHERE ID = ?";
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE ID IN (?, ?)", {});
  const Texts two = {"", "Y", "0", "", "Y", "0"};
  const auto shown = [two](bool visible) {
    // Captures by value, because the returned action runs later, while the editor is open.
    return Look([two, visible](frmVXQuery& editor) {
      EXPECT_EQ(editor.m_labelParameters.Visible(), visible);
      EXPECT_EQ(editor.m_gridParameters.Visible(), visible);
      EXPECT_EQ(RowsOf(editor.m_gridParameters), two);
    });
  };
  // The first two texts leave the pane and its rows alone. The last one has no parameters: the
  // pane is hidden, but its two rows stay in the grid.
  Open(pipes.Get(), {Typed("SELECT * FROM Nowhere WHERE ID = ?"), shown(true),
                     Typed("SELECT * FROM Valves WHERE ID = ?"), shown(true),
                     Typed("SELECT * FROM Roads"), shown(false), Click("m_btnCancel")});
  // Deriving runs while the user types, so a text that cannot be prepared opens no message box.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmVXQueryParametersTest, editors_open_over_the_clicked_cell) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE ID IN (?, ?)", {});
  Open(pipes.Get(), {Look([](frmVXQuery& editor) {
                       ui::HFlexGrid& rows = editor.m_gridParameters;
                       // Puts the grid at a known place and size, since the editors are placed
                       // over its cells and the numbers below depend on it.
                       rows.Move(120, 2000, 3900, 800);
                       // The header row and two parameters, so row 2 is the last one.
                       ASSERT_EQ(rows.Rows(), 3);
                       ASSERT_EQ(editor.m_comboAtt.Height(), 315);
                       // Column 1 holds the flag and opens the Y/N list with the cell's value;
                       // column 2 opens the text box instead.
                       ASSERT_TRUE(rows.UserClickCell(2, 1));
                       const ui::ComboBox& flag = editor.m_comboIsTxt;
                       EXPECT_TRUE(flag.Visible());
                       EXPECT_TRUE(flag.HasFocus());
                       EXPECT_EQ(flag.Left(), 1746);
                       EXPECT_EQ(flag.Top(), 2442);
                       EXPECT_EQ(flag.Width(), 555);
                       EXPECT_EQ(flag.Text(), "Y");
                       ASSERT_TRUE(rows.UserClickCell(2, 2));
                       // Only one in-place editor shows at a time: clicking another cell puts the
                       // former one away.
                       EXPECT_FALSE(flag.Visible());
                       const ui::UnicodeTextBox& value = editor.m_TextBoxU;
                       EXPECT_TRUE(value.HasFocus());
                       EXPECT_EQ(value.Left(), 2565);
                       EXPECT_EQ(value.Top(), 2480);
                       EXPECT_EQ(value.Width(), 1143);
                       EXPECT_EQ(value.Height(), 232);
                       EXPECT_EQ(value.Text(), "0");
                     }),
                     Click("m_btnCancel")});
}

TEST_F(frmVXQueryParametersTest, committing_names_flags_and_test_values) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE NAME = ? OR ID = ?",
                           {"NAME:T", "ID:N"});
  // `refresh` is handed on to Open and decides whether a committed change marks the project. What
  // is written into the cell is the same either way.
  for (bool refresh : {true, false}) {
    SCOPED_TRACE(refresh);
    // Leaves the editor opened on the cell after `edit`; whether that marked the project.
    const auto left = [](int32_t col, std::function<void(frmVXQuery&)> edit, const char* cell,
                         bool marked) {
      // Copies the column, the edit and the expectations, since the action runs after this call
      // has returned.
      return Look([=](frmVXQuery& editor) {
        // Cleared before every step, so the flag checked below comes from this edit and not from
        // an earlier one.
        Start::Program().g_oVXO->SetModified(false);
        ASSERT_TRUE(editor.m_gridParameters.UserClickCell(1, col));
        edit(editor);
        // Moving the focus to another control is what commits the edit.
        ASSERT_TRUE(editor.m_comboDataSources.UserFocus());
        EXPECT_EQ(editor.m_gridParameters.TextMatrix(1, col), cell);
        EXPECT_EQ(Start::Program().g_oVXO->Modified(), marked);
      });
    };
    // Both rounds start from the same stored names because Cancel keeps nothing. Leaving a cell
    // unchanged does not mark the project, and leaving a test value does not either, whatever
    // `refresh` says.
    Open(pipes.Get(),
         {left(
              0, [](frmVXQuery&) {}, "NAME", false),
          left(
              0, [](frmVXQuery& editor) { editor.m_comboAtt.SetText("Nowhere"); }, "Nowhere",
              refresh),
          left(
              1, [](frmVXQuery& editor) { editor.m_comboIsTxt.UserSelect(1); }, "N", refresh),
          left(
              1, [](frmVXQuery& editor) { editor.m_comboIsTxt.UserSelect(0); }, "Y", refresh),
          left(
              2, [](frmVXQuery& editor) { editor.m_TextBoxU.SetText("Road 9"); }, "Road 9", false),
          Look([refresh](frmVXQuery& editor) {
            ASSERT_TRUE(editor.m_gridParameters.UserClickCell(1, 2));
            editor.m_TextBoxU.SetText("Main St");
            // Enter does more than losing the focus: it also marks the project when `refresh` is
            // on, and the value then shows up in the result grid.
            ASSERT_TRUE(editor.m_TextBoxU.UserPressKey(ui::vbKeyReturn));
            EXPECT_EQ(editor.m_gridParameters.TextMatrix(1, 2), "Main St");
            EXPECT_FALSE(editor.m_TextBoxU.Visible());
            EXPECT_EQ(Start::Program().g_oVXO->Modified(), refresh);
            EXPECT_EQ(editor.m_gridQuery.TextMatrix(2, 2), "Main St");

            ASSERT_TRUE(editor.m_gridParameters.UserClickCell(2, 2));
            editor.m_TextBoxU.SetText("9");
            // Esc restores the cell's value, 0, and puts away the box alone; the editor itself
            // stays open.
            ASSERT_TRUE(editor.m_TextBoxU.UserPressKey(ui::vbKeyEscape));
            EXPECT_EQ(editor.m_TextBoxU.Text(), "0");
            EXPECT_FALSE(editor.m_TextBoxU.Visible());
            EXPECT_EQ(editor.m_gridParameters.TextMatrix(2, 2), "0");
            EXPECT_TRUE(editor.IsLoaded());

            ASSERT_TRUE(editor.m_gridParameters.UserDblClickCell(1, 0));
            EXPECT_EQ(editor.m_gridParameters.ColWidth(0), 1650);
            ASSERT_TRUE(editor.m_gridParameters.UserDblClickCell(0, 2));
            EXPECT_EQ(editor.m_gridParameters.ColWidth(2), 1300);
          }),
          Click("m_btnCancel")},
         refresh);
  }
}

// Enter and Esc put the test value box away and keep it the current editor: a key typed into the
// grid then opens it again with that character.
TEST_F(frmVXQueryParametersTest, a_key_typed_after_enter_or_esc_reopens_the_test_value_box) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE NAME = ?", {"NAME:T"});
  for (const int16_t key : {ui::vbKeyReturn, ui::vbKeyEscape}) {
    SCOPED_TRACE(key);
    Open(pipes.Get(), {Look([key](frmVXQuery& editor) {
                         ASSERT_TRUE(editor.m_gridParameters.UserClickCell(1, 2));
                         ASSERT_TRUE(editor.m_TextBoxU.UserPressKey(key));
                         EXPECT_FALSE(editor.m_TextBoxU.Visible());
                         // The character replaces the old value instead of being added to it, so
                         // the box holds just 7.
                         ASSERT_TRUE(editor.m_gridParameters.UserType("7"));
                         EXPECT_TRUE(editor.m_TextBoxU.Visible());
                         EXPECT_TRUE(editor.m_TextBoxU.HasFocus());
                         EXPECT_EQ(editor.m_TextBoxU.Text(), "7");
                       }),
                       Click("m_btnCancel")});
  }
}

TEST_F(frmVXQueryParametersTest, ok_keeps_the_stored_list_until_the_text_was_prepared) {
  const Texts stored = {"A:T", "B:N"};
  // One question mark against two stored entries, on a table that is not there: a list derived
  // from this text could not equal the stored one.
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Missing WHERE ID = ?", stored);
  // Nothing was prepared, so OK has no derived rows to rely on and leaves both entries as they
  // are.
  EXPECT_FALSE(Open(pipes.Get(), {Click("m_btnOK")}));
  EXPECT_EQ(EntriesOf(HeldBy(pipes.Get()).parameters.Get()), stored);
  // Waiting out the second prepares the new text. It has no parameters, so OK now stores an empty
  // list.
  EXPECT_FALSE(Open(pipes.Get(), {Typed("SELECT * FROM Roads"), Click("m_btnOK")}));
  EXPECT_EQ(EntriesOf(HeldBy(pipes.Get()).parameters.Get()), Texts{});

  // A diagram type's own query takes no parameters.
  auto net = DiagramType("Net");
  ASSERT_EQ(net->SetDataSource(roads_.Get()), S_OK);
  // Put there directly, to show that OK empties a list the type already had.
  ASSERT_EQ(net->SetQueryParameters(ParameterList(stored).Get()), S_OK);
  EXPECT_FALSE(Open(net.Get(), {Click("m_btnOK")}));
  EXPECT_EQ(EntriesOf(HeldBy(net.Get()).parameters.Get()), Texts{});
}

}  // namespace
}  // namespace designer::testing
