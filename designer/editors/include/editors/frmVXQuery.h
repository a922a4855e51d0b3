// frmVXQuery: the modal query editor, taken fresh for each use. It edits the query of a diagram
// or element type, or of a query attribute: the data source it runs on, its SQL text and its
// parameters, and writes the three back to the object at OK.
//
// The opener sets RefreshInformation, Container and the edited object (ObjectType or
// AttributeQuery) first, then the header; the first header value loads the dialog, which
// reads the object and the project through the container.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "editors/ObjectEditorHeader.h"
#include "grid/ObjectDialog.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/DataAccessInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

class Splitter;

class frmVXQuery : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1316;
  static constexpr int32_t kDesignWidth = 9975;
  static constexpr int32_t kDesignHeight = 9795;
  // Records a preview page shows.
  static constexpr int32_t PreviewPageSize = 50;
  // The parameter names offered beside the attributes, stored as shown.
  static constexpr const char* kDiagramTypeParameter = "SCH_DiagramType";
  static constexpr const char* kDiagramNameParameter = "SCH_DiagramName";
  // The settings, and the splitters' shares when none is stored.
  static constexpr std::array<const char*, 2> kSplitterValues = {"Query Editor Splitter 0 Percent",
                                                                 "Query Editor Splitter 1 Percent"};
  static constexpr std::array<int32_t, 2> kDefaultSplitterPercents = {25, 35};
  static constexpr const char* kPositionValue = "Query Editor Window Position";
  static constexpr const char* kStateValue = "Query Editor Window State";

  frmVXQuery();
  ~frmVXQuery() override;

  // True from the loading until an OK has ended without writing (no data source, the text as
  // stored: a changed one is refused with a box, the dialog open) or once it
  // has written the object.
  bool Canceled() const { return canceled_; }

  // True in a fresh instance: OK and Cancel then refresh the container, and typing marks the
  // project modified.
  bool RefreshInformation() const { return refreshInformation_; }
  void SetRefreshInformation(bool value) { refreshInformation_ = value; }
  // A diagram or element type; none unloads the dialog. Its data source is opened at once; a
  // failure is shown and the object kept as far as it was read.
  IVxObjectType* ObjectType() const { return objectType_.Get(); }
  void SetObjectType(IVxObjectType* objectType);
  // A query attribute (its owner becomes ObjectType); none, or another kind of attribute,
  // unloads the dialog and fails with a type mismatch (13).
  IVxQueryAttribute* AttributeQuery() const { return attributeQuery_.Get(); }
  void SetAttributeQuery(IVxAttribute* attribute);
  // The data source shown, previewed and stored; null for none.
  IVxDataSource* ChosenDataSource() const { return dataSource_.Get(); }
  // The left edge of splitter bar `index` (0 or 1) as a share of its frame's usable width.
  int32_t SplitterPercent(int index) const { return splitterPercents_.at(index); }
  // The pages the table and result previews show, from 1.
  int32_t TablePage() const { return m_tablePage; }
  int32_t ResultPage() const { return m_resultPage; }

  // The header.
  void SetObjectName(const std::string& name) { header.SetObjectName(name); }
  void SetObjectImage(int32_t image) { header.SetObjectImage(image); }
  void SetParentName(const std::string& name) { header.SetParentName(name); }
  void SetParentImage(int32_t image) { header.SetParentImage(image); }
  void SetInstructionMessage(const std::string& text) { header.SetInstructionMessage(text); }

  ObjectEditorHeader header{*this, "12510"};
  std::array<ui::Line, 2> Line1{{{*this, "Line1"}, {*this, "Line1"}}};
  ui::Label m_labelDataSource{*this, "m_labelDataSource", "11004"};
  ui::ComboBox m_comboDataSources{*this, "m_comboDataSources", ui::vbComboDropDownList};
  ui::CommandButton m_btnInfoDataSource{*this, "m_btnInfoDataSource"};
  ui::TextBox m_SQLTextBox{*this, "m_SQLTextBox"};

  ui::Frame frameTables{*this, "frameTables", "11011"};
  ui::ListBox m_listTables{frameTables, "m_listTables"};
  ui::CheckBox m_checkSystem{frameTables, "m_checkSystem", "11602"};
  ui::HFlexGrid m_gridTables{frameTables, "m_gridTables"};
  ui::CommandButton m_btnTablesPrev{frameTables, "m_btnTablesPrev"};
  ui::CommandButton m_btnTablesNext{frameTables, "m_btnTablesNext"};

  ui::Frame frameQuery{*this, "frameQuery", "11005"};
  ui::CommandButton m_btnAllRecords{frameQuery, "m_btnAllRecords"};
  ui::CommandButton m_btnShowResults{frameQuery, "m_btnShowResults"};
  ui::UnicodeMultiTextBox m_textQuery{frameQuery, "m_textQuery"};
  std::array<ui::Line, 2> Line2{{{frameQuery, "Line2"}, {frameQuery, "Line2"}}};
  ui::Label m_labelParameters{frameQuery, "m_labelParameters", "11016"};
  ui::HFlexGrid m_gridParameters{frameQuery, "m_gridParameters"};
  ui::Label m_labelQuery{frameQuery, "m_labelQuery", "11017"};
  ui::HFlexGrid m_gridQuery{frameQuery, "m_gridQuery"};
  ui::CommandButton m_btnQueryTablesPrev{frameQuery, "m_btnQueryTablesPrev"};
  ui::CommandButton m_btnQueryTablesNext{frameQuery, "m_btnQueryTablesNext"};
  ui::UnicodeTextBox m_TextBoxU{frameQuery, "m_TextBoxU"};
  ui::ComboBox m_comboAtt{frameQuery, "m_comboAtt"};
  ui::ComboBox m_comboIsTxt{frameQuery, "m_comboIsTxt", ui::vbComboDropDownList};

  // Bar 0 between the table list and the table preview, bar 1 between the parameters and
  // the results.
  std::array<ui::PictureBox, 2> picSplitter{
      {{frameTables, "picSplitter"}, {frameQuery, "picSplitter"}}};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
  ui::Timer tmrUpdateParameters{*this, "tmrUpdateParameters"};

 protected:
  void Unloaded() override;

 private:
  // A preview's rows: field names, field types, then a page of records.
  static constexpr int32_t kPreviewRows = PreviewPageSize + 2;
  // The Text cell of a parameter whose value is text; any other content is not.
  static constexpr const char* kParameterIsText = "Y";

  void Form_Load();
  void LoadGrids();
  void RestoreSettings();
  void StoreSettings();
  void RefreshDataSourceCombo();
  void m_comboDataSources_Click();
  void m_btnInfoDataSource_Click();
  void m_btnOK_Click();
  // Writes data source, text and parameters; false when a parameter row has no name.
  bool WriteQuery();
  com::ComPtr<IVxQueryParameters> ParametersOfGrid() const;
  void m_btnCancel_Click();
  void m_textQuery_Change();
  void picSplitter_MouseDown(int index);
  // Marks the project modified, only while RefreshInformation is set.
  void MarkModified() const;
  // The query of a diagram type itself: it takes no parameters here.
  bool IsDiagramTypeQuery() const;
  // The default button becomes `button` while `control` has the focus, OK again after.
  void DefaultWhileFocused(ui::Control& control, ui::CommandButton& button);

  // Table browser and previews (frmVXQueryTables.cpp).
  void ConnectTableBrowser();
  // Lists the chosen data source's tables and selects the one the query reads from.
  void FillTableList();
  // The table a query text reads from, in capitals; a text that is no SELECT as typed.
  static std::string GetTableNameFromQuery(const std::string& query);
  void ShowTablePage(int32_t& page);
  void ShowResultsPage(int32_t& page);
  // Fills `grid` with page `page` of the query's records; a page beyond them is lowered once.
  void FillGridPage(int32_t& page, const std::string& query, ui::HFlexGrid& grid,
                    IVxQueryParameters* parameters);
  // The query run with the parameters, kept as m_cursor; none when it cannot be run.
  com::ComPtr<IVxQueryCursor> OpenQueryCursor(const std::string& query, IVxDataSource* source,
                                              IVxQueryParameters* parameters);
  static void SkipRows(IVxQueryCursor& cursor, int64_t records);
  static void SizeColumns(ui::HFlexGrid& grid, int32_t columns);
  // Fits the column double-clicked to its longest text.
  static void AutoFitColumn(ui::HFlexGrid& grid);
  // A preview's failure: shown under its source once the dialog is shown.
  void ReportPreviewFailure(const std::exception& failure) const;
  void m_listTables_Click();
  void m_checkSystem_Click();
  void m_btnAllRecords_Click();
  void m_btnShowResults_Click();

  // Parameter grid (frmVXQueryParameters.cpp).
  void ConnectParameterGrid();
  // Fills the name lists and the rows at loading, the stored parameters' names and text flags
  // by position.
  void InitParameters();
  // Derives the rows from the count of parameters the data source finds in the text.
  void UpdateParameters();
  void SetParameterRows(int32_t count);
  // Shows or hides the parameter grid with its label and bar.
  void ShowParameterSection(bool visible);
  void HideParameterEditors();
  ui::Control* PlaceParameterEditor(int32_t column);
  struct EditorPlacement {
    int32_t left, top, width, height;
  };
  EditorPlacement GetComboPlacement(ui::HFlexGrid& grid);
  void PlaceCombo(ui::ComboBox& combo);
  EditorPlacement GetTextBoxPlacement(ui::HFlexGrid& grid);
  void PlaceTextBox();
  // Shows the editor with the cell's text (code 0 to 32) or with the character typed.
  void ShowParameterEditor(ui::HFlexGrid& grid, ui::Control& editor, int32_t code);
  void ParameterEditorKeyDown(ui::HFlexGrid& grid, ui::TextBox& editor, int16_t keyCode);
  void tmrUpdateParameters_Timer();
  void m_gridParameters_Click();
  void m_gridParameters_DblClick();
  void m_gridParameters_KeyPress(int32_t keyAscii);
  // The name or Text editor left: its text goes into the cell.
  void CommitParameterCombo(ui::ComboBox& combo);
  void m_TextBoxU_Validate();

  // Splitters and layout (frmVXQueryLayout.cpp).
  void SetUpSplitters();
  void Form_Resize();
  // A frame's width left for its two panes beside bar `index` (0 or 1).
  int32_t UsableWidth(int index) const;
  void PlaceSplitterBars();
  void ArrangeTables();
  void ArrangeQuery();

  bool canceled_ = true;
  bool refreshInformation_ = true;
  // The stored text going into the box marks nothing modified.
  bool loadingText_ = false;
  com::ComPtr<IVxQueryAttribute> attributeQuery_;
  com::ComPtr<IVxObjectType> objectType_;
  com::ComPtr<IVxDataSource> dataSource_;
  com::ComPtr<IVxQueryParameters> storedParameters_;
  std::string queryText_;
  std::string storedText_;  // the object's own, which an OK without a data source may keep
  std::array<std::string, 3> parameterTitles_;
  std::array<std::unique_ptr<Splitter>, 2> splitters_;
  std::array<int32_t, 2> splitterPercents_ = kDefaultSplitterPercents;
  bool splitterMoving_ = false;
  // The previews: the cursor of the last one and the pages shown.
  com::ComPtr<IVxQueryCursor> m_cursor;
  int32_t m_tablePage = 1;
  int32_t m_resultPage = 1;
  // The parameter editor a click opened, or none.
  ui::Control* currentEditor_ = nullptr;
  // Whether a derivation since loading read a count of parameters: until then OK gives back
  // the stored list, as the grid tells nothing of the text.
  bool parameterCountRead_ = false;
};

}  // namespace designer
