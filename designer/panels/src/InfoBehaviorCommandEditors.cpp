// InfoBehavior: the row editors of the General rows and of each command's own rows. A command
// of one field finds it by its label on the Command tab and on row 1 (its "Parameter" row) on
// the sub-command tabs.
#include <string>
#include <string_view>

#include "BehaviorCalls.h"
#include "PanelCalls.h"
#include "grid/ControlManager.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoBehavior.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"

namespace designer {

namespace {

constexpr int32_t kLinkKindCode = 2004;
constexpr int32_t kNodeKindCode = 2006;

// The commands of one field edited in a value list, or in the text box where no list is named.
struct OneFieldCommandRule {
  std::string_view command;
  // Used on the Command tab only; on the sub-command tabs the row number decides.
  std::string (VXConst::*commandTabLabel)() const;
  std::string_view listName;
};
// Searched in the last branch of CommandRowEditor, so an entry for a command handled earlier there
// would have no effect.
constexpr OneFieldCommandRule kOneFieldCommandRules[] = {
    {"CommandOnLegendEntry", &VXConst::Mode, "Mode"},
    {"CommandRepaint", &VXConst::ModeRepaint, "ModeRepaint"},
    {"CommandRotate", &VXConst::Angle, ""},
    {"CommandSymmetry", &VXConst::TType, "Symmetry"},
    {"CommandTileWindows", &VXConst::Disposition, "Disposition"},
};

// The labels of repeated rows carry a number after their text, so a test for equality would not
// find them.
bool LabelContains(const std::string& label, const std::string& part) {
  return label.find(part) != std::string::npos;
}

}  // namespace

// Chooses the editor by the label in column 0, fills it, moves it to the cell and returns it;
// nullptr means that the row has no editor here. Without a behaviour it throws before looking at
// the row.
ui::Control* InfoBehavior::GeneralRowEditor(int32_t row) {
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  const VXConst& labels = Labels();
  ControlManager& controller = Controller();
  const std::string label = Grid().TextMatrix(row, 0);
  const int32_t metaType = BehaviorCalls::MetaTypeOf(*m_Behavior);
  if (label == labels.EventName()) {
    ui::ComboBox& combo = panels::Present(controller.CmbEdit());
    // The number given to MoveEditControl belongs to the control: 1 goes with CmbEdit, 2 with
    // TxtAscii and 4 with cmbList in these editors. Change one and the other must follow.
    MoveEditControl(1);
    VexloUtils::FillMouseEventCombo(combo);
    // A diagram and the application each have one event of their own; other names can be typed.
    if (metaType == 1) {
      combo.Clear();
      combo.AddItem(BehaviorCalls::kShownLoadDiagramEvent);
    } else if (metaType == 6) {
      combo.Clear();
      combo.AddItem("OnInitApplication");
    }
    return &combo;
  }
  if (label == labels.MetaType()) return PlaceValueList("MetaType");
  if (label == labels.ObjectTypeName()) {
    FillObjectTypeList(metaType);
    MoveEditControl(4);
    return controller.cmbList();
  }
  if (label == labels.CCommand()) {
    // The commands of the meta type shown, which need not be stored yet.
    ui::ComboBox& combo = panels::Present(controller.cmbList());
    // FillCommandList may rewrite its text, so it gets a local copy. It reads the 0 only when the
    // text is "Number", and `true` lets the two composite commands in.
    std::string listText = MetaTypeRowValue();
    FillCommandList(listText, combo, 0, true);
    MoveEditControl(4);
    return &combo;
  }
  return nullptr;
}

// Dispatches on the exact command name. Three commands with several different rows have an editor
// of their own, and a command or row that matches nothing ends in nullptr.
ui::Control* InfoBehavior::CommandRowEditor(CommandTab tab, const std::string& commandName,
                                            int32_t row) {
  const VXConst& labels = Labels();
  const std::string label = Grid().TextMatrix(row, 0);
  const bool commandTab = tab == CommandTab::Command;
  const bool parameterRow = !commandTab && label == labels.Parameter();
  if (commandName == "CommandDelegate") return DelegationRowEditor(row);
  if (commandName == "CommandSetPropertyState") return PropertySettingRowEditor(row);
  if (commandName == "CommandTogglePropertyState") return PropertyTogglingRowEditor(row);
  if (commandName == "CommandDelegateSubType") {
    // Passes true on both tabs, whereas CommandDelegate leaves out the behaviour's own event only
    // when the meta types agree.
    if (commandTab ? label == labels.EventName() : parameterRow) return PlaceEventList(true);
  } else if (commandName == "CommandDigitConnectedLink" || commandName == "CommandDigitLink") {
    if (label == labels.LinkTypeName() || parameterRow) return PlaceElementKindList(kLinkKindCode);
  } else if (commandName == "CommandDigitNode") {
    if (label == labels.NodeTypeName() || parameterRow) return PlaceElementKindList(kNodeKindCode);
  } else if (commandName == "CommandExecuteProcedure") {
    if (label == labels.Procedureset()) {
      ui::ComboBox& combo = panels::Present(Controller().CmbEdit());
      FillProcedureSetList(combo);
      MoveEditControl(1);
      return &combo;
    }
    // ShowExecuteProcedureRows puts the arguments in the rows from 3 on under numbered labels, so
    // the row number identifies them.
    if (label == labels.ProcedureName() || row >= 3) return PlaceTextBox();
  } else if (commandName == "CommandInitialPosition") {
    // On the Command tab row 0 holds the name; the two rows below it, mode set and mode not set,
    // share one value list.
    if (row >= 1) return PlaceValueList("ModeSet");
  } else if (commandName == "CommandSeparateOverlappingLink" || commandName == "CommandUser") {
    if (row >= 1) return PlaceTextBox();
  } else {
    for (const OneFieldCommandRule& rule : kOneFieldCommandRules) {
      if (commandName != rule.command) continue;
      // The command is known at this point, so a wrong row ends the search. CommandRotate is
      // edited in the row labelled Angle on the Command tab and in row 1 elsewhere, and its empty
      // listName leads to the text box.
      if (commandTab ? label != (labels.*rule.commandTabLabel)() : row != 1) return nullptr;
      return rule.listName.empty() ? PlaceTextBox() : PlaceValueList(std::string(rule.listName));
    }
  }
  return nullptr;
}

ui::Control* InfoBehavior::DelegationRowEditor(int32_t row) {
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  const VXConst& labels = Labels();
  const std::string label = Grid().TextMatrix(row, 0);
  if (label == labels.MetaType()) return PlaceValueList("MetaType");
  if (label == labels.TType()) {
    ui::ComboBox& combo = panels::Present(Controller().cmbList());
    MoveEditControl(4);
    // The choice depends on the meta type that the grid shows, not on the stored parameter.
    FillObjectTypeCombo(combo, MetaTypeRowValue());
    return &combo;
  }
  if (label == labels.EventName()) {
    // Delegating to the behaviour's own sort of object: its own event would call itself.
    const std::string ownLabel = MetaTypeLabel(BehaviorCalls::MetaTypeOf(*m_Behavior));
    return PlaceEventList(MetaTypeRowValue() == ownLabel);
  }
  return nullptr;
}

// Goes by fixed row numbers that rest on the order in FieldRows, with the name in row 0: 1 element
// type, 2 property, 3 status, 4 label display mode.
ui::Control* InfoBehavior::PropertySettingRowEditor(int32_t row) {
  if (row == 3) return PlaceValueList("Status");
  if (row == 4) return PlaceValueList("LabelDisplayMode");
  if (row != 1 && row != 2) return nullptr;
  ui::ComboBox& combo = panels::Present(Controller().cmbList());
  // cmbList serves many rows, so entries from a row edited before must go first.
  combo.Clear();
  if (row == 1) {
    AddElementTypeNames(combo);
  } else {
    // The property row lists what the element type row names.
    for (const std::string& name : PropertyNames(Grid().TextMatrix(1, 1))) combo.AddItem(name);
  }
  MoveEditControl(4);
  return &combo;
}

// Relies on the layout of ShowTogglePropertyStateRows: for each half a title, status, display mode
// and then two rows per pair. With one activating pair the second title is in row 5, its status in
// row 6 and its display mode in row 7.
ui::Control* InfoBehavior::PropertyTogglingRowEditor(int32_t row) {
  const VXConst& labels = Labels();
  const std::string status = labels.Status();
  const std::string displayMode = labels.LabelDisplayMode();
  // The activating half's rows first, then the deactivating half's from row 3 on.
  if (row == FindGridRow(status, 0)) return PlaceValueList("Status");
  if (row == FindGridRow(displayMode, 0)) return PlaceValueList("LabelDisplayMode");
  // Rows 1 and 2 are answered above, so this leaves out the first title.
  if (row <= 2) return nullptr;
  // Both halves use the same labels; starting at row 3 passes over those of the first half.
  if (row == FindGridRow(status, 3)) return PlaceValueList("Status");
  if (row == FindGridRow(displayMode, 3)) return PlaceValueList("LabelDisplayMode");
  if (row == FindGridRow(labels.Desactivate(), 0)) return nullptr;

  ui::ComboBox& combo = panels::Present(Controller().cmbList());
  combo.Clear();
  const std::string label = Grid().TextMatrix(row, 0);
  if (LabelContains(label, labels.ElementType())) {
    AddElementTypeNames(combo);
    // The empty entry lets the element type be blanked.
    combo.AddItem("");
  } else if (LabelContains(label, labels.Property())) {
    // Each property row stands below the element type row it belongs to.
    for (const std::string& name : PropertyNames(Grid().TextMatrix(row - 1, 1))) {
      if (IsNotInCombo(combo, name)) combo.AddItem(name);
    }
  }
  MoveEditControl(4);
  return &combo;
}

// Reads what the grid shows. Without such a row it gives "", for which FillCommandList picks the
// kNoMetaType column.
std::string InfoBehavior::MetaTypeRowValue() const {
  const int32_t row = FindGridRow(Labels().MetaType(), 0);
  return row < 0 ? std::string() : Grid().TextMatrix(row, 1);
}

ui::Control* InfoBehavior::PlaceValueList(const std::string& listName) {
  ui::ComboBox& combo = panels::Present(Controller().cmbList());
  VexloUtils::FillEffectCombo(listName, combo,
                              listName == "Status" || listName == "LabelDisplayMode");
  MoveEditControl(4);
  return &combo;
}

ui::Control* InfoBehavior::PlaceTextBox() {
  ui::TextBox& text = panels::Present(Controller().TxtAscii());
  MoveEditControl(2);
  return &text;
}

ui::Control* InfoBehavior::PlaceEventList(bool excludeOwn) {
  ui::ComboBox& combo = panels::Present(Controller().CmbEdit());
  FillEventList(combo, excludeOwn);
  MoveEditControl(1);
  return &combo;
}

}  // namespace designer
