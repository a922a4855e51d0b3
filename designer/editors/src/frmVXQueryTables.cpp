// frmVXQuery: the table browser and the paged previews. The table list shows the chosen data
// source's tables with the one the query reads from selected; each preview shows one page of
// records, its cursor run again and moved record by record to the page's first record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "editors/frmVXQuery.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Utilitaires.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "schematic/Classes.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "win/Text.h"

namespace designer {

namespace {

// Lists the tables of the data source and fills the two preview grids. ShowTablePage and
// ShowResultsPage each work out a query text and hand it to FillGridPage, which gets an executed
// cursor from OpenQueryCursor, writes the headings, skips to the page and copies the records. The
// page number travels by reference, so a step past the last record is taken back in m_tablePage or
// m_resultPage themselves. m_cursor keeps the last opened cursor for both grids, and opening
// another closes it first.
constexpr int32_t kQueryTablesCharacterWidth = 120;
constexpr int32_t kQueryTablesFitMargin = 100;
constexpr int32_t kQueryTablesFieldWidth = 1000;
constexpr int32_t kQueryTablesScrollMargin = 340;

// Counts from 1, as the COM lists do. Any failing call leaves as an exception, which the callers
// turn into a message or ignore.
std::string QueryTablesItemName(IVxFieldNameList& names, LONG index) {
  com::ComPtr<IVxFieldName> item;
  com::ThrowIfFailed(names.Item(index, item.ReleaseAndGetAddressOf()));
  com::Bstr name;
  com::ThrowIfFailed(item->Name(&name));
  return name.str();
}

bool QueryTablesAfterLast(IVxQueryCursor& cursor) {
  VARIANT_BOOL afterLast = VARIANT_FALSE;
  com::ThrowIfFailed(cursor.IsAfterLast(&afterLast));
  return afterLast != VARIANT_FALSE;
}

bool QueryTablesBeforeFirst(IVxQueryCursor& cursor) {
  VARIANT_BOOL beforeFirst = VARIANT_FALSE;
  com::ThrowIfFailed(cursor.IsBeforeFirst(&beforeFirst));
  return beforeFirst != VARIANT_FALSE;
}

// Asks the cursor itself for its definition interface, the one that knows the SQL text, the fields
// and their types; a cursor without it makes this throw.
com::ComPtr<IVxQueryDefinition> QueryTablesDefinition(IVxQueryCursor& cursor) {
  com::ComPtr<IVxQueryDefinition> definition;
  com::ThrowIfFailed(
      cursor.QueryInterface(IVxQueryDefinition::kIid, definition.ReleaseAndGetVoidAddress()));
  return definition;
}

}  // namespace

void frmVXQuery::ConnectTableBrowser() {
  m_listTables.OnClick = [this] { m_listTables_Click(); };
  m_listTables.OnDblClick = [this] { m_btnAllRecords_Click(); };
  DefaultWhileFocused(m_listTables, m_btnAllRecords);
  m_checkSystem.OnClick = [this] { m_checkSystem_Click(); };
  // Next counts up without knowing whether the page exists; FillGridPage lowers m_tablePage again
  // when the records end before it. Previous stops at 1 but still reads the page anew.
  m_btnTablesNext.OnClick = [this] { ShowTablePage(++m_tablePage); };
  m_btnTablesPrev.OnClick = [this] {
    if (m_tablePage > 1) --m_tablePage;
    ShowTablePage(m_tablePage);
  };
  m_btnAllRecords.OnClick = [this] { m_btnAllRecords_Click(); };
  m_btnShowResults.OnClick = [this] { m_btnShowResults_Click(); };
  m_btnQueryTablesNext.OnClick = [this] { ShowResultsPage(++m_resultPage); };
  m_btnQueryTablesPrev.OnClick = [this] {
    if (m_resultPage > 1) --m_resultPage;
    ShowResultsPage(m_resultPage);
  };
  m_gridTables.OnDblClick = [this] { AutoFitColumn(m_gridTables); };
  m_gridQuery.OnDblClick = [this] { AutoFitColumn(m_gridQuery); };
  m_SQLTextBox.OnGotFocus = [this] { Utilitaires::SelectAllText(m_SQLTextBox); };
  DefaultWhileFocused(m_textQuery, m_btnShowResults);
}

// Gives the table name in upper case, which is why FillTableList raises its entries before
// comparing. A text that does not begin with SELECT, or has no FROM between spaces, is taken as a
// table name itself and comes back trimmed, in its own case.
std::string frmVXQuery::GetTableNameFromQuery(const std::string& query) {
  // Only the space is a blank here: a line break before FROM finds no table.
  const std::string upper = win::ToUpper(query);
  const size_t from = upper.find(" FROM ");
  if (Utilitaires::Trim(upper).rfind("SELECT", 0) != 0 || from == std::string::npos)
    return Utilitaires::Trim(query);
  // Skips the six characters of the FROM with its two spaces. In "select * from Parts, Items" it
  // is found at 8, the name starts at 14 and the comma at 19 ends it, giving PARTS. Searching from
  // here keeps commas of the field list out; a search that finds nothing yields the largest value,
  // so the minimum picks the other.
  const size_t start = from + 6;
  // The name ends at whichever of WHERE and a comma comes first, else at the end.
  const size_t end = std::min(upper.find(" WHERE ", start), upper.find(',', start));
  return Utilitaires::Trim(
      upper.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Empties the list and both grids before asking the data source, so nothing of the former source
// remains if a call fails. A source without the tables interface gets a message; other failures
// are thrown to the caller.
void frmVXQuery::FillTableList() {
  m_listTables.Clear();
  m_gridQuery.Clear();
  m_gridTables.Clear();
  if (!dataSource_) return;
  com::ComPtr<IVxDataSourceTables> tables;
  if (FAILED(dataSource_->QueryInterface(IVxDataSourceTables::kIid,
                                         tables.ReleaseAndGetVoidAddress()))) {
    ui::MsgBox(Dictionary().ThisDataSourceHasNoDesignInterface(), ui::vbExclamation,
               Dictionary().UnableToAccess());
    return;
  }
  com::ComPtr<IVxFieldNameList> names;
  com::ThrowIfFailed(
      tables->GetTableNames(m_checkSystem.Value() == ui::vbChecked ? VARIANT_TRUE : VARIANT_FALSE,
                            names.ReleaseAndGetAddressOf()));
  LONG count = 0;
  if (names) com::ThrowIfFailed(names->Count(&count));
  for (LONG index = 1; index <= count; ++index)
    m_listTables.AddItem(QueryTablesItemName(*names, index));
  const std::string table = GetTableNameFromQuery(queryText_);
  // Falls back to the first table when the query names none of those listed; an empty list gives
  // -1 and nothing is selected.
  int32_t chosen = m_listTables.ListCount() > 0 ? 0 : -1;
  for (int32_t index = 0; index < m_listTables.ListCount(); ++index) {
    if (win::ToUpper(m_listTables.List(index)) == table) {
      chosen = index;
      break;
    }
  }
  m_tablePage = 1;
  // Selecting raises the list's Click, which shows the table's first page.
  if (chosen >= 0) m_listTables.SetListIndex(chosen);
  Refresh();
}

// Shows the selected table through its select-all query. With no table selected the grid is left
// cleared. COM failures end in a message here, so the button and list handlers need no handling of
// their own.
void frmVXQuery::ShowTablePage(int32_t& page) {
  m_gridTables.Clear();
  m_gridTables.SetRows(kPreviewRows);
  m_gridTables.SetTopRow(2);
  if (m_listTables.ListIndex() < 0) return;
  try {
    com::ComPtr<IVxDataSourceTables> tables;
    com::ThrowIfFailed(
        dataSource_->QueryInterface(IVxDataSourceTables::kIid, tables.ReleaseAndGetVoidAddress()));
    com::ComPtr<IVxQueryCursor> table;
    com::ThrowIfFailed(
        tables->GetTable(com::Bstr(m_listTables.Text()), table.ReleaseAndGetAddressOf()));
    // The call can succeed and still hand back no table; throwing lets the handler below report
    // that like any other failure.
    if (!table) throw com::ComError(E_POINTER, "The table cannot be found", "frmVXQuery");
    com::ComPtr<IVxQueryParameters> parameters;
    com::ThrowIfFailed(table->Parameters(parameters.ReleaseAndGetAddressOf()));
    LONG count = 0;
    // A table that hands back no parameter list counts as having none and is previewed.
    if (parameters) com::ThrowIfFailed(parameters->Count(&count));
    const com::ComPtr<IVxQueryDefinition> definition = QueryTablesDefinition(*table);
    const bool stored = count != 0;
    // A stored query that takes parameters cannot be previewed: its text is shown instead.
    m_SQLTextBox.SetVisible(stored);
    for (ui::Control* preview :
         std::initializer_list<ui::Control*>{&m_gridTables, &m_btnTablesPrev, &m_btnTablesNext})
      preview->SetVisible(!stored);
    com::Bstr sql;
    if (stored) {
      com::ThrowIfFailed(definition->SqlText(&sql));
      m_SQLTextBox.SetText(sql.str());
    } else {
      com::ThrowIfFailed(definition->SelectAllSql(&sql));
      FillGridPage(page, sql.str(), m_gridTables, nullptr);
    }
  } catch (const com::ComError& failure) {
    ui::MsgBox(failure.Description(), ui::vbExclamation, failure.Source());
  }
  Refresh();
}

// Runs queryText_ with the test values typed into the parameter grid. While the parameter section
// is hidden the parameters pointer stays null, and OpenQueryCursor then leaves out everything
// about parameters.
void frmVXQuery::ShowResultsPage(int32_t& page) {
  m_gridQuery.Clear();
  if (!dataSource_) return;
  try {
    com::ComPtr<IVxQueryParameters> parameters;
    if (m_labelParameters.Visible()) {
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameters, &parameters));
      // Row 0 holds the titles. One parameter is added for each later row, so its index in the
      // list equals its grid row, which OpenQueryCursor relies on to find the names.
      for (int32_t row = 1; row < m_gridParameters.Rows(); ++row) {
        com::ComPtr<IVxQueryParameter> parameter;
        com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameter, &parameter));
        const bool isText = m_gridParameters.TextMatrix(row, 1) == kParameterIsText;
        com::ThrowIfFailed(parameter->SetIsText(isText ? VARIANT_TRUE : VARIANT_FALSE));
        // The test value travels as the name until the cursor is opened.
        com::ThrowIfFailed(parameter->SetName(com::Bstr(m_gridParameters.TextMatrix(row, 2))));
        com::ThrowIfFailed(parameters->Add(parameter.Get()));
      }
    }
    FillGridPage(page, queryText_, m_gridQuery, parameters.Get());
  } catch (const std::exception& failure) {
    ReportPreviewFailure(failure);
  }
  Refresh();
}

// Gives back an executed cursor, or an empty pointer when there is no source, the text cannot be
// prepared or a call fails; only the last case is reported. m_cursor is set after Execute has
// succeeded, so it never holds a cursor that failed to run.
com::ComPtr<IVxQueryCursor> frmVXQuery::OpenQueryCursor(const std::string& query,
                                                        IVxDataSource* source,
                                                        IVxQueryParameters* parameters) {
  if (!source) return {};
  try {
    if (m_cursor) com::ThrowIfFailed(m_cursor->Close());
    m_cursor.Reset();
    com::ComPtr<IVxQueryCursor> cursor;
    // A text the data source cannot prepare previews nothing, without a word.
    if (FAILED(source->PrepareQuery(com::Bstr(query), cursor.ReleaseAndGetAddressOf())) || !cursor)
      return {};
    if (parameters) {
      com::ComPtr<IVxValueList> values;
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxValueList, &values));
      LONG count = 0;
      com::ThrowIfFailed(parameters->Count(&count));
      // Separates what ShowResultsPage packed together. A parameter arriving with the name "0"
      // puts "0" into the value list and then gets its real name from column 0 of the same grid
      // row. The value must be read before the name overwrites it.
      for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<IVxQueryParameter> parameter;
        com::ThrowIfFailed(parameters->Item(index, parameter.ReleaseAndGetAddressOf()));
        com::Bstr testValue;
        com::ThrowIfFailed(parameter->Name(&testValue));
        com::ThrowIfFailed(values->Add(com::Variant(testValue.str())));
        com::ThrowIfFailed(parameter->SetName(com::Bstr(m_gridParameters.TextMatrix(index, 0))));
      }
      // Comes after the loop, when the parameters carry their real names again; the values have to
      // be set before Execute.
      com::ThrowIfFailed(QueryTablesDefinition(*cursor)->SetSql(com::Bstr(query), parameters));
      if (count >= 1) com::ThrowIfFailed(cursor->SetParameterValues(values.Get()));
    }
    com::ThrowIfFailed(cursor->Execute());
    m_cursor = cursor;
    return cursor;
  } catch (const std::exception& failure) {
    ReportPreviewFailure(failure);
    return {};
  }
}

// Works in stages: open the cursor, write names and types, skip to the page, number the rows, copy
// the records. A failure up to the numbering is reported and ends the fill; after that each step
// may fail alone. An empty query leaves the grid as the caller cleared it.
void frmVXQuery::FillGridPage(int32_t& page, const std::string& query, ui::HFlexGrid& grid,
                              IVxQueryParameters* parameters) {
  if (query.empty()) return;
  const com::ComPtr<IVxQueryCursor> cursor = OpenQueryCursor(query, dataSource_.Get(), parameters);
  if (!cursor) {
    grid.SetCols(2);
    SizeColumns(grid, 2);
    return;
  }
  std::vector<std::string> fields;
  try {
    com::ThrowIfFailed(cursor->Execute());
    const com::ComPtr<IVxQueryDefinition> definition = QueryTablesDefinition(*cursor);
    com::ComPtr<IVxFieldNameList> names;
    com::ThrowIfFailed(definition->FieldNames(names.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxValueList> types;
    com::ThrowIfFailed(definition->FieldTypes(types.ReleaseAndGetAddressOf()));
    LONG count = 0;
    com::ThrowIfFailed(names->Count(&count));
    // One column more than there are fields, as column 0 carries the record numbers. Field numbers
    // count from 1 and so serve directly as grid columns. Names and types take rows 0 and 1, which
    // puts the first record in row 2.
    const int32_t columns = static_cast<int32_t>(count) + 1;
    grid.SetCols(columns);
    grid.SetRows(kPreviewRows);
    for (LONG field = 1; field <= count; ++field) {
      fields.push_back(QueryTablesItemName(*names, field));
      com::Variant type;
      com::ThrowIfFailed(types->Item(field, &type));
      const auto column = static_cast<int32_t>(field);
      grid.SetTextMatrix(0, column, fields.back());
      grid.SetTextMatrix(1, column, VexloUtils::FieldTypeName(com::ToInt32(type)));
    }
    SizeColumns(grid, columns);
    // Skipping is tried only when the cursor stands on a record; otherwise the page number stays
    // as it was given.
    if (!QueryTablesAfterLast(*cursor) && !QueryTablesBeforeFirst(*cursor)) {
      // Counted in 64 bits: a 16-bit count ended the previews after page 656.
      SkipRows(*cursor, int64_t{page - 1} * PreviewPageSize);
      // The page asked for lies past the end. If pages held 50 records and the query gave 100,
      // page 3 would skip all 100 and land here, go back to page 2 and skip 50. One step is enough
      // for Next, which advances by one.
      if (QueryTablesAfterLast(*cursor)) {
        --page;
        SkipRows(*cursor, int64_t{page - 1} * PreviewPageSize);
      }
    }
    // The numbers run on across pages: with 50 a page, page 3 starts at 101. They are written for
    // the full page, also where it has fewer records.
    for (int32_t row = 1; row <= PreviewPageSize; ++row)
      grid.SetTextMatrix(row + 1, 0, std::to_string(int64_t{page - 1} * PreviewPageSize + row));
  } catch (const std::exception& failure) {
    ReportPreviewFailure(failure);
    return;
  }
  // The records: a value that cannot be read leaves its cell empty and the fill goes on.
  for (int32_t row = 1; row <= PreviewPageSize; ++row) {
    // Stays false if the end cannot be read; the loop is still bounded by the page size.
    bool afterLast = false;
    IgnoringFailures("reading the cursor's end",
                     [&] { afterLast = QueryTablesAfterLast(*cursor); });
    if (afterLast) break;
    for (size_t field = 0; field < fields.size(); ++field) {
      IgnoringFailures("reading a field's value", [&] {
        com::Variant value;
        com::ThrowIfFailed(cursor->Value(com::Bstr(fields[field]), &value));
        // A database null leaves the cell empty instead of being turned into text.
        if (value.vt != VT_NULL)
          grid.SetTextMatrix(row + 1, static_cast<int32_t>(field) + 1, com::ToText(value));
      });
    }
    // Kept apart from the reading of values, so a field that fails cannot stop the cursor from
    // advancing.
    IgnoringFailures("moving to the next row", [&] { com::ThrowIfFailed(cursor->MoveNext()); });
  }
  // Closes the cursor once the page is read. After the early return above it is still open, and
  // the next OpenQueryCursor closes it through m_cursor.
  IgnoringFailures("closing the cursor", [&] { com::ThrowIfFailed(cursor->Close()); });
}

// Goes back to the first record before counting, so a second call on the same cursor does not add
// to the first. Zero records leaves it on the first one, and running out of records ends the loop
// without an error.
void frmVXQuery::SkipRows(IVxQueryCursor& cursor, int64_t records) {
  com::ThrowIfFailed(cursor.MoveFirst());
  for (int64_t skipped = 0; skipped < records && !QueryTablesAfterLast(cursor); ++skipped)
    com::ThrowIfFailed(cursor.MoveNext());
}

// Shares the width among the fields when each can have more than 1000, else gives each 1000. A
// grid of 5340 with a first column of 500 and 3 fields gives (5340 - 340 - 500) / 3 = 1500; with 8
// fields each gets 1000. When the width is exactly 1000 a field, the column widths are left alone.
void frmVXQuery::SizeColumns(ui::HFlexGrid& grid, int32_t columns) {
  grid.SetCols(columns);
  const int32_t fields = columns - 1;
  const double thousands = grid.Width() / 1000.0;
  if (thousands == fields) return;
  const int32_t width =
      thousands > fields
          ? static_cast<int32_t>(std::nearbyint(
                static_cast<double>(grid.Width() - kQueryTablesScrollMargin - grid.ColWidth(0)) /
                fields))
          : kQueryTablesFieldWidth;
  for (int32_t column = 1; column < columns; ++column) grid.SetColWidth(column, width);
}

// Fits the column under the mouse to its longest text, heading rows included. It counts code
// points rather than bytes, so an accented letter is not counted twice in UTF-8: 12 characters
// give 12 * 120 + 100 = 1540.
void frmVXQuery::AutoFitColumn(ui::HFlexGrid& grid) {
  const int32_t column = grid.MouseCol();
  size_t longest = 0;
  for (int32_t row = 0; row < grid.Rows(); ++row)
    longest = std::max(longest, win::CodePointCount(grid.TextMatrix(row, column)));
  grid.SetColWidth(
      column, kQueryTablesCharacterWidth * static_cast<int32_t>(longest) + kQueryTablesFitMargin);
}

void frmVXQuery::ReportPreviewFailure(const std::exception& failure) const {
  // While the dialog loads, a preview that fails stays quiet.
  if (!Visible()) return;
  // Only a COM error names its source for the title; for other exceptions the title is passed
  // empty.
  const auto* error = dynamic_cast<const com::ComError*>(&failure);
  ui::MsgBox(failure.what(), ui::vbExclamation, error ? error->Source() : std::string());
}

// Runs for a click and for the selection made by FillTableList alike, so a newly chosen table
// starts at its first page.
void frmVXQuery::m_listTables_Click() {
  m_tablePage = 1;
  ShowTablePage(m_tablePage);
}

void frmVXQuery::m_checkSystem_Click() {
  if (!dataSource_) return;
  m_listTables.Clear();
  // As on the data source choice, a failing fill keeps what it listed.
  IgnoringFailures("filling the table list", [this] { FillTableList(); });
}

// Makes the selected table's select-all text the query and runs it at once. Unlike in
// ShowTablePage, a failing COM call here is not caught and passes to the caller.
void frmVXQuery::m_btnAllRecords_Click() {
  if (m_listTables.ListIndex() < 0) return;
  com::ComPtr<IVxDataSourceTables> tables;
  com::ThrowIfFailed(
      dataSource_->QueryInterface(IVxDataSourceTables::kIid, tables.ReleaseAndGetVoidAddress()));
  com::ComPtr<IVxQueryCursor> table;
  com::ThrowIfFailed(
      tables->GetTable(com::Bstr(m_listTables.Text()), table.ReleaseAndGetAddressOf()));
  com::Bstr sql;
  com::ThrowIfFailed(QueryTablesDefinition(*table)->SelectAllSql(&sql));
  queryText_ = sql.str();
  // Must come before the results are shown: it folds the line breaks of queryText_ and brings the
  // parameter rows in line with the new text, and ShowResultsPage reads both.
  UpdateParameters();
  m_btnShowResults_Click();
  // Choosing the table whose text is already in the box runs it again but does not mark the query
  // as modified.
  if (m_textQuery.Text() == queryText_) return;
  m_textQuery.SetText(queryText_);
  MarkModified();
}

// A fresh run starts at page 1; the page buttons call ShowResultsPage directly to keep their
// place.
void frmVXQuery::m_btnShowResults_Click() {
  m_resultPage = 1;
  ShowResultsPage(m_resultPage);
}

}  // namespace designer
