// InfoDiagramType: the list buttons of the Rules and Layout Task tabs and the click on an
// associated element type.
#include <string>

#include "PanelCalls.h"
#include "foundation/IVxObjApp.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "panels/InfoDiagramType.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/ListItem.h"
#include "ui/PictureBox.h"

namespace designer {

// Changes the rule or layout task list through PlexisUtil, rebuilds the grid with Display and then
// puts the selection back. Row 0 is the header, so a grid row equals the 1-based list position.
// The selection has to be set after Display, which lays the grid out anew. Adding and deleting
// work on rules alone, while moving serves both lists. A click on an associated element type shows
// its group in the preview instead.
void InfoDiagramType::ClickOnAdd() {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const int32_t selected = grid.RowSel();
  // Counted before the rule is added, as the row worked out below depends on the old length. With
  // 3 rules, selected row 2 gives row 3 and selected row 3 gives row 4; an empty list gives row 1.
  const LONG count =
      panels::CountOf(panels::Present(PlexisUtil::GetRules(m_DiagramType.Get()).Get()));
  const int32_t position = selected == 0 ? 1 : selected;
  PlexisUtil::AddRule(m_DiagramType.Get(), static_cast<int16_t>(position));
  // The row the new rule went to: after `position`, or appended.
  const int32_t added = position < count ? position + 1 : count + 1;

  Display();
  panels::Present(cm.VxVxo().get()).SetModified(true);
  panels::Present(m_Container).Refresh(std::string());
  grid.SetRowSel(added);
  // The type list opens on the new rule's cell: the type picked there is the rule's.
  cm.OpenEditor(added);
}

// A selection on the header or past the end removes nothing and just redraws the list.
void InfoDiagramType::ClickOnDelete() {
  const int32_t selected = panels::Present(Cm().Grid()).RowSel();
  const LONG count =
      panels::CountOf(panels::Present(PlexisUtil::GetRules(m_DiagramType.Get()).Get()));
  if (selected >= 1 && selected <= count)
    PlexisUtil::RemoveRule(m_DiagramType.Get(), static_cast<int16_t>(selected));
  Display();
}

void InfoDiagramType::ClickOnUp() {
  MoveSelected(-1);
}

void InfoDiagramType::ClickOnDown() {
  MoveSelected(+1);
}

// The tab key chooses the list and its move function. On another tab the pointer stays null and
// nothing moves.
void InfoDiagramType::MoveSelected(int32_t step) {
  ui::HFlexGrid& grid = panels::Present(Cm().Grid());
  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const int32_t source = grid.RowSel();
  const int32_t target = source + step;
  void (*move)(IUnknown*, int16_t, int16_t) = nullptr;
  LONG count = 0;
  if (key == labels.Rules()) {
    move = PlexisUtil::MoveRule;
    count = panels::CountOf(panels::Present(PlexisUtil::GetRules(m_DiagramType.Get()).Get()));
  } else if (key == labels.LayoutTask()) {
    move = PlexisUtil::MoveAlgo;
    count = panels::CountOf(panels::Present(PlexisUtil::GetAlgos(m_DiagramType.Get()).Get()));
  }
  // Both ends must lie in the list. With 3 entries, moving row 3 down gives target 4 and is
  // refused, as is moving row 1 up to 0.
  if (move && source >= 1 && source <= count && target >= 1 && target <= count) {
    move(m_DiagramType.Get(), static_cast<int16_t>(source), static_cast<int16_t>(target));
    Display();
    grid.SetRow(target);
    grid.SetFocus();
    grid.SetRowSel(target);
  }
  UpdateListButtons();
}

void InfoDiagramType::ItemClickOnListView(ui::ListItem& item) {
  ControlManager& cm = Cm();
  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(
      panels::Present(cm.VxProject().Get())
          .GetElementType(com::Bstr(item.Text()), elementType.ReleaseAndGetAddressOf()));
  // A name the project does not resolve, or a type without a group, leaves the preview as it is.
  if (!elementType) return;
  com::ComPtr<IVxElementType> group;
  com::ThrowIfFailed(elementType->Group(group.ReleaseAndGetAddressOf()));
  if (!group) return;
  com::ThrowIfFailed(panels::Present(cm.VxPreview().Get())
                         .ShowElementType(com::Bstr(panels::NameOf(*group.Get()))));

  ui::Frame* frame = cm.Frame();
  // The container is laid out again only when the frame was hidden; later clicks just change what
  // is shown.
  if (!frame || frame->Visible()) return;
  if (ui::PictureBox* preview = cm.PicturePreview()) preview->SetVisible(true);
  frame->SetVisible(true);
  panels::Present(m_Container).Resize();
}

}  // namespace designer
