// InfoBehavior: the property panel of one behaviour of the schematic project: its event, meta
// type, object type and the command it runs with that command's parameter text.
//
// The panel works with a fixed vocabulary (the command catalogue, the meta type labels and the
// keywords inside parameter texts) and with the grammar of parameter texts: items joined by
// "&&", fields by "#", with escapes the panel drops when it reads them. The items of a
// composite command live in the panel while it edits them and are written back into the
// command's parameter text after every change.
//
// Names, labels and keywords compare exactly (letter case counts). Positions and counts in
// texts are 16-bit code-point counts from 1: a text longer than 32,767 characters is an
// overflow (error 6).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "panels/CommandCollection.h"
#include "schematic/BehaviorInterfaces.h"

namespace ui {
class ComboBox;
}

namespace designer {

class IContainer;
class VXConst;

namespace testing {
class InfoBehaviorPeer;
}

class InfoBehavior : public IInformation {
 public:
  // Keeps the host and the behaviour. Until the panel frame is built the panel shows nothing
  // and edits no row.
  void Init(IContainer& host, com::ComPtr<IVxBehavior> behavior);

  void Save() override {}
  void Display() override {}
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoBehavior"; }
  void InitTab(const std::string& = {}) override {}

 private:
  friend class testing::InfoBehaviorPeer;

  // Command catalogue and behaviour keywords.

  // Clears `combo` and adds the command names offered for the meta type label `listText`
  // ("Number": the label of `metaType`, which `listText` then holds), "" (no meta type) or
  // "AllParameters"; the two composite commands only when `topLevel`.
  void FillCommandList(std::string& listText, ui::ComboBox& combo, int32_t metaType,
                       bool topLevel) const;
  // True for the 18 commands whose parameter text holds fields.
  static bool CommandHasParameters(const std::string& commandName);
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
  static void CountFields(const std::string& text, const std::string& separator, int16_t& count);
  // The "#" fields holding a ",", counted from the first "," on.
  static void CountPairs(const std::string& text, int16_t& count);

  // Appends the container items of `shown`, which holds the bytes of `stored` at
  // `rawOffsets`; each item keeps the part of `stored` it came from.
  void AppendContainerItems(const std::string& shown, const std::string& stored,
                            const std::vector<size_t>& rawOffsets);
  // The labels of the host's grid controller.
  const VXConst& Labels() const;
  // The behaviour's command, or null.
  com::ComPtr<IVxCommand> BehaviorCommand() const;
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
