// InfoBehaviorPeer: the tests' way to the panel's private state and members.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "panels/InfoBehavior.h"

namespace designer::testing {

// Forwards to one behavior panel's private state, row handling, command catalogue, item
// collections and text grammar. Most state accessors return references to the members themselves,
// so a test can put the panel into a chosen state, call one private step and read the result from
// the same accessors. Instance forwarders act on the wrapped panel and change its state as the
// panel's own code would, while the static ones work from their arguments alone. The wrapper holds
// a plain reference, so the panel must outlive it.
class InfoBehaviorPeer {
 public:
  explicit InfoBehaviorPeer(InfoBehavior& panel) : panel_(panel) {}

  // Returns a reference to the pointer member, not a copy, so assigning to the result replaces the
  // container the panel uses, null included.
  IContainer*& Container() { return panel_.m_Container; }
  com::ComPtr<IVxBehavior>& Behavior() { return panel_.m_Behavior; }
  // The optional is exposed as it is, so a test can tell a collection that was never made from one
  // that is empty, and can reset it to the first state.
  std::optional<CommandCollection>& Items() { return panel_.m_Items; }
  std::optional<std::vector<std::string>>& Captions() { return panel_.m_Captions; }
  com::ComPtr<IVxCommand>& CurrentCommand() { return panel_.m_CurrentCommand; }
  com::ComPtr<IVxCommand>& CurrentCommand2() { return panel_.m_CurrentCommand2; }
  int16_t& CurrentIndex() { return panel_.m_CurrentIndex; }
  int16_t& CurrentIndex2() { return panel_.m_CurrentIndex2; }
  bool& SkipDisplay() { return panel_.m_SkipDisplay; }

  // Grid rows and host controls.
  void MoveEditControl(int32_t kind) { panel_.MoveEditControl(kind); }
  bool IsRowVisible(const std::string& label) { return panel_.IsRowVisible(label); }
  bool IsRowEditable(const std::string& label) { return panel_.IsRowEditable(label); }
  int32_t FindGridRow(const std::string& label, int32_t firstRow) {
    return panel_.FindGridRow(label, firstRow);
  }
  int32_t ShowCommandNameRow(const std::string& name) { return panel_.ShowCommandNameRow(name); }
  void FormatItemRows() { panel_.FormatItemRows(); }
  // `row` goes through by reference: whatever the panel writes to it lands in the test's own
  // variable, beside the bool that is returned.
  bool ShowCommandLayout(IVxCommand& command, const std::string& name, const std::string& nameLabel,
                         int32_t& row) {
    return panel_.ShowCommandLayout(command, name, nameLabel, row);
  }
  void SetHelpContextIds(int16_t id) { panel_.SetHelpContextIds(id); }

  // Catalogue and keywords.
  void FillCommandList(std::string& listText, ui::ComboBox& combo, int32_t metaType,
                       bool topLevel) {
    panel_.FillCommandList(listText, combo, metaType, topLevel);
  }
  static bool CommandHasParameters(const std::string& name) {
    return InfoBehavior::CommandHasParameters(name);
  }
  static bool ShowsNameRowOnly(const std::string& name) {
    return InfoBehavior::ShowsNameRowOnly(name);
  }
  std::string MetaTypeLabel(int32_t metaType) { return panel_.MetaTypeLabel(metaType); }
  std::string MetaTypeFromLabel(const std::string& label) {
    return panel_.MetaTypeFromLabel(label);
  }
  std::string MetaTypeLabelFromKeyword(const std::string& keyword) {
    return panel_.MetaTypeLabelFromKeyword(keyword);
  }
  static std::string DisplayModeFromLabel(const std::string& label) {
    return InfoBehavior::DisplayModeFromLabel(label);
  }
  static std::string DisplayModeLabel(const std::string& keyword) {
    return InfoBehavior::DisplayModeLabel(keyword);
  }
  // `position` is handed on by reference, so a change made by one call is the starting point of
  // the next call with the same variable.
  static std::string NextDisplayModeKeyword(const std::string& text, int16_t& position) {
    return InfoBehavior::NextDisplayModeKeyword(text, position);
  }
  static std::string NextStateKeyword(const std::string& text, int16_t& position) {
    return InfoBehavior::NextStateKeyword(text, position);
  }
  static bool IsNotInCombo(const ui::ComboBox& combo, const std::string& text) {
    return InfoBehavior::IsNotInCombo(combo, text);
  }

  // Item collections.
  void LoadSubCommands() { panel_.LoadSubCommands(); }
  // The parsers return nothing; their effect has to be read from the panel through the state
  // accessors.
  void ParseContainerItems(const std::string& text) { panel_.ParseContainerItems(text); }
  void ParseStrippedContainerItems(const std::string& text) {
    panel_.ParseStrippedContainerItems(text);
  }
  void ParsePopupMenuItems(const std::string& text) { panel_.ParsePopupMenuItems(text); }
  // The writers take no argument. Their input is the state the panel holds, which a test seeds
  // through the accessors before the call.
  void WriteContainerText() { panel_.WriteContainerText(); }
  void WriteSubContainerText() { panel_.WriteSubContainerText(); }
  void WritePopupMenuText() { panel_.WritePopupMenuText(); }
  // Takes a pointer where ShowCommandLayout takes a reference, and passes it on unchanged.
  static std::string FormatContainerItem(IVxCommand* command, const std::string& marker) {
    return InfoBehavior::FormatContainerItem(command, marker);
  }

  // Grammar.
  static std::string StripEscapes(const std::string& text) {
    // From here to ReadToggleText the forwarders are static, so the grammar can be tested with
    // strings alone, without a host or a grid.
    return InfoBehavior::StripEscapes(text);
  }
  static std::string TrimSeparatorSpaces(const std::string& text) {
    return InfoBehavior::TrimSeparatorSpaces(text);
  }
  static std::string GetNthItem(const std::string& text, int16_t n) {
    return InfoBehavior::GetNthItem(text, n);
  }
  static std::string GetNthField(const std::string& text, int16_t n, const std::string& sep) {
    return InfoBehavior::GetNthField(text, n, sep);
  }
  static std::string ContainerItemName(const std::string& item) {
    return InfoBehavior::ContainerItemName(item);
  }
  static std::string ContainerItemParameters(const std::string& item) {
    return InfoBehavior::ContainerItemParameters(item);
  }
  static std::string MenuItemCaption(const std::string& item) {
    return InfoBehavior::MenuItemCaption(item);
  }
  static std::string MenuItemName(const std::string& item) {
    return InfoBehavior::MenuItemName(item);
  }
  static std::string MenuItemParameters(const std::string& item) {
    return InfoBehavior::MenuItemParameters(item);
  }
  static std::string TextBefore(const std::string& text, const std::string& sep) {
    return InfoBehavior::TextBefore(text, sep);
  }
  static std::string TextAfter(const std::string& text, const std::string& sep) {
    return InfoBehavior::TextAfter(text, sep);
  }
  static std::string TextBeforeComma(const std::string& text) {
    return InfoBehavior::TextBeforeComma(text);
  }
  static std::string TextAfterComma(const std::string& text) {
    return InfoBehavior::TextAfterComma(text);
  }
  static std::string GetClosedField(const std::string& text, int16_t n) {
    return InfoBehavior::GetClosedField(text, n);
  }
  static int16_t CountFields(const std::string& text, const std::string& sep) {
    // The panel reports the number through an output argument. Starting at -1, which no count can
    // be, makes a call that leaves the argument untouched return -1 instead of a believable 0.
    int16_t count = -1;
    InfoBehavior::CountFields(text, sep, count);
    return count;
  }
  // Both halves come back by value, so they stay valid after the text is gone.
  static std::pair<InfoBehavior::ToggleHalf, InfoBehavior::ToggleHalf> ReadToggleText(
      const std::string& text) {
    return InfoBehavior::ReadToggleText(text);
  }

 private:
  InfoBehavior& panel_;
};

}  // namespace designer::testing
