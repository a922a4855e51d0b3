// The query editor's table browser and previews: the table the query reads from, the pages of
// 50 records, the result preview with the test values, column widths and All Records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QueryEditorTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "editors/frmVXQuery.h"
#include "ui/Constants.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace {

using ui::act::Click;

// A run of numbered records, one field N, cheap to move through: a source of many records.
class QueryTablesSequenceCursor : public com::ComObject<IVxQueryCursor, IVxQueryDefinition> {
 public:
  // IsAfterLast turns true once at_ passes this count, so with 33000 records position 33001 is the
  // first one past the end.
  explicit QueryTablesSequenceCursor(int64_t records) : records_(records) {}
  // The field name is ignored and the value is the position itself as text, so a test can tell
  // from a cell which record was read.
  HRESULT Value(const com::Bstr&, com::Variant* value) override {
    *value = com::Variant(std::to_string(at_));
    return S_OK;
  }
  HRESULT Parameters(IVxQueryParameters** parameters) override {
    // A newly created list stands for no parameters. Detach hands its reference to the caller, so
    // the local pointer does not release it.
    com::ComPtr<IVxQueryParameters> none;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameters, &none));
    *parameters = none.Detach();
    return S_OK;
  }
  // Running again starts over at record 1, whatever position the last read left behind.
  HRESULT Execute() override { return MoveFirst(); }
  HRESULT Close() override { return S_OK; }
  HRESULT SetParameterValues(IVxValueList*) override { return S_OK; }
  HRESULT MoveFirst() override {
    at_ = 1;
    return S_OK;
  }
  // Steps without checking the end. The reader has to ask IsAfterLast, which compares the position
  // with the count.
  HRESULT MoveNext() override {
    ++at_;
    return S_OK;
  }
  HRESULT IsBeforeFirst(VARIANT_BOOL* value) override {
    *value = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT IsAfterLast(VARIANT_BOOL* value) override {
    *value = at_ > records_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // Builds a new list on each call and passes its reference to the caller. Its one name is the N
  // that both SQL texts select.
  HRESULT FieldNames(IVxFieldNameList** names) override {
    com::ComPtr<IVxFieldName> name;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &name));
    com::ThrowIfFailed(name->SetName("N"));
    com::ComPtr<IVxFieldNameList> list;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldNameList, &list));
    com::ThrowIfFailed(list->Add(name.Get()));
    *names = list.Detach();
    return S_OK;
  }
  // Holds one entry, to stay in step with the single name that FieldNames returns.
  HRESULT FieldTypes(IVxValueList** types) override {
    com::ComPtr<IVxValueList> list;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxValueList, &list));
    com::ThrowIfFailed(list->Add(com::Variant(int32_t{1})));
    *types = list.Detach();
    return S_OK;
  }
  HRESULT SelectAllSql(com::Bstr* sql) override { return SqlText(sql); }
  HRESULT SqlText(com::Bstr* sql) override {
    *sql = com::Bstr("SELECT N FROM Sequence");
    return S_OK;
  }
  // A new text is accepted and dropped, so SqlText keeps answering the same statement.
  HRESULT SetSql(const com::Bstr&, IVxQueryParameters*) override { return S_OK; }

 private:
  int64_t records_;
  // Counted from 1, which is why IsBeforeFirst can answer false at every position.
  int64_t at_ = 1;
};

// Ignores the query text and gives every caller a cursor of its own. Its 33000 records reach
// beyond record 32850, the last one on page 657.
class QueryTablesSequenceSource : public OwnDataSource {
 public:
  HRESULT PrepareQuery(const com::Bstr&, IVxQueryCursor** cursor) override {
    com::ComPtr<QueryTablesSequenceCursor> made;
    com::ThrowIfFailed(com::MakeObject(&made, 33000));
    *cursor = made.Detach();
    return S_OK;
  }
};

class frmVXQueryTablesTest : public QueryEditorTest {
 protected:
  // Injected failures are cleared before the base class tears down, so that its own calls cannot
  // run into them.
  void TearDown() override {
    com::testing::ClearFailures();
    QueryEditorTest::TearDown();
  }
  // Column 0 is included, so the first text of a row is the record number the grid shows, and a
  // field's value follows from index 1 on.
  static Texts RowOf(const ui::HFlexGrid& grid, int32_t row) {
    Texts cells;
    for (int32_t col = 0; col < grid.Cols(); ++col) cells.push_back(grid.TextMatrix(row, col));
    return cells;
  }
  // Opens the dialog on an element type querying `text` on Roads and looks at it once.
  void Opened(const std::string& text, std::function<void(frmVXQuery&)> look,
              const Texts& stored = {}) {
    // The counter gives each type a new name (Probe1, Probe2), because one test may open several
    // dialogs within the same project.
    auto type = QueriedType("Probe" + std::to_string(++probes_), roads_.Get(), text, stored);
    Open(type.Get(), {Look(look), Click("m_btnCancel")});
  }
  int probes_ = 0;
};

TEST_F(frmVXQueryTablesTest, the_table_the_query_reads_from_is_selected) {
  const struct {
    const char* text;
    const char* selected;
  } cases[] = {
      {"select name, id from roads where id = 1", "Roads"},
      {"SELECT * FROM Roads, Pipes", "Roads"},
      {"SELECT * FROM Roads   ", "Roads"},
      {"ROADS", "Roads"},
      // The clause stays with the name; entries compare in capitals; a line break is no blank.
      {"SELECT * FROM Roads ORDER BY NAME", "Pipes"},
      {"Roads", "Pipes"},
      {"SELECT *\r\nFROM Roads", "Pipes"},
  };
  // Pipes is the first entry of the list and is what the dialog falls back to when it finds no
  // table in the text. Those cases therefore expect Pipes although the query names Roads.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Opened(c.text, [&](frmVXQuery& editor) {
      EXPECT_EQ(ui::testing::ItemTexts(editor.m_listTables), (Texts{"Pipes", "Roads", "Valves"}));
      EXPECT_EQ(editor.m_listTables.Text(), c.selected);
      EXPECT_EQ(editor.m_gridTables.TextMatrix(0, 1), "ID");
    });
  }
}

// Page 2 is opened first, so that the return to page 1 after the refill can be seen. The selection
// has to survive the refill, while the result preview is emptied.
TEST_F(frmVXQueryTablesTest, system_tables_refill_the_list_and_show_the_first_page_again) {
  Opened("SELECT * FROM Roads", [](frmVXQuery& editor) {
    ASSERT_EQ(editor.m_gridQuery.TextMatrix(0, 1), "ID");
    ASSERT_TRUE(editor.m_btnTablesNext.UserClick());
    ASSERT_EQ(editor.TablePage(), 2);
    ASSERT_TRUE(editor.m_checkSystem.UserClick());
    const Texts listed = ui::testing::ItemTexts(editor.m_listTables);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "gpkg_contents"), listed.end());
    // The header of the result preview held ID before the click, so an empty cell here means that
    // the refill cleared the preview.
    EXPECT_EQ(editor.m_gridQuery.TextMatrix(0, 1), "");
    EXPECT_EQ(editor.m_listTables.Text(), "Roads");
    EXPECT_EQ(editor.TablePage(), 1);
    // Rows 0 and 1 hold field names and types, so row 2 is the first record and carries number 1
    // again.
    EXPECT_EQ(editor.m_gridTables.TextMatrix(2, 0), "1");
  });
  EXPECT_TRUE(Boxes().empty());
}

// The list is filled once when the dialog loads and once more when the system tables box is
// clicked, which makes two messages.
TEST_F(frmVXQueryTablesTest, a_source_without_design_interface_says_so_at_each_fill) {
  auto plain = AddedQuerySource("Plain", dir_.File("streets.gpkg"), false);
  auto type = QueriedType("Pipes", plain.Get(), "SELECT * FROM Streets", {});
  Open(type.Get(), {Look([](frmVXQuery& editor) {
                      EXPECT_EQ(editor.m_listTables.ListCount(), 0);
                      ASSERT_TRUE(editor.m_checkSystem.UserClick());
                    }),
                    Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 2u);
  for (const auto& box : Boxes()) {
    EXPECT_EQ(box.prompt, "This data source has no design interface");
    EXPECT_EQ(box.title, "Unable to access");
    EXPECT_EQ(box.icon, ui::vbExclamation);
  }
}

TEST_F(frmVXQueryTablesTest, pages_of_fifty_records_are_numbered_and_lowered_past_the_end) {
  // Roads has 120 records and none matches ID > 1000. The table browser has pages to turn while
  // the result preview of the same dialog stays empty.
  Opened("SELECT * FROM Roads WHERE ID > 1000", [](frmVXQuery& editor) {
    const ui::HFlexGrid& grid = editor.m_gridTables;
    // One row of field names, one of types and 50 records make 52 rows.
    EXPECT_EQ(grid.Rows(), 52);
    EXPECT_EQ(RowOf(grid, 0), (Texts{"", "ID", "NAME", "LENGTH"}));
    EXPECT_EQ(RowOf(grid, 1), (Texts{"", "Integer", "String", "Double"}));
    EXPECT_EQ(RowOf(grid, 2), (Texts{"1", "1", "Road 1", "1.5"}));
    // A Null leaves its cell empty.
    EXPECT_EQ(RowOf(grid, 3), (Texts{"2", "2", "Road 2", ""}));
    // Going back from the first page is accepted and leaves the page at 1.
    ASSERT_TRUE(editor.m_btnTablesPrev.UserClick());
    EXPECT_EQ(editor.TablePage(), 1);
    ASSERT_TRUE(editor.m_btnTablesNext.UserClick());
    ASSERT_TRUE(editor.m_btnTablesNext.UserClick());
    // Page 3 skips 2 * 50 records, so its first row is record 101, whose LENGTH is 101 * 1.5 =
    // 151.5.
    EXPECT_EQ(RowOf(grid, 2), (Texts{"101", "101", "Road 101", "151.5"}));
    // Row 2 holds record 101, so row 21 holds 101 + 19 = 120, the last record of the table.
    EXPECT_EQ(RowOf(grid, 21)[1], "120");
    // Rows after the last record keep their number and have empty cells, so a page has 50 numbered
    // rows even when it is not full.
    EXPECT_EQ(RowOf(grid, 22), (Texts{"121", "", "", ""}));
    EXPECT_EQ(grid.TextMatrix(51, 0), "150");
    // Page 4 would begin at record 151, past the 120 there are, so the browser goes back to page 3
    // and shows it again.
    ASSERT_TRUE(editor.m_btnTablesNext.UserClick());
    EXPECT_EQ(editor.TablePage(), 3);
    EXPECT_EQ(RowOf(grid, 2)[1], "101");

    // Selecting another table starts at page 1 again, not at page 3. Valves fits on one page, so
    // Next is lowered back to 1 at once.
    ASSERT_TRUE(editor.m_listTables.UserSelect(2));
    ASSERT_EQ(editor.m_listTables.Text(), "Valves");
    ASSERT_TRUE(editor.m_btnTablesNext.UserClick());
    EXPECT_EQ(editor.TablePage(), 1);
    EXPECT_EQ(RowOf(grid, 2), (Texts{"1", "1"}));

    // An empty result keeps the page asked for.
    ASSERT_TRUE(editor.m_btnQueryTablesNext.UserClick());
    EXPECT_EQ(editor.ResultPage(), 2);
    // Page 2 is numbered from 50 + 1 to 50 + 50 although there is no record to show. Unlike the
    // table browser, the result preview does not lower the page here.
    EXPECT_EQ(editor.m_gridQuery.TextMatrix(2, 0), "51");
    EXPECT_EQ(editor.m_gridQuery.TextMatrix(51, 0), "100");
    EXPECT_EQ(editor.m_gridQuery.TextMatrix(2, 1), "");
  });
}

// Counted in 16 bits, the records to skip overflowed after page 656.
TEST_F(frmVXQueryTablesTest, pages_beyond_656_are_numbered_and_filled) {
  // The source gets its name before it joins the project, and the type below then runs its query
  // on it.
  com::ComPtr<QueryTablesSequenceSource> sequence;
  ASSERT_EQ(com::MakeObject(&sequence), S_OK);
  ASSERT_EQ(sequence->SetName("Sequence"), S_OK);
  ASSERT_EQ(edit_->AddDataSource(sequence.Get()), S_OK);
  auto type = QueriedType("Counts", sequence.Get(), "SELECT N FROM Sequence", {});
  Open(type.Get(), {Look([](frmVXQuery& editor) {
                      // The dialog opens on page 1, so 656 clicks lead to page 657.
                      for (int page = 2; page <= 657; ++page)
                        ASSERT_TRUE(editor.m_btnQueryTablesNext.UserClick());
                      EXPECT_EQ(editor.ResultPage(), 657);
                      // Page 657 skips 656 * 50 = 32800 records, more than the 32767 a signed
                      // 16-bit number can hold. Page 656 skips 32750 and would still fit.
                      EXPECT_EQ(RowOf(editor.m_gridQuery, 2), (Texts{"32801", "32801"}));
                      EXPECT_EQ(RowOf(editor.m_gridQuery, 51), (Texts{"32850", "32850"}));
                    }),
                    Click("m_btnCancel")});
}

TEST_F(frmVXQueryTablesTest, a_stored_query_with_parameters_shows_its_text_instead_of_a_page) {
  // The view has to exist before the dialog opens, because the table list is filled while it
  // loads.
  gdb::Database::Open(dir_.File("network.gpkg"), false)
      ->Execute("CREATE VIEW Closures AS SELECT * FROM Roads WHERE ID = 7;");
  // The view itself takes no parameter. The question mark that makes the dialog show a text comes
  // from this entry of the source.
  roads_->storedQueries["Closures"] = "SELECT * FROM Roads WHERE ID = ?";
  Opened("SELECT * FROM Closures", [](frmVXQuery& editor) {
    ASSERT_EQ(editor.m_listTables.Text(), "Closures");
    EXPECT_TRUE(editor.m_SQLTextBox.Visible());
    EXPECT_EQ(editor.m_SQLTextBox.Text(), "SELECT * FROM Roads WHERE ID = ?");
    for (const ui::Control* hidden : std::vector<const ui::Control*>{
             &editor.m_gridTables, &editor.m_btnTablesPrev, &editor.m_btnTablesNext})
      EXPECT_FALSE(hidden->Visible());
    ASSERT_TRUE(editor.m_SQLTextBox.UserFocus());
    // Entering the box selects its whole text, which is 32 characters long.
    EXPECT_EQ(editor.m_SQLTextBox.SelLength(), 32);
    ASSERT_TRUE(editor.m_btnAllRecords.UserClick());
    // All Records selects from the stored query by its quoted name and does not copy the text
    // shown in the box.
    EXPECT_EQ(editor.m_textQuery.Text(), "SELECT * FROM \"Closures\"");
    // Another entry without stored text brings the grid back in place of the text box.
    ASSERT_TRUE(editor.m_listTables.UserSelect(2));
    EXPECT_FALSE(editor.m_SQLTextBox.Visible());
    EXPECT_TRUE(editor.m_gridTables.Visible());
  });
}

TEST_F(frmVXQueryTablesTest, the_results_run_with_the_test_values_and_the_text_flags) {
  Opened("SELECT * FROM Roads WHERE NAME = ? AND ID = ?",
         [this](frmVXQuery& editor) {
           // Row 0 is the header, so parameter 1 is in row 1. Column 1 holds the text flag and
           // column 2 the test value.
           ui::HFlexGrid& rows = editor.m_gridParameters;
           rows.SetTextMatrix(1, 2, "Main St");
           // Only "Y" counts as text.
           rows.SetTextMatrix(2, 1, "y");
           rows.SetTextMatrix(2, 2, "7");
           // The log is emptied right before the click, so the calls compared below belong to this
           // run alone.
           roads_->log.calls.clear();
           ASSERT_TRUE(editor.m_btnShowResults.UserClick());
           // The parameters come first, with the flags as edited: CODE was stored as T and runs as
           // N because of the small y. The test values follow in row order.
           EXPECT_EQ(roads_->log.calls, (Texts{"NAME:T", "CODE:N", "Main St", "7"}));
           EXPECT_EQ(RowOf(editor.m_gridQuery, 2), (Texts{"1", "7", "Main St", "10.5"}));
           // One record matches, and the next row shows its number and empty cells.
           EXPECT_EQ(RowOf(editor.m_gridQuery, 3), (Texts{"2", "", "", ""}));
         },
         {"NAME:T", "CODE:T"});
}

TEST_F(frmVXQueryTablesTest, a_statement_that_is_no_query_previews_nothing_and_changes_nothing) {
  Opened("DELETE FROM Roads", [](frmVXQuery& editor) {
    // The grid is left with the number column and one empty column.
    EXPECT_EQ(editor.m_gridQuery.Cols(), 2);
    EXPECT_EQ(RowOf(editor.m_gridQuery, 0), (Texts{"", ""}));
    ASSERT_TRUE(editor.m_btnShowResults.UserClick());
  });
  EXPECT_TRUE(Boxes().empty());
  // The count runs on the same source after DELETE was both opened and clicked. All 120 records
  // are still there, so neither step executed the statement.
  Opened("SELECT COUNT(*) AS N FROM Roads",
         [](frmVXQuery& editor) { EXPECT_EQ(editor.m_gridQuery.TextMatrix(2, 1), "120"); });
}

TEST_F(frmVXQueryTablesTest, a_failing_run_is_shown_under_its_source_once_the_dialog_shows) {
  com::testing::FailCall("IVxQueryCursor.Execute", E_FAIL, 1, -1, "The query cannot run");
  Opened("SELECT * FROM Roads", [](frmVXQuery& editor) {
    // The preview already runs while the dialog loads, and that run fails too, but without a
    // message. The single box counted at the end comes from the click.
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(editor.m_btnShowResults.UserClick());
  });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The query cannot run");
  EXPECT_EQ(Boxes()[0].title, "IVxQueryCursor.Execute");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
}

// Three columns fit and share the width. Eight would get less than 1000 each, so they are set to
// 1000 and the grid scrolls. Six give the 7 columns the grid already has, and their widths stay as
// they were.
TEST_F(frmVXQueryTablesTest, columns_share_the_width_or_scroll_and_fit_their_longest_text) {
  Opened("SELECT * FROM Roads", [](frmVXQuery& editor) {
    ui::HFlexGrid& grid = editor.m_gridQuery;
    grid.SetWidth(6000);
    grid.SetColWidth(0, 300);
    const struct {
      const char* text;
      int32_t width;
    } cases[] = {
        {"SELECT ID, NAME, LENGTH FROM Roads", 1787},
        {"SELECT ID, ID, ID, ID, ID, ID, ID, ID FROM Roads", 1000},
        {"SELECT ID, ID, ID, ID, ID, ID FROM Roads", 555},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      // Each case starts from 7 columns of width 555, so a width left by the case before cannot
      // pass for a result.
      grid.SetCols(7);
      grid.SetColWidth(-1, 555);
      // Column -1 in the line before means all columns, so the number column has to get its 300
      // back.
      grid.SetColWidth(0, 300);
      editor.m_textQuery.SetText(c.text);
      ASSERT_TRUE(editor.m_btnShowResults.UserClick());
      for (int32_t col = 1; col < grid.Cols(); ++col) EXPECT_EQ(grid.ColWidth(col), c.width);
      EXPECT_EQ(grid.ColWidth(0), 300);
    }
    editor.m_gridTables.SetTextMatrix(5, 2, "12345678901234567890");
    ASSERT_TRUE(editor.m_gridTables.UserDblClickCell(5, 2));
    // Both widths checked here come to 120 for each character plus 100: 20 * 120 + 100 = 2500, and
    // 300 * 120 + 100 = 36100.
    EXPECT_EQ(editor.m_gridTables.ColWidth(2), 2500);
    // 300 characters: no 16-bit limit.
    editor.m_gridTables.SetTextMatrix(6, 3, std::string(300, 'x'));
    ASSERT_TRUE(editor.m_gridTables.UserDblClickCell(6, 3));
    EXPECT_EQ(editor.m_gridTables.ColWidth(3), 36100);
  });
}

TEST_F(frmVXQueryTablesTest, all_records_takes_the_select_all_text_of_the_selected_table) {
  for (bool refresh : {true, false}) {
    SCOPED_TRACE(refresh);
    // Cleared for each round, so that the flag read later tells what this dialog alone has done.
    Start::Program().g_oVXO->SetModified(false);
    auto type = QueriedType(refresh ? "Pipes" : "Ducts", roads_.Get(),
                            "SELECT * FROM Pipes WHERE ID = ?", {"ID:N"});
    Open(type.Get(),
         {Look([](frmVXQuery& editor) {
            ASSERT_TRUE(editor.m_labelParameters.Visible());
            // Leaves page 1, so that the return to it after All Records can be seen. Turning pages
            // does not mark the project as modified.
            ASSERT_TRUE(editor.m_btnQueryTablesNext.UserClick());
            EXPECT_FALSE(Start::Program().g_oVXO->Modified());
            ASSERT_EQ(editor.m_listTables.Text(), "Pipes");
            ASSERT_TRUE(editor.m_btnAllRecords.UserClick());
            EXPECT_EQ(editor.m_textQuery.Text(), "SELECT * FROM \"Pipes\"");
            // The rows are derived from the new text at once.
            EXPECT_FALSE(editor.m_labelParameters.Visible());
            EXPECT_EQ(editor.ResultPage(), 1);
            EXPECT_EQ(RowOf(editor.m_gridQuery, 3), (Texts{"2", "2", "8"}));
          }),
          Look([refresh](frmVXQuery& editor) {
            // The text set by All Records counts as an edit of the project when the dialog was
            // opened to refresh, and otherwise marks nothing.
            EXPECT_EQ(Start::Program().g_oVXO->Modified(), refresh);
            // With no table selected there is nothing to select from, so All Records leaves the
            // typed text alone.
            editor.m_listTables.SetListIndex(-1);
            editor.m_textQuery.SetText("SELECT 1");
            ASSERT_TRUE(editor.m_btnAllRecords.UserClick());
            EXPECT_EQ(editor.m_textQuery.Text(), "SELECT 1");
          }),
          Click("m_btnCancel")},
         refresh);
  }
}

// The table list makes All Records the default button, the parameter cells and the query text make
// it Show Results, and the data source list makes it OK.
TEST_F(frmVXQueryTablesTest, the_focus_chooses_the_default_button) {
  Opened("SELECT * FROM Roads WHERE ID = ?",
         [](frmVXQuery& editor) {
           ASSERT_TRUE(editor.m_listTables.UserFocus());
           EXPECT_TRUE(editor.m_btnAllRecords.Default());
           // Clicking a value cell puts the focus into the box that edits it, and this box chooses
           // the default button.
           ASSERT_TRUE(editor.m_gridParameters.UserClickCell(1, 2));
           ASSERT_TRUE(editor.m_TextBoxU.HasFocus());
           EXPECT_TRUE(editor.m_btnShowResults.Default());
           ASSERT_TRUE(editor.m_comboDataSources.UserFocus());
           EXPECT_TRUE(editor.m_btnOK.Default());
           ASSERT_TRUE(editor.m_textQuery.UserFocus());
           EXPECT_TRUE(editor.m_btnShowResults.Default());
           // The list is entered a second time to show that the default follows every change of
           // focus, not just the first.
           ASSERT_TRUE(editor.m_listTables.UserFocus());
           EXPECT_TRUE(editor.m_btnAllRecords.Default());
         },
         {"ID:N"});
}

}  // namespace
}  // namespace designer::testing
