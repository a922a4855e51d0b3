// The Command tab's rows of every command that carries parameters, its buttons, current cell
// and label styling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "TestHosts.h"
#include "ui/CommandButton.h"

namespace designer::testing {
namespace {

using RowTexts = std::vector<std::string>;

struct LayoutCase {
  const char* command;
  const char* parameter;
  RowTexts rows;
  // The Add button's caption ("" hidden); the Delete button goes with it.
  const char* addButton;
};

class InfoBehaviorCommandTabTest : public BehaviorPanelTest {
 protected:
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
  std::string AddButton() { return Shown(host->m_btnAdd); }
  std::string DeleteButton() { return Shown(host->m_btnDelete); }

  void ExpectLayout(const LayoutCase& c) {
    SCOPED_TRACE(std::string(c.command) + " \"" + c.parameter + "\"");
    ShowCommand(c.command, c.parameter);
    EXPECT_EQ(c.rows, Rows());
    EXPECT_TRUE(Grid().Visible());
    const std::string add = c.addButton;
    EXPECT_EQ(add, AddButton());
    EXPECT_EQ(add.empty() ? "" : "Delete" + add.substr(3), DeleteButton());
  }
};

TEST_F(InfoBehaviorCommandTabTest, delegation_digitising_and_procedure_commands_show_their_fields) {
  const LayoutCase cases[] = {
      {"CommandDelegate",
       "ovraVxMetaTypeView#Main#VXGOnLoadDiagram",
       {"Name|CommandDelegate", "MetaType|View", "Type|Main", "Event Name|OnLoadDiagram"},
       ""},
      {"CommandDelegate",
       "",
       {"Name|CommandDelegate", "MetaType|Schematic Element", "Type|", "Event Name|"},
       ""},
      {"CommandDelegate",
       "ovraVxMetaTypeDiagram#Main#LeftClick#x",
       {"Name|CommandDelegate", "MetaType|Schematic Diagram", "Type|Main", "Event Name|LeftClick"},
       ""},
      {"CommandDelegateSubType",
       "VXGOnLoadDiagram",
       {"Name|CommandDelegateSubType", "Event Name|VXGOnLoadDiagram"},
       ""},
      {"CommandDigitNode", "Pump", {"Name|CommandDigitNode", "Node Type Name|Pump"}, ""},
      {"CommandDigitLink", "Pipe", {"Name|CommandDigitLink", "Link Type Name|Pipe"}, ""},
      {"CommandDigitConnectedLink",
       "Pipe",
       {"Name|CommandDigitConnectedLink", "Link Type Name|Pipe"},
       ""},
      {"CommandExecuteProcedure",
       "Tools::Run#12#abc",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|Tools", "Procedure Name|Run",
        "Argument1|12", "Argument2|abc"},
       "Add Parameter"},
      {"CommandExecuteProcedure",
       "Run",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|", "Procedure Name|Run"},
       "Add Parameter"},
      {"CommandExecuteProcedure",
       "",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|", "Procedure Name|"},
       "Add Parameter"},
      {"CommandExecuteProcedure",
       "A::B::C",
       {"Current Command|CommandExecuteProcedure", "ProcedureSet|A", "Procedure Name|B::C"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute[1,2]",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1",
        "Parameter3|2"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute[]",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|"},
       "Add Parameter"},
      // The last value loses its last character also without "]"; an empty one stays empty.
      {"CommandUser",
       "util.dll#Compute[1,2",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1",
        "Parameter3|"},
       "Add Parameter"},
      {"CommandUser",
       "util.dll#Compute[1,",
       {"Name|CommandUser", "DLL Name|util.dll", "DLL Entry|Compute", "Parameter2|1",
        "Parameter3|"},
       "Add Parameter"},
  };
  for (const LayoutCase& c : cases) ExpectLayout(c);
}

TEST_F(InfoBehaviorCommandTabTest, property_state_view_and_placement_commands_show_their_fields) {
  const LayoutCase cases[] = {
      {"CommandSetPropertyState",
       "Owner,Pole#ovraVxEnabled#ovraVxDisplayPropertyValue",
       {"Name|CommandSetPropertyState", "Element Type|Pole", "Property Name|Owner",
        "Status|Enabled", "Label Display Mode|PropertyValue"},
       ""},
      {"CommandSetPropertyState",
       "#",
       {"Name|CommandSetPropertyState", "Element Type|", "Property Name|", "Status|",
        "Label Display Mode|"},
       ""},
      {"CommandSetPropertyState",
       "Owner#ovraVx#ovraVxDisplay",
       {"Name|CommandSetPropertyState", "Element Type|", "Property Name|Owner", "Status|",
        "Label Display Mode|"},
       ""},
      {"CommandInitialPosition",
       "ovraVxDB#ovraVxCenter",
       {"Name|CommandInitialPosition", "Mode Set|Center", "Mode Not Set|DB"},
       ""},
      {"CommandOnAllViews",
       "CommandRotate#45",
       {"Name|CommandOnAllViews", "Command Name|CommandRotate"},
       ""},
      {"CommandOnAllViews",
       "CommandFitAll",
       {"Name|CommandOnAllViews", "Command Name|CommandFitAll"},
       ""},
      {"CommandSymmetry",
       "ovraVxSymmetryHorizontal",
       {"Name|CommandSymmetry", "Type|SymmetryHorizontal"},
       ""},
      {"CommandRepaint", "abc", {"Name|CommandRepaint", "Mode Repaint|"}, ""},
      {"CommandTileWindows",
       "ovraVxTile Horizontally",
       {"Name|CommandTileWindows", "Disposition|Tile Horizontally"},
       ""},
      {"CommandOnLegendEntry", "ovraVxSelect", {"Name|CommandOnLegendEntry", "Mode|Select"}, ""},
      {"CommandRotate", "-1", {"Name|CommandRotate", "Angle|-1"}, ""},
      {"CommandSeparateOverlappingLink",
       "1#2",
       {"Name|CommandSeparateOverlappingLink", "D1|1", "D2|2", "D3|"},
       ""},
  };
  for (const LayoutCase& c : cases) ExpectLayout(c);
}

}  // namespace
}  // namespace designer::testing
