// InfoDiagramType: the property panel of a diagram type. Its tabs are General (name, parent,
// builder, data, default layout task), Rules (the builder rules "_Rules"), Associated Element
// Types (a list view) and Layout Task (the layout tasks "_Algos"), each when the application's
// policy shows its label.
//
// The panel keeps only its host and the diagram type: every Display reads the rules, layout
// tasks and named values again. Builders and layout algorithms are shown by the names of
// components created from their stored class identifiers. Labels, keys and class identifiers
// compare exactly (letter case counts).
//
// The grid's in-place editors are all lists: the panel serves the two list tabs and the default
// layout task row itself and hands the other rows to the controller's row table; Save writes a
// committed choice back at once. The extension button opens the data, query and identifier
// editors, the rule and builder property sheets and the layout parameter editor; the list
// buttons add, remove and move rules and move layout tasks, all in memory until the project is
// saved.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "foundation/Start.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

namespace testing {
class InfoDiagramTypePeer;
}

class InfoDiagramType final : public IInformation, public IInformationExt {
 public:
  // `program`: the program state whose application object keeps the snapshot of the project's
  // element types.
  explicit InfoDiagramType(Start::ProgramState& program = Start::Program()) : program_(program) {}

  // Keeps the host and the diagram type (null allowed) and rebuilds the tabs, keeping the key
  // of the host's selected tab.
  void Init(IContainer& host, com::ComPtr<IVxDiagramType> diagramType);

  // Writes the committed list choice of the grid's selected row (and column) back. A failure
  // ends it with one box of its description titled "Unable to update (InfoDiagramType.Save)";
  // what was written before stays.
  void Save() override;
  // Fills the pane for the selected tab. A failure ends it with one box of its description
  // titled "InfoDiagramType.Display"; what was hidden at the start stays hidden.
  void Display() override;
  // The editor of the cell in the row and the grid's selected column, for rows the policy lets
  // be edited: the list tabs' and the default layout task's own, else the controller's.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // What the extension button of the row opens, then a refresh of the host. A failure ends it
  // with one box of its description titled "InfoDiagramType.ClickOnExtBtn"; nothing is rolled
  // back.
  void ClickOnExtBtn(int32_t row) override;
  std::string InfoName() override { return "InfoDiagramType"; }
  // Adds the tabs shown by the policy and selects the one keyed `keyString`, else the first;
  // no tab without a diagram type.
  void InitTab(const std::string& keyString = {}) override;

  // The list buttons. Add inserts a rule after the selected row (after rule 1 when none is
  // selected) and opens the rule type list on it; Delete removes the selected rule; Up and Down
  // move the selected rule or layout task. Rows outside the list change nothing.
  void ClickOnAdd() override;
  void ClickOnDelete() override;
  void ClickOnUp() override;
  void ClickOnDown() override;
  void ClickOnEdit() override {}
  void ClickOnFlag() override {}
  // Previews the group of the associated element type the item names, showing the preview
  // frame when it is hidden; nothing for a type that is gone or has no group.
  void ItemClickOnListView(ui::ListItem& item) override;

 private:
  friend class testing::InfoDiagramTypePeer;

  bool IsRowVisible(const std::string& label);
  // False for Data Source, Query and Identifier while the grid holds the "Schematic Builder"
  // row of one of the two builders that set those up themselves; else the policy's answer.
  bool IsRowEditable(const std::string& label);
  // Enables and shows the list buttons of the Rules and Layout Task tabs for the grid's
  // selected row; other tabs leave them as they are.
  void UpdateListButtons();
  // Prepares the hidden grid for a list: `rows` rows, header row and number column bold,
  // every cell left aligned.
  void InitRuleGrid(int32_t rows, int32_t cols, int32_t fixedCols, int32_t fixedRows);
  void InitLayoutTaskGrid(int32_t rows, int32_t cols, int32_t fixedCols, int32_t fixedRows);
  // How many of the project's diagram types are associated with the element type.
  int32_t CountDiagramTypeAssociations(IVxElementType* elementType);

  // Display's parts: the common start and the branch of the selected tab (failures reach
  // Display), then each branch.
  void DisplayPane();
  void DisplayPropertyRows(bool allTab);
  void DisplayRules();
  void DisplayLayoutTasks();
  // False when the host has no list view.
  bool DisplayAssociatedElementTypes();
  // Sets the row count, makes column 1 current and shows the tab strip and the grid.
  void ShowListGrid(int32_t rows);

  // SetEdtControl's parts: the editors of a rule list or layout task list row, and of the
  // General tab's "Layout Task" row.
  ui::Control* SetRuleEditor(int32_t row);
  ui::Control* SetLayoutTaskEditor(int32_t row);
  ui::Control* SetDefaultLayoutEditor();
  // The extension button on the selected row, with the tool tip "Edit".
  void PlaceEditButton();

  // Save's parts (failures reach Save), each for the grid's selected row.
  void SaveEdit();
  void SaveDataSource(int32_t row);
  void SaveBuilder(int32_t row);
  void SaveDefaultLayout(int32_t row);
  void SaveRule(int32_t row);
  void SaveLayoutTask(int32_t row);

  // ClickOnExtBtn's actions; false where the action ends the member without a refresh.
  bool EditRuleProperties(int32_t row);
  void EditBuilderProperties();
  bool EditDefaultLayoutParameters();
  bool EditLayoutTaskParameters(int32_t row);
  // False when the user cancels the question whether to save the project before a rule sheet
  // that would miss element types created since the project was saved.
  bool SaveBeforeRuleSheet();
  // Moves the selected entry of the list (Up: `step` -1, Down: +1).
  void MoveSelected(int32_t step);

  ControlManager& Cm() const;
  const VXConst& Labels() const;
  // The key of the host's selected tab, "" when none is selected.
  std::string SelectedTabKey() const;

  Start::ProgramState& program_;
  IContainer* m_Container = nullptr;
  com::ComPtr<IVxDiagramType> m_DiagramType;
};

}  // namespace designer
