/*
 * Shows a user set as a property panel of at most one row, the name label in column 0 and the
 * set's own name in column 1. Init keeps the container and the set and rebuilds the tabs; Display
 * then fills the grid from the same two. Without a set, the tab strip is emptied and Display stops
 * once the earlier information is hidden.
 */
#include "panels/UserSetPanel.h"

#include "PanelCalls.h"
#include "PanelTabs.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

template <class Set>
void UserSetPanel<Set>::Init(IContainer& container, com::ComPtr<Set> set) {
  m_container = &container;
  m_set = std::move(set);
  // The selected key is read before the strip is rebuilt, so the rebuild can be told which tab was
  // current.
  InitTab(panels::SelectedTabKey(Cm()));
}

template <class Set>
void UserSetPanel<Set>::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  if (!m_set) {
    panels::Present(cm.TabStrip()).TabList().Clear();
    return;
  }
  panels::RebuildTabs(cm, this->InfoName(), {panels::Present(cm.Dictionary().get()).General()},
                      keyString);
}

template <class Set>
void UserSetPanel<Set>::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  if (!m_set) return;
  // The All flag aligns the label left like its value.
  cm.ResetGrid(true, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const std::string name = panels::Present(cm.Dictionary().get()).Name();
  const bool shown = cm.IsVisible(this->InfoName(), name);
  if (shown) grid.SetTextMatrix(0, 0, name);
  grid.SetRows(shown ? 1 : 0);
  grid.SetCol(1);
  // A negative row means the label is not in the grid, so there is no row for the value.
  if (const int32_t row = cm.GetRow(name); row >= 0)
    grid.SetTextMatrix(row, 1, panels::NameOf(*m_set.Get()));

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
}

template <class Set>
ui::Control* UserSetPanel<Set>::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

template <class Set>
ControlManager& UserSetPanel<Set>::Cm() const {
  return panels::ControllerOf(m_container);
}

template class UserSetPanel<IVxUserAttributeSet>;
template class UserSetPanel<IVxUserProcedureSet>;

}  // namespace designer
