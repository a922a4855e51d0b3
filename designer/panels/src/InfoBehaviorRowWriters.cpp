// InfoBehavior: writing a command's own rows into its parameter text, one writer for the
// Command tab and both sub-command tabs.
#include <string>
#include <string_view>

#include "BehaviorCalls.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoBehavior.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

namespace {

// Where the Command tab finds the one field of a command; the sub-command tabs show it in
// row 1 (labelled "Parameter").
enum class FieldRowOnCommandTab { First, LinkTypeName, NodeTypeName, EventName };

// One row of the table below: a command whose parameter text is a single value, the row that holds
// it on the Command tab, and whether the stored text carries the enum prefix that the cell doesn't
// show.
struct OneFieldCommand {
  std::string_view name;
  FieldRowOnCommandTab commandTabRow;
  bool prefixed;
};

// A command listed here never reaches WriteFieldRows. Each name occurs once, so the lookup that
// runs through the whole table finds at most one entry.
constexpr OneFieldCommand kOneFieldCommands[] = {
    {"CommandRotate", FieldRowOnCommandTab::First, false},
    {"CommandSymmetry", FieldRowOnCommandTab::First, true},
    {"CommandTileWindows", FieldRowOnCommandTab::First, true},
    {"CommandRepaint", FieldRowOnCommandTab::First, true},
    {"CommandOnLegendEntry", FieldRowOnCommandTab::First, true},
    {"CommandDigitConnectedLink", FieldRowOnCommandTab::First, false},
    {"CommandDigitLink", FieldRowOnCommandTab::LinkTypeName, false},
    {"CommandDigitNode", FieldRowOnCommandTab::NodeTypeName, false},
    {"CommandDelegateSubType", FieldRowOnCommandTab::EventName, false},
};

// Stored for a second-level sub-command whose procedure rows give an empty text, that is with set
// and name empty and no argument row.
constexpr const char* kUndefinedProcedure = "UNDEFINEDPROCEDURE";

// A pair of the toggle's rows: property "," element type, the property alone without an
// element type; "" for a pair with both cells empty.
std::string TogglePairText(const std::string& elementType, const std::string& property) {
  // The text turns the row order round: element type "Link" above property "Color" gives
  // "Color,Link". An element type without a property keeps its comma, ",Link", so it can't be read
  // as a property.
  if (elementType.empty() && property.empty()) return {};
  return elementType.empty() ? property : property + "," + elementType;
}

}  // namespace

// Column 1 holds the values, column 0 the labels. The writers below read their fields back through
// here, so a text is built from what the grid shows.
std::string InfoBehavior::Cell(int32_t row) const {
  return Grid().TextMatrix(row, 1);
}

void InfoBehavior::SetCell(int32_t row, const std::string& text) {
  Grid().SetTextMatrix(row, 1, text);
}

// Reads what the editor holds now, which the cell doesn't have until SetCell copies it there.
std::string InfoBehavior::EditorText(RowEditor editor) const {
  ControlManager& controller = Controller();
  switch (editor) {
    case RowEditor::List:
      return panels::Present(controller.cmbList()).Text();
    case RowEditor::EditableCombo:
      return panels::Present(controller.CmbEdit()).Text();
    case RowEditor::TextBox:
      return panels::Present(controller.TxtAscii()).Text();
    case RowEditor::UnicodeTextBox:
      return panels::Present(controller.TxtUnicode()).Text();
  }
  return {};
}

// True means that the command is one whose rows are known here, not that something was stored: a
// row that holds no field also gives true. False is left for commands that neither writer knows.
bool InfoBehavior::WriteCommandRows(CommandTab tab, IVxCommand& command, int32_t row) {
  const std::string name = panels::NameOf(command);
  if (WriteOneFieldRow(tab, command, name, row)) return true;
  return WriteFieldRows(tab, command, name, row);
}

bool InfoBehavior::WriteOneFieldRow(CommandTab tab, IVxCommand& command, const std::string& name,
                                    int32_t row) {
  const OneFieldCommand* field = nullptr;
  for (const OneFieldCommand& candidate : kOneFieldCommands)
    if (candidate.name == name) field = &candidate;
  if (!field) return false;
  const ControlManager& controller = Controller();
  const VXConst& labels = Labels();
  // Row 1 holds for all sub-command tabs but one case: on the first-level tab,
  // CommandDelegateSubType is looked up by its "Parameter" label.
  int32_t savedRow = 1;
  if (tab == CommandTab::Command) {
    switch (field->commandTabRow) {
      case FieldRowOnCommandTab::First:
        break;
      case FieldRowOnCommandTab::LinkTypeName:
        savedRow = controller.GetRow(labels.LinkTypeName());
        break;
      case FieldRowOnCommandTab::NodeTypeName:
        savedRow = controller.GetRow(labels.NodeTypeName());
        break;
      case FieldRowOnCommandTab::EventName:
        savedRow = controller.GetRow(labels.EventName());
        break;
    }
  } else if (tab == CommandTab::CurrentCommand &&
             field->commandTabRow == FieldRowOnCommandTab::EventName) {
    savedRow = controller.GetRow(labels.Parameter());
  }
  // The command is known but this row isn't its field, so nothing is written. True still goes
  // back, which keeps WriteFieldRows from trying it. Row 0 is refused even if a label lookup gave
  // it.
  if (row != savedRow || row < 1) return true;
  const RowEditor editor = name == "CommandRotate"            ? RowEditor::TextBox
                           : name == "CommandDelegateSubType" ? RowEditor::EditableCombo
                                                              : RowEditor::List;
  const std::string value = EditorText(editor);
  // The two forms part here: the parameter text gets the prefixed value where the table asks for
  // it, while the cell keeps the value as the editor shows it.
  StoreParameterText(command, field->prefixed ? VexloUtils::AddEnumPrefix(value) : value);
  SetCell(row, value);
  return true;
}

// Works in two steps: the editor's text goes into the cell of the edited row, then the whole
// parameter text is built anew from all the cells. The order matters, since a text built first
// would still hold the old value of that row.
bool InfoBehavior::WriteFieldRows(CommandTab tab, IVxCommand& command, const std::string& name,
                                  int32_t row) {
  const ControlManager& controller = Controller();
  const VXConst& labels = Labels();
  // A "Name" row stores nothing: the General tab's "Command" row replaces commands.
  const bool nameRow = row < 1;
  std::string text;
  if (name == "CommandDelegate") {
    if (!nameRow) {
      const bool metaTypeRow =
          tab == CommandTab::Command ? row == 1 : row == controller.GetRow(labels.MetaType());
      // The editor read must be the one the row is edited with, as the others may hold text of
      // another row. Rows that match no label here are taken from the text box.
      const RowEditor editor =
          metaTypeRow || row == controller.GetRow(labels.TType()) ? RowEditor::List
          : row == controller.GetRow(labels.EventName())          ? RowEditor::EditableCombo
                                                                  : RowEditor::TextBox;
      SetCell(row, EditorText(editor));
    }
    const std::string event = Cell(3);
    // The grid shows labels, the text stores their internal forms: the meta type is converted
    // back, and so is the shown name of the load-diagram event, the reverse of what
    // ShowGeneralRows does.
    text = MetaTypeFromLabel(Cell(1)) + "#" + Cell(2) + "#" +
           (event == BehaviorCalls::kShownLoadDiagramEvent ? BehaviorCalls::kStoredLoadDiagramEvent
                                                           : event);
  } else if (name == "CommandExecuteProcedure") {
    if (nameRow) {
    } else if (row == controller.GetRow(labels.Procedureset())) {
      SetCell(row, EditorText(RowEditor::EditableCombo));
      // The tree shows the procedure sets; the end of the save refreshes the second level's.
      if (tab != CommandTab::CurrentCommand2) Host().Refresh("");
    } else if (row == controller.GetRow(labels.ProcedureName()) || row > 2) {
      SetCell(row, EditorText(RowEditor::TextBox));
    }
    // With -1 no row is left out, as row numbers start at 0.
    text = ProcedureTextFromRows(-1);
    if (tab == CommandTab::CurrentCommand2 && text.empty()) text = kUndefinedProcedure;
  } else if (name == "CommandInitialPosition") {
    if (!nameRow) SetCell(row, EditorText(RowEditor::List));
    // The fields are stored in the reverse of the row order: row 2 comes first, then row 1.
    text = VexloUtils::AddEnumPrefix(Cell(2)) + "#" + VexloUtils::AddEnumPrefix(Cell(1));
  } else if (name == "CommandSeparateOverlappingLink") {
    if (!nameRow) SetCell(row, EditorText(RowEditor::TextBox));
    text = Cell(1) + "#" + Cell(2) + "#" + Cell(3);
  } else if (name == "CommandSetPropertyState") {
    if (!nameRow) SetCell(row, EditorText(RowEditor::List));
    // Row 2 leads and row 1 follows after a comma, so "Link" in row 1 and "Color" in row 2 start
    // the text with "Color,Link". With row 1 empty the comma goes too, leaving "Color".
    text = Cell(2);
    if (!Cell(1).empty()) text += "," + Cell(1);
    text += "#" + VexloUtils::AddEnumPrefix(Cell(3)) + "#" + DisplayModeFromLabel(Cell(4));
  } else if (name == "CommandUser") {
    if (!nameRow) SetCell(row, EditorText(RowEditor::TextBox));
    text = UserTextFromRows(-1);
  } else if (name == "CommandTogglePropertyState") {
    // The toggle writer stores its text itself. Returning here keeps the store at the end from
    // replacing it with the still empty `text`.
    if (!nameRow) WriteTogglePropertyStateText(command);
    return true;
  } else {
    return false;
  }
  if (!nameRow) StoreParameterText(command, text);
  return true;
}

// Set "S", name "P" and arguments "1" and "2" give "S::P#1#2"; without a set it is "P#1#2". An
// empty argument keeps its "#", so those after it don't change position. `leftOut` is a grid row
// whose argument is skipped.
std::string InfoBehavior::ProcedureTextFromRows(int32_t leftOut) const {
  const std::string procedureSet = Cell(1);
  std::string text = procedureSet.empty() ? Cell(2) : procedureSet + "::" + Cell(2);
  for (int32_t argument = 3; argument < Grid().Rows(); ++argument)
    if (argument != leftOut) text += "#" + Cell(argument);
  return text;
}

std::string InfoBehavior::UserTextFromRows(int32_t leftOut) const {
  std::string parameters;
  // A flag is needed because `parameters` can be empty after an empty first parameter: "" and "y"
  // must give "[,y]", not "[y]".
  bool any = false;
  for (int32_t parameter = 3; parameter < Grid().Rows(); ++parameter) {
    if (parameter == leftOut) continue;
    parameters += (any ? "," : "") + Cell(parameter);
    any = true;
  }
  // Without a parameter row there are no brackets.
  return Cell(1) + "#" + Cell(2) + (any ? "[" + parameters + "]" : "");
}

// The rows are status, display mode and pairs from row 3, then the deactivate heading followed by
// the same layout. With the heading in row 7, the activate pairs start in rows 3 and 5, the
// deactivate status is in row 8, its mode in row 9 and its pairs start in row 10. In the text,
// each half has its pairs before its status and mode.
void InfoBehavior::WriteTogglePropertyStateText(IVxCommand& command) {
  const int32_t row = Grid().RowSel();
  SetCell(row, EditorText(RowEditor::List));
  const int32_t deactivate = Controller().GetRow(Labels().Desactivate());
  const int32_t lastRow = Grid().Rows() - 1;
  std::string activation;
  for (int32_t pair = 3; pair <= deactivate - 1; pair += 2) {
    const std::string pairText = TogglePairText(Cell(pair), Cell(pair + 1));
    if (pairText.empty()) continue;
    activation += (activation.empty() ? "" : "#") + pairText;
  }
  // A lone comma stands for an activate half without pairs, so that a pair field still comes
  // before the status. The deactivate half has no such placeholder; ReadToggleText gives it one
  // empty pair.
  if (activation.empty()) activation = ",";
  const std::string status = Cell(1);
  const std::string mode = Cell(2);
  // An empty activate status is stored as a real keyword, whereas an empty deactivate status stays
  // an empty field. With the one pair "Color,Link" and all else empty, the text becomes
  // "Color,Link#ovraVxEnabled###".
  std::string text = activation + "#" +
                     (status.empty() ? "ovraVxEnabled" : VexloUtils::AddEnumPrefix(status)) + "#" +
                     (mode.empty() ? "" : DisplayModeFromLabel(mode));
  for (int32_t pair = deactivate + 3; pair <= lastRow; pair += 2) {
    const std::string pairText = TogglePairText(Cell(pair), Cell(pair + 1));
    if (!pairText.empty()) text += "#" + pairText;
  }
  const std::string offStatus = Cell(deactivate + 1);
  const std::string offMode = Cell(deactivate + 2);
  text += "#" + (offStatus.empty() ? "" : VexloUtils::AddEnumPrefix(offStatus)) + "#" +
          (offMode.empty() ? "" : DisplayModeFromLabel(offMode));
  StoreParameterText(command, text);
}

}  // namespace designer
