// BehaviorPanelTest: the behaviour panel as the project editor shows it, its grid controller's
// current panel, over a behaviour "LeftClick" of the element type "Pipes".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "grid/ControlManager.h"
#include "panels/InfoBehavior.h"
#include "panels/testing/InfoBehaviorPeer.h"
#include "panels/testing/PanelTest.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/Recorder.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer::testing {

class BehaviorPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    edit = project.As<IVxProjectEdit>();
    ASSERT_TRUE(edit);
    behavior = NewBehavior("LeftClick", 0, "Pipes");
    host->CtrlManager()->SetInfo(panel);
  }
  void TearDown() override {
    com::testing::ClearFailures();
    PanelTest::TearDown();
  }

  com::ComPtr<IVxBehavior> NewBehavior(const std::string& eventName, LONG metaType,
                                       const std::string& objectTypeName) {
    com::ComPtr<IVxBehavior> made;
    EXPECT_EQ(S_OK, edit->CreateBehavior(eventName, metaType, objectTypeName,
                                         made.ReleaseAndGetAddressOf()));
    return made;
  }
  static com::ComPtr<IVxCommand> NewCommand(const std::string& name, const std::string& parameter) {
    com::ComPtr<IVxCommand> command;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxCommand, &command));
    EXPECT_EQ(S_OK, command->SetName(name));
    EXPECT_EQ(S_OK, command->SetParameter(parameter));
    return command;
  }
  static void GiveCommand(IVxBehavior& to, const std::string& name,
                          const std::string& parameter = {}) {
    ASSERT_EQ(S_OK, to.SetCommand(NewCommand(name, parameter).Get()));
  }
  static com::ComPtr<IVxCommand> CommandOf(IVxBehavior& of) {
    com::ComPtr<IVxCommand> command;
    EXPECT_TRUE(SUCCEEDED(of.Command(command.ReleaseAndGetAddressOf())));
    return command;
  }
  static std::string NameOf(IVxCommand& command) {
    com::Bstr name;
    EXPECT_EQ(S_OK, command.Name(&name));
    return name.str();
  }
  static std::string ParameterOf(IVxCommand& command) {
    com::Bstr parameter;
    EXPECT_EQ(S_OK, command.Parameter(&parameter));
    return parameter.str();
  }
  static std::string EventOf(IVxBehavior& of) {
    com::Bstr name;
    EXPECT_EQ(S_OK, of.EventName(&name));
    return name.str();
  }

  // Selects the behaviour's node, as the project editor does.
  void Show(const com::ComPtr<IVxBehavior>& shown) { panel->Init(*host, shown); }
  // Shows the behaviour with this command on the Command tab.
  void ShowCommand(const std::string& name, const std::string& parameter) {
    GiveCommand(*behavior, name, parameter);
    Show(behavior);
    Strip().SelectKey("Command");
  }
  // The caption of a shown button, "" for a hidden one.
  static std::string Shown(const ui::CommandButton& button) {
    return button.Visible() ? button.Caption() : std::string();
  }

  ui::HFlexGrid& Grid() { return host->m_infHFGrid; }
  ui::TabStrip& Strip() { return host->m_infTabStrip; }
  ui::Tabs& TabList() { return host->m_infTabStrip.TabList(); }
  std::string SelectedTab() {
    return Strip().SelectedItem() ? Strip().SelectedItem()->Key() : "(none)";
  }
  std::vector<std::string> TabKeys() {
    std::vector<std::string> keys;
    for (int32_t i = 1; i <= TabList().Count(); ++i) keys.push_back(TabList().Item(i).Key());
    return keys;
  }
  // The sub-command tabs as the row editors add them.
  void AddSubCommandTabs() {
    TabList().Add(3, "Current Command", "Current Command");
    TabList().Add(4, "Current Command 2", "Current Command 2");
  }
  // The grid's rows as "label|value".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Grid().Rows(); ++row)
      rows.push_back(Grid().TextMatrix(row, 0) + "|" + Grid().TextMatrix(row, 1));
    return rows;
  }

  struct CellLook {
    bool bold;
    int16_t alignment;
  };
  // Reads a cell's format without the controller taking the move for the user's.
  CellLook LookAt(int32_t row, int32_t col) {
    auto enter = std::exchange(Grid().OnEnterCell, nullptr);
    auto leave = std::exchange(Grid().OnLeaveCell, nullptr);
    Grid().SetRow(row);
    Grid().SetCol(col);
    const CellLook look{Grid().CellFontBold(), Grid().CellAlignment()};
    Grid().OnEnterCell = std::move(enter);
    Grid().OnLeaveCell = std::move(leave);
    return look;
  }

  // Commits `text` on `row` as the grid controller does: the row selected, the editor's text
  // set (every editor's: the panel reads the one of the row), then Save.
  void CommitRow(int32_t row, const std::string& text) {
    Grid().SetRowSel(row);
    host->m_infCombo.Clear();
    host->m_infCombo.AddItem(text);
    host->m_infCombo.SetText(text);
    host->m_infEditableCombo.SetText(text);
    host->m_infTxtBox.SetText(text);
    host->m_infTxtBoxU.SetText(text);
    panel->Save();
  }
  // Enters `row` from another row: a display leaves the current cell on the first value row.
  void EnterRow(int32_t row) {
    ASSERT_TRUE(Grid().UserClickCell(row == 0 ? 1 : 0, 1));
    ASSERT_TRUE(Grid().UserClickCell(row, 1));
  }
  // Opens the sub-command of `row` as the user does: the row entered, then the "..." button.
  void OpenSubCommand(int32_t row) {
    EnterRow(row);
    ASSERT_TRUE(host->m_infExtensionBtn.Visible());
    host->m_infExtensionBtn.UserClick();
  }
  // The parameter text of the behaviour's command.
  std::string StoredParameter() { return ParameterOf(*CommandOf(*behavior)); }

  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  com::ComPtr<IVxProjectEdit> edit;
  com::ComPtr<IVxBehavior> behavior;
  std::shared_ptr<InfoBehavior> panel = std::make_shared<InfoBehavior>();
  InfoBehaviorPeer peer{*panel};
};

}  // namespace designer::testing
