// InfoDiagramType: the lists of the Rules, Layout Task and Associated Element Types tabs.
#include <string>

#include "PanelCalls.h"
#include "com/Collection.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "panels/InfoDiagramType.h"
#include "schematic/Lists.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/ListView.h"
#include "ui/TabStrip.h"
#include "ui/TreeView.h"

namespace designer {

namespace {

// The fixed English headers of the rule list.
constexpr const char* kRuleDescriptionHeader = "Description";
constexpr const char* kRuleActiveHeader = "Active";

// A layout task flag reads "True" for any value but 0.
bool LayoutTaskFlagSet(IPropertySet& settings, const char* name) {
  // Reading the value as a number accepts both 1 and -1 as set, so it fits the 16-bit 1 that Save
  // stores.
  com::Variant value;
  com::ThrowIfFailed(settings.GetValue(name, &value));
  return com::ToDouble(value) != 0;
}

}  // namespace

// First half of drawing a list: the grid is reset, hidden, sized, cleared and formatted. It stays
// hidden while the caller fills in the texts, until ShowListGrid makes it visible.
void InfoDiagramType::InitRuleGrid(int32_t rows, int32_t cols, int32_t fixedCols,
                                   int32_t fixedRows) {
  ControlManager& cm = Cm();
  cm.ResetGrid(true, cols, fixedCols, fixedRows);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  grid.SetVisible(false);
  grid.SetRows(rows);
  grid.SetCols(cols);
  grid.Clear();
  // Formatting applies to the current cell, so the loop has to move it through the whole grid. The
  // guard lives to the end of the method and covers each of these moves.
  ControlManager::QuietCells quiet(cm);
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < cols; ++col) {
      grid.SetRow(row);
      grid.SetCol(col);
      // The header row and the number column are bold.
      grid.SetCellFontBold(col == 0 || row == 0);
      grid.SetCellAlignment(ui::flexAlignLeftCenter);
    }
  }
}

void InfoDiagramType::InitLayoutTaskGrid(int32_t rows, int32_t cols, int32_t fixedCols,
                                         int32_t fixedRows) {
  // The layout task list is laid out as the rule list.
  InitRuleGrid(rows, cols, fixedCols, fixedRows);
}

// Second half of drawing a list, called once the texts are in. It leaves the current column at 1,
// beside the number column, and shows the tab strip and the grid.
void InfoDiagramType::ShowListGrid(int32_t rows) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  grid.SetRows(rows);
  {
    // The inner block ends the guard before the controls are made visible.
    ControlManager::QuietCells quiet(cm);
    grid.SetCol(1);
  }
  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
}

// The container may lack any of the buttons, so each is tested before its text is set.
void InfoDiagramType::DisplayRules() {
  IContainer& host = panels::Present(m_Container);
  const VXConst& labels = Labels();
  if (ui::CommandButton* add = host.BtnAdd()) add->SetCaption(labels.AddRule());
  if (ui::CommandButton* remove = host.BtnDelete()) remove->SetCaption(labels.DeleteRule());
  if (ui::CommandButton* up = host.BtnUp()) up->SetToolTipText(labels.MoveSelectItemUp());
  if (ui::CommandButton* down = host.BtnDown()) down->SetToolTipText(labels.MoveSelectedItemDown());
  UpdateListButtons();

  auto rules = PlexisUtil::GetRules(m_DiagramType.Get());
  ICollection& list = panels::Present(rules.Get());
  const LONG count = panels::CountOf(list);
  // One row more than there are rules, for the header. Three rules give 4 rows, and rule 3 stands
  // in row 3. The editing and moving code relies on this match between row and position.
  InitRuleGrid(count + 1, 4, 1, 1);
  ui::HFlexGrid& grid = *Cm().Grid();
  grid.SetTextMatrix(0, 0, labels.Number());
  grid.SetTextMatrix(0, 1, labels.Name());
  grid.SetTextMatrix(0, 2, kRuleDescriptionHeader);
  grid.SetTextMatrix(0, 3, kRuleActiveHeader);

  const auto diagramClass = PlexisUtil::GetDiagramClass(m_DiagramType.Get());
  for (LONG position = 1; position <= count; ++position) {
    auto rule = ListEntryAt<BuilderRuleProxy>(list, position);
    // The rule's name and description may follow its settings.
    if (rule->SchematicRule() && diagramClass) {
      com::ThrowIfFailed(
          rule->SchematicRule()->ApplyPropertySet(diagramClass.Get(), rule->PropertySet().Get()));
    }
    const auto row = static_cast<int32_t>(position);
    grid.SetTextMatrix(row, 0, std::to_string(position));
    grid.SetTextMatrix(row, 1, rule->Name());
    grid.SetTextMatrix(row, 2, rule->Description());
    grid.SetTextMatrix(row, 3, rule->IsActive() ? labels.TTrue() : labels.FFalse());
  }
  ShowListGrid(count + 1);
}

// Draws the list in the same steps as the rules. The name and both flags come from each task's
// stored property set, so no algorithm has to be created to show them.
void InfoDiagramType::DisplayLayoutTasks() {
  IContainer& host = panels::Present(m_Container);
  const VXConst& labels = Labels();
  if (ui::CommandButton* up = host.BtnUp()) up->SetToolTipText(labels.MoveSelectItemUp());
  if (ui::CommandButton* down = host.BtnDown()) down->SetToolTipText(labels.MoveSelectedItemDown());
  UpdateListButtons();

  auto tasks = PlexisUtil::GetAlgos(m_DiagramType.Get());
  ICollection& list = panels::Present(tasks.Get());
  const LONG count = panels::CountOf(list);
  InitLayoutTaskGrid(count + 1, 4, 1, 1);
  ui::HFlexGrid& grid = *Cm().Grid();
  grid.SetTextMatrix(0, 0, labels.Number());
  grid.SetTextMatrix(0, 1, labels.Name());
  grid.SetTextMatrix(0, 2, labels.Enabled());
  grid.SetTextMatrix(0, 3, labels.Overridable());

  for (LONG position = 1; position <= count; ++position) {
    auto task = ListEntryAt<BuilderAlgoProxy>(list, position);
    // The set is required: name and flags are all read from it, and a failed read ends the drawing
    // before the grid is shown again.
    IPropertySet& settings = panels::Present(task->PropertySet().Get());
    com::Variant name;
    com::ThrowIfFailed(settings.GetValue("AlgoName", &name));
    const auto row = static_cast<int32_t>(position);
    grid.SetTextMatrix(row, 0, std::to_string(position));
    grid.SetTextMatrix(row, 1, com::ToText(name));
    grid.SetTextMatrix(row, 2,
                       LayoutTaskFlagSet(settings, "Enabled") ? labels.TTrue() : labels.FFalse());
    grid.SetTextMatrix(
        row, 3, LayoutTaskFlagSet(settings, "Overridable") ? labels.TTrue() : labels.FFalse());
  }
  ShowListGrid(count + 1);
}

// Returns false when there is no list view to fill. Otherwise the view is rebuilt from nothing,
// columns included, so drawing it again does not add to what was there.
bool InfoDiagramType::DisplayAssociatedElementTypes() {
  ControlManager& cm = Cm();
  ui::ListView* listView = cm.ListView();
  if (!listView) return false;
  const VXConst& labels = Labels();
  listView->Items().Clear();
  listView->Columns().Clear();
  // The order matters: the first header stands over the item text, and the other five match
  // sub-items 1 to 5 set below.
  for (const std::string& header :
       {labels.Name(), labels.AssociatedDiagramTypes(), labels.Children(), labels.Attributes(),
        labels.Properties(), labels.UserData()}) {
    listView->Columns().Add(0, {}, header);
  }
  listView->SetCheckboxes(false);

  // The project editor's tree gives the pictures and the nodes the items lead to.
  ModelTree tree(&ProjectEditor().ProjectTreeView());
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(m_DiagramType->AssociatedElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  const LONG count = panels::CountOf(panels::Present(elementTypes.Get()));
  for (LONG position = 1; position <= count; ++position) {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(elementTypes->Item(position, elementType.ReleaseAndGetAddressOf()));
    IVxElementType& shown = panels::Present(elementType.Get());
    const std::string name = panels::NameOf(shown);
    // The picture is passed as a key in text form, made from the image number the tree gives for
    // the type.
    ui::ListItem& item =
        listView->Items().Add(0, {}, name, {}, std::to_string(tree.GetElementTypeImage(&shown)));
    item.SetSelected(false);

    com::ComPtr<IVxElementTypeSet> children;
    com::ThrowIfFailed(shown.Children(children.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxAttributeList> attributes;
    com::ThrowIfFailed(shown.Attributes(attributes.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxPropertyList> properties;
    com::ThrowIfFailed(shown.AssociatedProperties("", properties.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxUserDataList> userData;
    com::ThrowIfFailed(shown.AssociatedUserDatas("", userData.ReleaseAndGetAddressOf()));
    // Goes through the project's diagram types again for each element type. With 200 element types
    // and 30 diagram types this makes 6000 association checks.
    item.SetSubItems(1, std::to_string(CountDiagramTypeAssociations(&shown)));
    item.SetSubItems(2, std::to_string(panels::CountOf(panels::Present(children.Get()))));
    item.SetSubItems(3, std::to_string(panels::CountOf(panels::Present(attributes.Get()))));
    item.SetSubItems(4, std::to_string(panels::CountOf(panels::Present(properties.Get()))));
    item.SetSubItems(5, std::to_string(panels::CountOf(panels::Present(userData.Get()))));
    // The tag carries the index of the type's tree node as text. A type without a node gets no tag
    // here.
    if (const ui::Node* node = tree.GetElementTypeNode(name))
      item.SetTag(std::to_string(node->Index()));
  }

  // Runs after the items are in, so the widths can follow their texts.
  Utilitaires::AutosizeListViewColumns(listView);
  panels::Present(cm.TabStrip()).SetVisible(true);
  listView->SetVisible(true);
  return true;
}

// Counts across the whole project, so the diagram type shown in the panel is included in the
// number.
int32_t InfoDiagramType::CountDiagramTypeAssociations(IVxElementType* elementType) {
  IVxProject& project = panels::Present(Cm().VxProject().Get());
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(project.DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  const LONG count = panels::CountOf(panels::Present(diagramTypes.Get()));
  int32_t associations = 0;
  for (LONG position = 1; position <= count; ++position) {
    com::ComPtr<IVxDiagramType> diagramType;
    com::ThrowIfFailed(diagramTypes->Item(position, diagramType.ReleaseAndGetAddressOf()));
    VARIANT_BOOL associated = VARIANT_FALSE;
    com::ThrowIfFailed(panels::Present(diagramType.Get()).IsAssociated(elementType, &associated));
    // VARIANT_TRUE is -1, so the flag is tested and not added to the sum.
    if (associated) ++associations;
  }
  return associations;
}

}  // namespace designer
