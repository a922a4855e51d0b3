// InfoBehavior: the panel's face to its host: initialisation and tabs, the frame of the display
// that every tab shares, the "..." button and the row editors.
#include <limits>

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

namespace {

// A host may lack any of its list buttons.
void HideHostButton(ui::CommandButton* button) {
  if (button) button->SetVisible(false);
}

}  // namespace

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
  HideHostButton(host.BtnAddFlag());
  HideHostButton(host.BtnEdit());
  HideHostButton(host.BtnAdd());
  HideHostButton(host.BtnDelete());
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
  HideHostButton(host.BtnAdd());
  HideHostButton(host.BtnDelete());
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
  } else if (key == labels.CurrentCommand() && !m_CurrentCommand) {
    // Nothing is open on the tab: the grid stays hidden. The sub-command tabs show no row yet.
    return;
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
    const com::ComPtr<IVxCommand> command = BehaviorCommand();
    if (command && panels::NameOf(*command) == "CommandOnAllViews") {
      // The one command it runs on every view, read from its text: the name before the first
      // "#", its parameters after it.
      const std::string text = BehaviorCalls::ParameterOf(*command);
      m_CurrentCommand =
          BehaviorCalls::NewCommand(ContainerItemName(text), ContainerItemParameters(text));
    } else {
      // The item whose row the editor entered last; none outside the items.
      if (!m_Items || m_CurrentIndex < 1 || m_CurrentIndex > m_Items->Count()) return;
      m_CurrentCommand = m_Items->Item(m_CurrentIndex);
    }
    Tabs().SelectIndex(3);
  } else if (key == labels.CurrentCommand()) {
    if (rowSel < std::numeric_limits<int16_t>::min() ||
        rowSel > std::numeric_limits<int16_t>::max())
      throw com::VbError(com::kVbOverflow);
    m_CurrentIndex2 = static_cast<int16_t>(rowSel);
    Tabs().SelectIndex(4);
  }
}

ui::Control* InfoBehavior::SetEdtControl(int32_t rowSel) {
  if (!IsRowEditable(Grid().TextMatrix(rowSel, 0))) return nullptr;
  // The panel's own editors come with its row rules; the controller serves the rest.
  return Controller().SetEdtControl(rowSel);
}

ui::Control* InfoBehavior::GetEdtControl(int32_t rowSel) {
  return Controller().GetEdtControl(rowSel);
}

}  // namespace designer
