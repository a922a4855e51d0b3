// InfoBehavior: the Command tab's rows, one layout for each command that carries parameters.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "BehaviorCalls.h"
#include "ParameterTextScan.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoBehavior.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "win/Text.h"

namespace designer {

namespace {

constexpr int16_t kCommandTabHelpTopic = 1352;

// A label and its number, without blank: "Command" and 2 give "Command2".
std::string NumberedLabel(const std::string& label, size_t number) {
  return label + std::to_string(number);
}

// The "#" fields of a parameter text, which they view; none for an empty text.
std::vector<std::string_view> CommandFields(const std::string& text) {
  // The views point into `text`, so the caller must keep that string alive while it uses them;
  // ShowExecuteProcedureRows and ShowUserRows hold it in a local.
  ParameterTextScan::CheckTextLength(text);
  if (text.empty()) return {};
  return ParameterTextScan::SplitAt(text, "#");
}

// Field n (from 1) of `fields`, "" past the last.
std::string CommandField(const std::vector<std::string_view>& fields, size_t n) {
  // n must be at least 1; 0 would pass the test and index before the first field.
  return n <= fields.size() ? std::string(fields[n - 1]) : std::string();
}

void ShowButton(ui::CommandButton* button, const std::string& caption) {
  if (!button) return;
  button->SetCaption(caption);
  button->SetVisible(true);
}

}  // namespace

// Draws the Command tab for `command`. The result tells whether there was a command, not whether
// rows were drawn: an unknown name gives true as well, with `row` unchanged.
bool InfoBehavior::ShowCommandRows(IVxCommand* command, int32_t& row) {
  if (!command) return false;
  SetHelpContextIds(kCommandTabHelpTopic);
  // Compared exactly: a name outside the catalogue, also in other letters, shows no row.
  const std::string name = panels::NameOf(*command);
  if (ShowsNameRowOnly(name)) {
    row = ShowCommandNameRow(name);
  } else {
    // A procedure's name row reads "Current Command" on this tab too.
    const VXConst& labels = Labels();
    ShowCommandLayout(*command, name,
                      name == "CommandExecuteProcedure" ? labels.CurrentCommand() : labels.Name(),
                      row);
  }
  return true;
}

// The layouts whose number of rows depends on the content come first, because four of the five
// also satisfy CommandHasParameters and would otherwise get the plain layout at the end. That one
// has a row for each entry of FieldRows. False means that nothing was drawn and `row` is
// untouched.
bool InfoBehavior::ShowCommandLayout(IVxCommand& command, const std::string& name,
                                     const std::string& nameLabel, int32_t& row) {
  if (name == "CommandContainer") {
    ShowContainerRows({nameLabel, "CommandContainer"}, m_CurrentIndex, row);
  } else if (name == "CommandPopupMenu") {
    ShowPopupMenuRows(nameLabel, row);
  } else if (name == "CommandExecuteProcedure") {
    ShowExecuteProcedureRows(command, nameLabel, row);
  } else if (name == "CommandUser") {
    ShowUserRows(command, row);
  } else if (name == "CommandTogglePropertyState") {
    ShowTogglePropertyStateRows(command, row);
  } else if (CommandHasParameters(name)) {
    std::vector<LabelledValue> rows = FieldRows(name, BehaviorCalls::ParameterOf(command));
    // The name goes in front, so the fields start one row below it, as the row editors expect.
    // CommandRotate with "90" gives the name row and then Angle with 90.
    rows.insert(rows.begin(), {nameLabel, name});
    ShowLabelledRows(rows, row);
  } else {
    return false;
  }
  return true;
}

// Translates the stored text into labels and values without touching the grid. A command not
// listed here gives no rows.
std::vector<InfoBehavior::LabelledValue> InfoBehavior::FieldRows(const std::string& commandName,
                                                                 const std::string& text) const {
  const VXConst& labels = Labels();
  const auto member = [](const std::string& keyword) {
    return VexloUtils::RemoveEnumPrefix(keyword);
  };
  if (commandName == "CommandDelegate") {
    const auto fields = CommandFields(text);
    std::string eventName = CommandField(fields, 3);
    // Only the displayed name changes; GeneralRowEditor offers this event under the same shown
    // name.
    if (eventName == BehaviorCalls::kStoredLoadDiagramEvent)
      eventName = BehaviorCalls::kShownLoadDiagramEvent;
    return {{labels.MetaType(), MetaTypeLabelFromKeyword(CommandField(fields, 1))},
            {labels.TType(), CommandField(fields, 2)},
            {labels.EventName(), eventName}};
  }
  if (commandName == "CommandDelegateSubType") return {{labels.EventName(), text}};
  if (commandName == "CommandDigitConnectedLink" || commandName == "CommandDigitLink")
    return {{labels.LinkTypeName(), text}};
  if (commandName == "CommandDigitNode") return {{labels.NodeTypeName(), text}};
  if (commandName == "CommandTileWindows") return {{labels.Disposition(), member(text), false}};
  if (commandName == "CommandSymmetry") return {{labels.TType(), member(text), false}};
  if (commandName == "CommandRepaint") return {{labels.ModeRepaint(), member(text), false}};
  if (commandName == "CommandOnLegendEntry") return {{labels.Mode(), member(text)}};
  if (commandName == "CommandRotate") return {{labels.Angle(), text}};
  if (commandName == "CommandOnAllViews") return {{labels.CommandName(), ContainerItemName(text)}};
  if (commandName == "CommandSetPropertyState") {
    const auto fields = CommandFields(text);
    const std::string pair = CommandField(fields, 1);
    // The pair is stored property first but displayed element type first: "Voltage,Line" gives
    // Line in the first row and Voltage in the second.
    return {{labels.ElementType(), TextAfterComma(pair)},
            {labels.PropertyName(), TextBeforeComma(pair)},
            {labels.Status(), member(CommandField(fields, 2))},
            {labels.LabelDisplayMode(), DisplayModeLabel(CommandField(fields, 3))}};
  }
  if (commandName == "CommandSeparateOverlappingLink") {
    const auto fields = CommandFields(text);
    return {{labels.D1(), CommandField(fields, 1)},
            {labels.D2(), CommandField(fields, 2)},
            {labels.D3(), CommandField(fields, 3)}};
  }
  if (commandName == "CommandInitialPosition") {
    const auto fields = CommandFields(text);
    // Displayed in the opposite order of storage: field 2 is the mode set, field 1 the mode not
    // set.
    return {{labels.ModeSet(), member(CommandField(fields, 2))},
            {labels.ModeNotSet(), member(CommandField(fields, 1))}};
  }
  return {};
}

// Item k stands in row k, below the name in row 0, so `currentRow` can be an item index. On return
// `row` is the row count.
void InfoBehavior::ShowContainerRows(const LabelledValue& nameRow, int32_t currentRow,
                                     int32_t& row) {
  const int16_t items = m_Items ? m_Items->Count() : 0;
  // Without items one empty command row remains, which makes 2 rows; three items give 4.
  SetGridRowCount(items == 0 ? 2 : static_cast<size_t>(items) + 1);
  // A counter of its own puts the name in row 0, whatever `row` holds on entry.
  int32_t nameRows = 0;
  ShowLabelledRows({nameRow}, nameRows);
  ui::HFlexGrid& grid = Grid();
  const std::string command = Labels().CCommand();
  grid.SetTextMatrix(1, 0, NumberedLabel(command, 1));
  for (int16_t k = 1; k <= items; ++k) {
    grid.SetTextMatrix(k, 0, NumberedLabel(command, static_cast<size_t>(k)));
    grid.SetTextMatrix(k, 1, panels::NameOf(*m_Items->Item(k)));
  }
  row = grid.Rows();
  const VXConst& labels = Labels();
  ShowListButtons(labels.AddCommand(), labels.DeleteCommand());
  FocusGridRow(currentRow);
}

// Item k takes two rows, its caption in 2k - 1 and its command in 2k, so item 2 fills rows 3 and
// 4.
void InfoBehavior::ShowPopupMenuRows(const std::string& nameLabel, int32_t& row) {
  const int16_t items = m_Items ? m_Items->Count() : 0;
  // Without items there are 3 rows, for the name and an empty first item; two items give 5.
  SetGridRowCount(items == 0 ? 3 : 2 * static_cast<size_t>(items) + 1);
  int32_t nameRows = 0;
  ShowLabelledRows({{nameLabel, "CommandPopupMenu"}}, nameRows);
  ui::HFlexGrid& grid = Grid();
  const VXConst& labels = Labels();
  const std::string item = labels.Item();
  const std::string command = labels.CCommand();
  grid.SetTextMatrix(1, 0, NumberedLabel(item, 1));
  grid.SetTextMatrix(2, 0, NumberedLabel(command, 1));
  for (int16_t k = 1; k <= items; ++k) {
    const auto index = static_cast<size_t>(k);
    grid.SetTextMatrix(2 * k - 1, 0, NumberedLabel(item, index));
    // The captions may be absent or fewer than the items; the caption cell is then not written.
    if (m_Captions && index <= m_Captions->size())
      grid.SetTextMatrix(2 * k - 1, 1, (*m_Captions)[index - 1]);
    grid.SetTextMatrix(2 * k, 0, NumberedLabel(command, index));
    grid.SetTextMatrix(2 * k, 1, panels::NameOf(*m_Items->Item(k)));
  }
  row = grid.Rows();
  ShowListButtons(labels.AddItem(), labels.DeleteItem());
  FormatItemRows();
  // The command row of the current item; index 0 leads to the name row.
  FocusGridRow(2 * m_CurrentIndex);
}

// Field 1 holds the procedure, its set and its name joined by "::"; the fields after it are the
// arguments.
void InfoBehavior::ShowExecuteProcedureRows(IVxCommand& command, const std::string& nameLabel,
                                            int32_t& row) {
  const std::string text = BehaviorCalls::ParameterOf(command);
  const auto fields = CommandFields(text);
  // Three fixed rows plus one for each field after the first: "S::P#a#b" has three fields and
  // gives 5 rows. An empty text keeps the fixed rows with empty values.
  SetGridRowCount(fields.empty() ? 3 : fields.size() + 2);
  const std::string procedure = CommandField(fields, 1);
  const VXConst& labels = Labels();
  int32_t labelRow = row;
  ShowLabelledRows({{nameLabel, "CommandExecuteProcedure"},
                    {labels.Procedureset(), TextBefore(procedure, "::")},
                    {labels.ProcedureName(), TextAfter(procedure, "::")}},
                   labelRow);
  ui::HFlexGrid& grid = Grid();
  const std::string argument = labels.Argument();
  // Field n goes to row n + 1 as argument n - 1, so field 2 is the first argument, in row 3.
  for (size_t field = 2; field <= fields.size(); ++field) {
    const auto argumentRow = static_cast<int32_t>(field + 1);
    grid.SetTextMatrix(argumentRow, 0, NumberedLabel(argument, field - 1));
    grid.SetTextMatrix(argumentRow, 1, std::string(fields[field - 1]));
  }
  row = grid.Rows();
  ShowListButtons(labels.AddParameter(), labels.DeleteParameter());
}

// The text has the form library, "#", entry and a bracketed list: "lib#run[a,b]" gives lib, run
// and the parameters a and b, in 5 rows.
void InfoBehavior::ShowUserRows(IVxCommand& command, int32_t& row) {
  const std::string text = BehaviorCalls::ParameterOf(command);
  const auto fields = CommandFields(text);
  // The parameter list runs from after the first "[" to the end, its "]" included.
  const size_t bracket = text.find('[');
  // Taken from the whole text and not from field 2, so a "#" inside the brackets does not cut the
  // list short. "[]" leaves "]" and gives one empty parameter row; without a bracket there is
  // none.
  const std::string list = bracket == std::string::npos ? std::string() : text.substr(bracket + 1);
  std::vector<std::string_view> parameters;
  if (!list.empty()) parameters = ParameterTextScan::SplitAt(list, ",");
  SetGridRowCount(parameters.size() + 3);
  ui::HFlexGrid& grid = Grid();
  grid.SetCols(2);

  const VXConst& labels = Labels();
  // Still includes the bracketed list, which the substr below cuts off. Without "[" find returns
  // npos and the whole field stays.
  const std::string entry = CommandField(fields, 2);
  const std::pair<std::string, std::string> fixedRows[] = {
      {labels.Name(), "CommandUser"},
      {labels.DLLName(), CommandField(fields, 1)},
      {labels.DLLEntry(), entry.substr(0, entry.find('['))},
  };
  int32_t fixedRow = 0;
  for (const auto& [label, value] : fixedRows) {
    grid.SetTextMatrix(fixedRow, 0, label);
    grid.SetTextMatrix(fixedRow++, 1, value);
  }
  // The first parameter row reads "Parameter2".
  const std::string parameter = labels.Parameter();
  for (size_t k = 1; k <= parameters.size(); ++k) {
    std::string value(parameters[k - 1]);
    // The last one without the closing "]"; an empty last one stays empty.
    if (k == parameters.size() && !value.empty())
      value = win::Left(value, win::CodePointCount(value) - 1);
    const auto parameterRow = static_cast<int32_t>(k + 2);
    grid.SetTextMatrix(parameterRow, 0, NumberedLabel(parameter, k + 1));
    grid.SetTextMatrix(parameterRow, 1, value);
  }
  row = grid.Rows();
  ShowListButtons(labels.AddParameter(), labels.DeleteParameter());
}

// PropertyTogglingRowEditor finds its rows by the order written here, so both must change
// together.
void InfoBehavior::ShowTogglePropertyStateRows(IVxCommand& command, int32_t& row) {
  const auto [activate, deactivate] = ReadToggleText(BehaviorCalls::ParameterOf(command));
  // Six stands for three fixed rows in each half, and each pair adds two. One activating and two
  // deactivating pairs give 2 + 4 + 6 = 12.
  SetGridRowCount(2 * activate.pairs.size() + 2 * deactivate.pairs.size() + 6);
  ui::HFlexGrid& grid = Grid();
  grid.SetCols(2);

  const VXConst& labels = Labels();
  const std::string elementType = labels.ElementType();
  const std::string property = labels.Property();
  // Both halves write through this one counter, so the second starts right where the first ends.
  int32_t at = 0;
  const auto write = [&](const std::string& label, const std::string& value) {
    grid.SetTextMatrix(at, 0, label);
    grid.SetTextMatrix(at++, 1, value);
  };
  const auto writeHalf = [&](const std::string& title, const ToggleHalf& half) {
    write(title, {});
    write(labels.Status(), VexloUtils::RemoveEnumPrefix(half.status));
    write(labels.LabelDisplayMode(), DisplayModeLabel(half.displayMode));
    for (size_t k = 1; k <= half.pairs.size(); ++k) {
      // The element type must stand directly above its property, because PropertyTogglingRowEditor
      // reads row - 1 to learn whose properties to list.
      write(NumberedLabel(elementType, k), TextAfterComma(half.pairs[k - 1]));
      write(NumberedLabel(property, k), TextBeforeComma(half.pairs[k - 1]));
    }
  };
  const std::string activateLabel = labels.Activate();
  const std::string deactivateLabel = labels.Desactivate();
  writeHalf(activateLabel, activate);
  writeHalf(deactivateLabel, deactivate);

  {
    // Styling moves the current cell: no cell entry asking for an editor.
    ControlManager::QuietCells quiet(Controller());
    grid.SetCol(0);
    for (int32_t styled = 0; styled < grid.Rows(); ++styled) {
      const std::string label = grid.TextMatrix(styled, 0);
      const bool title = label == activateLabel || label == deactivateLabel;
      grid.SetRow(styled);
      grid.SetCellFontBold(title);
      grid.SetCellAlignment(title ? ui::flexAlignLeftCenter : ui::flexAlignRightCenter);
    }
  }
  row = grid.Rows();
  ShowListButtons(labels.AddParameter(), labels.DeleteParameter());
}

// Either button may be null and is then skipped.
void InfoBehavior::ShowListButtons(const std::string& addCaption,
                                   const std::string& deleteCaption) {
  IContainer& host = Host();
  ShowButton(host.BtnAdd(), addCaption);
  ShowButton(host.BtnDelete(), deleteCaption);
}

void InfoBehavior::SetGridRowCount(size_t rows) {
  // Compared as size_t, before the narrowing cast; the limit is 32767 rows.
  if (rows > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
  Grid().SetRows(static_cast<int32_t>(rows));
}

void InfoBehavior::FocusGridRow(int32_t row) {
  ui::HFlexGrid& grid = Grid();
  {
    ControlManager::QuietCells quiet(Controller());
    grid.SetCol(1);
    // A row outside the grid leaves the current row as it is.
    if (row >= 0 && row < grid.Rows()) grid.SetRow(row);
  }
  // The quiet scope has ended by now, so only the cell moves above are covered by it, not the
  // focus change.
  grid.SetVisible(true);
  grid.SetFocus();
}

}  // namespace designer
