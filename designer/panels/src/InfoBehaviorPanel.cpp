// InfoBehavior: the panel's face to its host: initialisation and tabs, the frame of the display
// that every tab shares and the "..." button.
#include "BehaviorCalls.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

void InfoBehavior::Init(IContainer& host, com::ComPtr<IVxBehavior> behavior) {
  m_Container = &host;
  m_Behavior = std::move(behavior);
  // A sub-command belongs to the behaviour it was opened for.
  m_CurrentCommand = nullptr;
  m_CurrentCommand2 = nullptr;
  const ui::Tab* selected = Tabs().SelectedItem();
  InitTab(selected ? selected->Key() : std::string());
}

void InfoBehavior::InitTab(const std::string& keyString) {
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  m_Items.reset();
  IContainer& host = Host();
  BehaviorCalls::SetHostButtonVisible(host.BtnAddFlag(), false);
  BehaviorCalls::SetHostButtonVisible(host.BtnEdit(), false);
  BehaviorCalls::SetHostButtonVisible(host.BtnAdd(), false);
  BehaviorCalls::SetHostButtonVisible(host.BtnDelete(), false);
  m_CurrentIndex = 0;
  m_CurrentIndex2 = 0;

  ui::TabStrip& tabStrip = Tabs();
  const VXConst& labels = Labels();
  tabStrip.Font().bold = true;
  ui::Tabs& tabs = tabStrip.TabList();
  tabs.Clear();
  tabs.Add(1, labels.General(), labels.General());
  tabs.Add(2, labels.CCommand(), labels.CCommand());
  LoadSubCommands();
  m_SkipDisplay = false;

  // A key no tab has (a sub-command tab of the behaviour shown before) falls back to the
  // first tab. The selection raises the strip's click, which displays the behaviour.
  ui::Tab* keyed = command ? tabs.Find(keyString) : nullptr;
  tabStrip.SetSelectedItem(keyed ? *keyed : tabs.Item(1));
}

void InfoBehavior::Display() {
  if (m_SkipDisplay) {
    m_SkipDisplay = false;
    return;
  }
  IContainer& host = Host();
  BehaviorCalls::SetHostButtonVisible(host.BtnAdd(), false);
  BehaviorCalls::SetHostButtonVisible(host.BtnDelete(), false);
  if (!m_Behavior) return;

  ControlManager& controller = Controller();
  controller.ResetGrid(true, 2, 1, 0);
  controller.HideInformation();

  int32_t row = 0;
  const std::string key = SelectedTabKey();
  const VXConst& labels = Labels();
  if (key == labels.General()) {
    ShowGeneralRows(row);
  } else if (key == labels.CCommand()) {
    if (!ShowCommandRows(BehaviorCommand().Get(), row)) return;
  } else if (key == labels.CurrentCommand()) {
    // Nothing open on the tab: the grid stays hidden.
    if (!ShowCurrentCommand(row)) return;
  } else if (key == labels.CurrentCommand2()) {
    if (!ShowCurrentCommand2(row)) return;
  }

  ui::HFlexGrid& grid = Grid();
  grid.SetRows(row);
  grid.SetVisible(true);
  Tabs().SetVisible(true);
  host.Resize();
}

void InfoBehavior::ClickOnExtBtn(int32_t rowSel) {
  const std::string key = SelectedTabKey();
  const VXConst& labels = Labels();
  if (key == labels.CCommand()) {
    if (BehaviorCommandName() == "CommandOnAllViews") {
      // The one command it runs on every view, read from its text.
      m_CurrentCommand = ParseSubCommand(BehaviorCalls::ParameterOf(*BehaviorCommand()));
    } else {
      // The item whose row the editor entered last; none outside the items.
      if (!m_Items || m_CurrentIndex < 1 || m_CurrentIndex > m_Items->Count()) return;
      m_CurrentCommand = m_Items->Item(m_CurrentIndex);
    }
    Tabs().SelectIndex(3);
  } else if (key == labels.CurrentCommand()) {
    m_CurrentIndex2 = BehaviorCalls::ItemPosition(rowSel);
    Tabs().SelectIndex(4);
  }
}

ui::Control* InfoBehavior::GetEdtControl(int32_t rowSel) {
  return Controller().GetEdtControl(rowSel);
}

}  // namespace designer
