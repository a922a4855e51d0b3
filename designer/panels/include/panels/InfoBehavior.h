// InfoBehavior: the property panel of one behaviour of the schematic project: its event, meta
// type, object type and the command it runs with that command's parameter text.
//
// The panel works with a fixed vocabulary (the command catalogue, the meta type labels and the
// keywords inside parameter texts) and with the grammar of parameter texts: items joined by
// "&&", fields by "#", with escapes the panel drops when it reads them. The items of a
// composite command live in the panel while it edits them and are written back into the
// command's parameter text after every change.
//
// The panel shows the behaviour on the host's tabs "General" and "Command", and a sub-command
// of a composite command on "Current Command" and "Current Command 2". A commit stores the
// edited row at once through the object model; the panel keeps no pending changes.
//
// Names, labels and keywords compare exactly (letter case counts), except that the General
// tab's change and duplicate tests ignore case. Positions and counts in texts are 16-bit
// code-point counts from 1: a text longer than 32,767 characters is an overflow (error 6).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "panels/CommandCollection.h"
#include "schematic/BehaviorInterfaces.h"

struct IVxProject;

namespace ui {
class ComboBox;
class HFlexGrid;
class TabStrip;
}  // namespace ui

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

namespace testing {
class InfoBehaviorPeer;
}

class InfoBehavior : public IInformation, public IInformationExt {
 public:
  // The panel's kind, by which the application's row policy and the host know it.
  static constexpr const char* kInfoName = "InfoBehavior";

  // Keeps the host and the behaviour, forgets the sub-commands of the behaviour shown before
  // and rebuilds the tabs, keeping the host's selected tab where the behaviour has it.
  void Init(IContainer& host, com::ComPtr<IVxBehavior> behavior);

  // IInformation
  // Stores the edited row (the grid's selected row) of the selected tab; a failure shows in a
  // warning box, and what was written before it stays.
  void Save() override;
  // Fills the grid for the selected tab; once only clears the skip-next-display flag.
  void Display() override;
  // No editor for a row the policy keeps from editing. The General rows and each command's
  // rows get the editor of their rule. On the command tabs a row holding a sub-command gets the
  // list of commands, with the "..." button when that sub-command carries parameters, and the
  // sub-command tabs follow the button. Every row without an editor from a rule gets the
  // controller's.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // "Command": opens the current item (or the one command of a "CommandOnAllViews") on tab 3;
  // "Current Command": opens row `rowSel` on tab 4.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return kInfoName; }
  // Rebuilds the tabs "General" and "Command", loads the items of a composite command and
  // selects the tab keyed `keyString`, "General" when the behaviour has no command or no tab
  // has that key.
  void InitTab(const std::string& keyString = {}) override;

  // IInformationExt. Add: empty numbered rows at the end of their list (a toggle's pair at the
  // end of the group of the selected row); nothing is stored until a row is committed.
  // Delete: the parameter text without the selected row, the tab shown again, the project tree
  // refreshed. A failure reaches the caller, with what was written kept. The other list
  // buttons have nothing to do on this panel.
  void ClickOnAdd() override;
  void ClickOnEdit() override {}
  void ClickOnDelete() override;
  void ClickOnFlag() override {}
  void ClickOnUp() override {}
  void ClickOnDown() override {}
  void ItemClickOnListView(ui::ListItem&) override {}

 private:
  friend class testing::InfoBehaviorPeer;

  // Grid rows and host controls.

  // Places and shows 1 the editable combo, 2 the text box, 3 the Unicode text box or 4 the
  // list combo over the current cell; any other kind does nothing.
  void MoveEditControl(int32_t kind);
  // The application's policy for this panel and a row or tab label.
  bool IsRowVisible(const std::string& label) const;
  bool IsRowEditable(const std::string& label) const;
  // The first row at or after `firstRow` whose label is `label`, -1 when none.
  int32_t FindGridRow(const std::string& label, int32_t firstRow) const;
  // The "Name" row of a command without parameter rows: the label in row 0 when it is
  // visible, then the name beside the row labelled "Name"; the number of rows written.
  int32_t ShowCommandNameRow(const std::string& commandName);
  // Both cells of every row whose label holds the "Item" label bold, the next row's label
  // right-aligned.
  void FormatItemRows();
  // The help topic of the grid, the tab strip and the floating editors and buttons of the
  // host, except the Unicode text box.
  void SetHelpContextIds(int16_t helpContextId);

  // Display.

  // The General rows from `row` on, with the help topic of the project editor's current node.
  void ShowGeneralRows(int32_t& row);
  // The Command tab's rows of `command`; false when the tab shows nothing (no command).
  bool ShowCommandRows(IVxCommand* command, int32_t& row);
  // The rows of `command` by its name, its name row (where its layout has one) labelled
  // `nameLabel`, from `row` on, which then stands at the next free row; false for a name
  // without a parameter layout. The sub-command tabs show their commands by it too.
  bool ShowCommandLayout(IVxCommand& command, const std::string& name, const std::string& nameLabel,
                         int32_t& row);
  // A label row (`asked`: only when the policy shows it) with its value.
  struct LabelledValue {
    std::string label;
    std::string value;
    bool asked = true;
  };
  // Each label from `row` on, then each value beside the row that has its label.
  void ShowLabelledRows(const std::vector<LabelledValue>& rows, int32_t& row);
  // The rows of the layouts that hold a list or fixed rows. A container's items are those of
  // m_Items; `currentRow` becomes the grid's current row where the grid has it.
  void ShowContainerRows(const LabelledValue& nameRow, int32_t currentRow, int32_t& row);
  void ShowPopupMenuRows(const std::string& nameLabel, int32_t& row);
  void ShowExecuteProcedureRows(IVxCommand& command, const std::string& nameLabel, int32_t& row);
  void ShowUserRows(IVxCommand& command, int32_t& row);
  void ShowTogglePropertyStateRows(IVxCommand& command, int32_t& row);
  // The values of the layouts made of the name row and labelled rows; empty for another name.
  std::vector<LabelledValue> FieldRows(const std::string& commandName,
                                       const std::string& text) const;
  // Gives the host's Add and Delete buttons these captions and shows them, each where the host
  // has it.
  void ShowListButtons(const std::string& addCaption, const std::string& deleteCaption);
  // Sets the grid's row count; more than 32,767 rows is an overflow (error 6).
  void SetGridRowCount(size_t rows);
  // Column 1 current, and `row` where the grid has it (a move that asks for no editor); the
  // grid shown and focused.
  void FocusGridRow(int32_t row);
  // The help topic of the behaviour node selected in the project editor, when the host is it.
  void SetBehaviorHelpTopic();

  // Sub-command tabs.

  // "Current Command": the rows of m_CurrentCommand, taken again from m_Items at
  // m_CurrentIndex where its layout does; false when no sub-command is open (grid hidden).
  bool ShowCurrentCommand(int32_t& row);
  // "Current Command 2": the rows of m_CurrentCommand2 as held; false when none is open.
  bool ShowCurrentCommand2(int32_t& row);
  // The name and "Parameter" rows of a sub-command with one field: its text unchanged or
  // without its enumeration prefix. The "Current Command" pair first takes the item at
  // `position` (0: none) of m_Items. The number of label rows written.
  int16_t ShowCurrentCommandRows(int16_t position);
  int16_t ShowCurrentCommandEnumRows(int16_t position);
  int16_t ShowCurrentCommand2Rows();
  int16_t ShowCurrentCommand2EnumRows();
  int16_t ShowGenericRows(IVxCommand& command, const std::string& nameLabel, bool withoutPrefix);
  // The name label a sub-command tab gives the Command tab's layout of `commandName` ("" for
  // the layouts without a name row); none where the tab shows no row for it.
  std::optional<std::string> SubCommandNameLabel(const std::string& commandName,
                                                 bool secondLevel) const;
  // The Command tab's layout of a sub-command; the toggle and user layouts on a cleared grid,
  // an empty toggle text made "#" first.
  void ShowSubCommandLayout(IVxCommand& command, const std::string& name,
                            const std::string& nameLabel, int32_t& row);
  // A first-level container: its items, parsed from its text, become m_Items and its rows.
  void ShowFirstLevelContainerRows(int32_t& row);
  // `held` becomes the item at `position` of m_Items; 0 or a position outside the items takes
  // nothing.
  void TakeItem(com::ComPtr<IVxCommand>& held, int32_t position) const;

  // Row editors.

  // The three tabs that show a command, by their position.
  enum class CommandTab : int32_t { Command = 2, CurrentCommand = 3, CurrentCommand2 = 4 };
  // The rule of the sub-command rows of `commandName` on `tab`, or none where `row` holds no
  // sub-command. `dotsShown` tells whether it showed the "..." button.
  ui::Control* SubCommandRowEditor(CommandTab tab, const std::string& commandName, int32_t row,
                                   bool& dotsShown);
  // How a sub-command row is edited: the "..." button for the commands with parameters but
  // those excluded, with its tool tip; the list of command names.
  struct SubCommandList {
    bool dotsForContainer;
    bool dotsForOnAllViews;
    std::string toolTip;
    std::string listText;
    int32_t metaType;
    bool topLevel;
    bool withoutOnAllViews;
  };
  // Shows the "..." button where the row's value asks for it, then fills and places the list
  // combo, which it returns.
  ui::Control* PlaceSubCommandList(int32_t row, const SubCommandList& list, bool& dotsShown);
  // The sub-command tabs follow the "..." button, and the host's Add and Delete buttons show
  // for the commands with numbered rows.
  void FollowSubCommandButton(CommandTab tab, const std::string& commandName, bool dotsShown);
  // The rules of the General rows, and of a command's own rows on `tab`; none where the rule
  // gives no editor or no rule serves the row.
  ui::Control* GeneralRowEditor(int32_t row);
  ui::Control* CommandRowEditor(CommandTab tab, const std::string& commandName, int32_t row);
  ui::Control* DelegationRowEditor(int32_t row);
  ui::Control* PropertySettingRowEditor(int32_t row);
  ui::Control* PropertyTogglingRowEditor(int32_t row);
  // The value of the row labelled "MetaType", "" where the grid shows none.
  std::string MetaTypeRowValue() const;
  // The list combo with the labels of a value list, the empty entry for "Status" and
  // "LabelDisplayMode" only; the text box; the editable combo with the behaviours' events.
  ui::Control* PlaceValueList(const std::string& listName);
  ui::Control* PlaceTextBox();
  ui::Control* PlaceEventList(bool excludeOwn);
  // The list combo with the group element types of a kind (2004 link, 2006 node), only those
  // associated with the diagram type a Diagram behaviour names when the project has it.
  ui::Control* PlaceElementKindList(int32_t kindCode);

  // List fillers; none sorts.

  // The list combo: the element types (meta type 0 or 2) or diagram types (1 or 3), then "".
  void FillObjectTypeList(int32_t metaType);
  // The events of the project's behaviours as stored, each once; without the panel's own event
  // where `excludeOwn`.
  void FillEventList(ui::ComboBox& combo, bool excludeOwn);
  // The diagram types for "Schematic Diagram" and "View", the element types for "Schematic
  // Element" and "Legend Group", then "".
  void FillObjectTypeCombo(ui::ComboBox& combo, const std::string& metaTypeLabel);
  void FillProcedureSetList(ui::ComboBox& combo);
  // Appends the names of the project's element types or diagram types, in project order.
  void AddElementTypeNames(ui::ComboBox& combo) const;
  void AddDiagramTypeNames(ui::ComboBox& combo) const;
  // The property names of the element type of that name; of every element type, one after the
  // other, when the project has none of that name.
  std::vector<std::string> PropertyNames(const std::string& elementTypeName) const;

  // Saving.

  // The General tab's rows; `row` is the edited one.
  void SaveGeneralRow(int32_t row);
  void SaveEventName(int32_t row);
  void SaveMetaType(int32_t row);
  void SaveObjectTypeName(int32_t row);
  void SaveCommandName(int32_t row);
  // Whether another behaviour of the project has these values (texts ignoring case); shows
  // "This behavior already exists" when one has.
  bool RefuseDuplicate(const std::string& eventName, const std::string& objectTypeName,
                       int32_t metaType) const;
  // Asks the host to show the behaviour under its new event, object type and meta type.
  void RefreshBehaviorNode();
  // The Command tab's edited row into the behaviour's command.
  void SaveCommandRow(int32_t row);
  // The sub-command tabs' edited row into the sub-command held on them, which then goes back
  // among the items and into its parents' texts.
  void SaveCurrentCommandRow(int32_t row);
  void SaveCurrentCommand2Row(int32_t row);
  // A first-level container's items, or a first-level on-all-views' command, from its rows.
  void SaveFirstLevelContainerRow(IVxCommand& container, int32_t row);
  void SaveFirstLevelOnAllViewsRow(IVxCommand& onAllViews, int32_t row);
  // m_CurrentCommand2 as its item text into a first-level on-all-views, back among the items,
  // and the parents rebuilt.
  void PutBackSecondLevel();
  // The behaviour's container or popup menu rebuilt from the items; any other command stays.
  void RebuildBehaviorList();
  // A behaviour's on-all-views holds its first-level sub-command as an item text.
  void StoreOnAllViewsCommand();
  // m_CurrentCommand (m_CurrentCommand2) back into m_Items at m_CurrentIndex (m_CurrentIndex2),
  // in place of the item there; nothing without items, and the first level nothing below an
  // on-all-views. Error 9 for a position outside the items.
  void StoreCurrentCommand();
  void StoreCurrentCommand2();
  // Writes the edited row of `command`, shown on `tab`, into its cell and its parameter text,
  // by the command's name; a "Name" row writes nothing. False for a command without a writer
  // of its own rows on that tab.
  bool WriteCommandRows(CommandTab tab, IVxCommand& command, int32_t row);
  // The one-field commands; false for another name.
  bool WriteOneFieldRow(CommandTab tab, IVxCommand& command, const std::string& name, int32_t row);
  // The commands of several fixed or numbered rows; false for another name.
  bool WriteFieldRows(CommandTab tab, IVxCommand& command, const std::string& name, int32_t row);
  // Activation and deactivation pairs, states and display modes of a toggle from the rows.
  void WriteTogglePropertyStateText(IVxCommand& command);
  // A procedure's and a user command's text from their rows, without the row `leftOut`.
  std::string ProcedureTextFromRows(int32_t leftOut) const;
  std::string UserTextFromRows(int32_t leftOut) const;
  // The list of the Command tab's container or of a first-level container (`behaviorLevel`
  // false: no default for a procedure, empty added rows kept) from its rows and m_Items.
  std::string ContainerTextFromRows(int32_t row, bool behaviorLevel);
  // The composite commands of the Command tab.
  void SaveContainerRow(IVxCommand& command, int32_t row);
  void SavePopupMenuRow(IVxCommand& command, int32_t row);
  void SaveOnAllViewsRow(IVxCommand& command, int32_t row);
  // Numbered rows.
  void AddTogglePair();
  void DeleteOnCommandTab(int32_t row);
  void DeleteOnCurrentCommand(int32_t row);
  void DeleteOnCurrentCommand2(int32_t row);
  // A procedure's or user command's text without the row; false for another command.
  bool DeleteFieldRow(IVxCommand& command, int32_t row);
  // The list text without the item of the row, that item then removed; "" without items.
  std::string DeleteContainerItem(int32_t row);
  std::string DeletePopupMenuItem(int32_t row);
  // The list combo emptied, and the values a toggle's deleted row leaves out.
  void EmptyTogglePair(int32_t row);
  // The project editor's tree, when the host is it.
  void RefreshProjectTree();
  // Removes the tabs after `keep`, the last first.
  void RemoveTabsAfter(int32_t keep);
  // Selects the tab at `index` without displaying it again.
  void SelectTabQuietly(int32_t index);
  // The value cell of a row, and writing it.
  std::string Cell(int32_t row) const;
  void SetCell(int32_t row, const std::string& text);
  // The committed text of the editor that serves a row.
  enum class RowEditor { List, EditableCombo, TextBox, UnicodeTextBox };
  std::string EditorText(RowEditor editor) const;
  // Stores a parameter text the panel can read again; an overflow (error 6) stores nothing.
  static void StoreParameterText(IVxCommand& command, const std::string& text);

  // Command catalogue and behaviour keywords.

  // Clears `combo` and adds the command names offered for the meta type label `listText`
  // ("Number": the label of `metaType`, which `listText` then holds), "" (no meta type) or
  // "AllParameters"; the two composite commands only when `topLevel`.
  void FillCommandList(std::string& listText, ui::ComboBox& combo, int32_t metaType,
                       bool topLevel) const;
  // True for the 18 commands whose parameter text holds fields.
  static bool CommandHasParameters(const std::string& commandName);
  // True for the 41 commands of the catalogue whose Command tab shows the "Name" row alone:
  // no parameter fields and no items.
  static bool ShowsNameRowOnly(const std::string& commandName);
  // The label of meta type 0 to 6, "" for any other number.
  std::string MetaTypeLabel(int32_t metaType) const;
  // "ovraVxMetaType..." of a meta type label; "ovraVxMetaTypeElement" for any other text.
  std::string MetaTypeFromLabel(const std::string& label) const;
  // The label of a meta type keyword; the element's label for any other text.
  std::string MetaTypeLabelFromKeyword(const std::string& keyword) const;
  // "ovraVxDisplay" and the label without its first blank.
  static std::string DisplayModeFromLabel(const std::string& label);
  // The keyword from its 14th character (after "ovraVxDisplay").
  static std::string DisplayModeLabel(const std::string& keyword);
  // The first display-mode keyword (or "##", giving "") at or after `position`, which then
  // stands after it (on the second "#" of "##"); "" and `position` unchanged when none is left.
  static std::string NextDisplayModeKeyword(const std::string& text, int16_t& position);
  // The same with the state keywords "ovraVxEnabled" and "ovraVxDisabled".
  static std::string NextStateKeyword(const std::string& text, int16_t& position);
  static bool IsNotInCombo(const ui::ComboBox& combo, const std::string& text);

  // Command parameter text: item collections.

  // Fills the item collections from the behaviour's container or popup-menu command; any
  // other command leaves them as they are.
  void LoadSubCommands();
  // Appends the container items of `text` to m_Items, each keeping its text as stored.
  void ParseContainerItems(const std::string& text);
  // Appends the container items of a stored text as the panel shows them, its escapes
  // stripped (StripEscapes), each keeping the stored text it came from.
  void ParseStrippedContainerItems(const std::string& storedText);
  // Appends the popup-menu items of `text` to m_Items and their captions to m_Captions.
  void ParsePopupMenuItems(const std::string& text);
  // Rebuild the parameter text of the behaviour's container, of m_CurrentCommand or of the
  // behaviour's popup menu from the collections, store it and parse it into new collections.
  void WriteContainerText();
  void WriteSubContainerText();
  void WritePopupMenuText();
  // The list texts of m_Items (and m_Captions) without the item at `leftOut` (0: none).
  std::string ContainerItemsText(int32_t leftOut) const;
  std::string PopupMenuItemsText(int32_t leftOut) const;
  // The name of `command` alone when its parameter text equals `marker`, else name "#"
  // parameters; both read by member name.
  static std::string FormatContainerItem(IVxCommand* command, const std::string& marker);

  // Command parameter text: grammar.

  // Drops every backslash with the 8 characters after it.
  static std::string StripEscapes(const std::string& text);
  // Trims blanks; drops every blank when one touches "#" or a backslash; then drops every
  // backslash with the character after it.
  static std::string TrimSeparatorSpaces(const std::string& text);
  // Item n of the "&&" items; the last item when there are fewer than n, or n is below 1.
  static std::string GetNthItem(const std::string& text, int16_t n);
  // Field n for a one-character separator; "" when there are fewer than n, or n is below 1.
  static std::string GetNthField(const std::string& text, int16_t n, const std::string& separator);
  static std::string ContainerItemName(const std::string& item);
  static std::string ContainerItemParameters(const std::string& item);
  static std::string MenuItemCaption(const std::string& item);
  static std::string MenuItemName(const std::string& item);
  static std::string MenuItemParameters(const std::string& item);
  // Around the first `separator`: before it ("" without one), after it (the whole text
  // without one).
  static std::string TextBefore(const std::string& text, const std::string& separator);
  static std::string TextAfter(const std::string& text, const std::string& separator);
  // Around the first ",": before it (the whole text without one), after it ("" without one).
  static std::string TextBeforeComma(const std::string& text);
  static std::string TextAfterComma(const std::string& text);
  // "#" field n when a "#" ends it, else "".
  static std::string GetClosedField(const std::string& text, int16_t n);
  // The number of fields; more than 32,767 is an overflow (error 6).
  static void CountFields(const std::string& text, const std::string& separator, int16_t& count);

  // One half of a "CommandTogglePropertyState" text: its pairs (property "," element type), at
  // least one, and its status and display-mode keywords.
  struct ToggleHalf {
    std::vector<std::string> pairs;
    std::string status;
    std::string displayMode;
  };
  // The activate and the deactivate half of a toggle text, blanks normalised first.
  static std::pair<ToggleHalf, ToggleHalf> ReadToggleText(const std::string& storedText);

  // Appends the container items of `shown`, which holds the bytes of `stored` at
  // `rawOffsets`; each item keeps the part of `stored` it came from.
  void AppendContainerItems(const std::string& shown, const std::string& stored,
                            const std::vector<size_t>& rawOffsets);
  // The host, its grid controller and what that holds; error 91 where there is none.
  IContainer& Host() const;
  ControlManager& Controller() const;
  ui::HFlexGrid& Grid() const;
  ui::TabStrip& Tabs() const;
  // The key of the selected tab.
  std::string SelectedTabKey() const;
  // The labels of the host's grid controller.
  const VXConst& Labels() const;
  // The grid controller's project and its behaviours in project order; error 91 where the
  // controller has no project.
  IVxProject& Project() const;
  std::vector<com::ComPtr<IVxBehavior>> ProjectBehaviors() const;
  // The behaviour's command, or null; its name, "" when it has none.
  com::ComPtr<IVxCommand> BehaviorCommand() const;
  std::string BehaviorCommandName() const;
  // A new command of an item text: the name before the first "#", the parameters after it.
  static com::ComPtr<IVxCommand> ParseSubCommand(const std::string& item);
  CommandCollection& Items();
  std::vector<std::string>& Captions();

  IContainer* m_Container = nullptr;
  com::ComPtr<IVxBehavior> m_Behavior;
  std::optional<CommandCollection> m_Items;
  std::optional<std::vector<std::string>> m_Captions;
  com::ComPtr<IVxCommand> m_CurrentCommand;
  com::ComPtr<IVxCommand> m_CurrentCommand2;
  int16_t m_CurrentIndex = 0;
  int16_t m_CurrentIndex2 = 0;
  bool m_SkipDisplay = false;
};

}  // namespace designer
