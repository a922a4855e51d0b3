// InfoBehavior: the items of composite commands, parsed from their parameter text and written
// back into it.
//
// Every parsed item keeps the text it was stored as. The writers store that text again for
// each item that still shows the name, parameters and caption it was parsed with, and rebuild
// only the items that changed: what the panel shows has lost its escapes and, in popup-menu
// parameters, its blanks, so rebuilding an untouched item would lose them from the project.
#include <string_view>

#include "BehaviorCalls.h"
#include "ParameterTextScan.h"
#include "com/ComError.h"
#include "com/QueryMember.h"
#include "com/VbError.h"
#include "panels/InfoBehavior.h"
#include "schematic/ByName.h"

namespace designer {

namespace Scan = ParameterTextScan;

namespace {

// The writers read items through the automation interface, by member name.
std::string MemberName(IUnknown* item) {
  com::Bstr name;
  com::ThrowIfFailed(com::QueryMember<INameMember>(item)->Name(&name));
  return name.str();
}

std::string MemberParameter(IUnknown* item) {
  com::Bstr parameter;
  com::ThrowIfFailed(com::QueryMember<IParameterMember>(item)->Parameter(&parameter));
  return parameter.str();
}

com::ComPtr<IVxCommand> Required(com::ComPtr<IVxCommand> command) {
  if (!command) throw com::VbError(com::kVbObjectNotSet);
  return command;
}

std::string ItemText(const std::string& name, const std::string& parameter,
                     const std::string& marker) {
  return parameter == marker ? name : name + "#" + parameter;
}

std::string ContainerText(const CommandCollection& items, int32_t leftOut) {
  std::string text;
  for (int16_t i = 1; i <= items.Count(); ++i) {
    if (i == leftOut) continue;
    IVxCommand* item = items.Item(i).Get();
    const std::string name = MemberName(item);
    const std::string parameter = MemberParameter(item);
    const std::string* stored = items.UnchangedText(i, {}, name, parameter);
    BehaviorCalls::AppendItem(text, stored ? *stored : ItemText(name, parameter, {}));
  }
  return text;
}

std::string PopupMenuText(const CommandCollection& items, const std::vector<std::string>& captions,
                          int32_t leftOut) {
  std::string text;
  for (int16_t i = 1; i <= items.Count(); ++i) {
    if (i == leftOut) continue;
    if (static_cast<size_t>(i) > captions.size()) throw com::VbError(com::kVbSubscriptOutOfRange);
    const std::string& caption = captions[static_cast<size_t>(i - 1)];
    IVxCommand* item = items.Item(i).Get();
    const std::string name = MemberName(item);
    const std::string parameter = MemberParameter(item);
    const std::string* stored = items.UnchangedText(i, caption, name, parameter);
    BehaviorCalls::AppendItem(text,
                              stored ? *stored : caption + "#" + ItemText(name, parameter, {}));
  }
  return text;
}

}  // namespace

void InfoBehavior::LoadSubCommands() {
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  if (!command) return;
  const std::string name = panels::NameOf(*command);
  if (name == "CommandContainer") {
    m_Items.emplace();
    ParseStrippedContainerItems(BehaviorCalls::ParameterOf(*command));
  } else if (name == "CommandPopupMenu") {
    m_Items.emplace();
    m_Captions.emplace();
    ParsePopupMenuItems(BehaviorCalls::ParameterOf(*command));
  }
}

void InfoBehavior::ParseContainerItems(const std::string& text) {
  Scan::CheckTextLength(text);
  std::vector<size_t> rawOffsets(text.size());
  for (size_t i = 0; i < rawOffsets.size(); ++i) rawOffsets[i] = i;
  AppendContainerItems(text, text, rawOffsets);
}

void InfoBehavior::ParseStrippedContainerItems(const std::string& storedText) {
  Scan::CheckTextLength(storedText);
  std::vector<size_t> rawOffsets;
  const std::string shown = Scan::StripEscapes(storedText, &rawOffsets);
  AppendContainerItems(shown, storedText, rawOffsets);
}

void InfoBehavior::AppendContainerItems(const std::string& shown, const std::string& stored,
                                        const std::vector<size_t>& rawOffsets) {
  if (shown.empty()) return;
  CommandCollection& items = Items();
  const auto pieces = Scan::SplitItems(shown);
  size_t storedStart = 0;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const std::string piece(pieces[k]);
    std::string storedPiece;
    if (k + 1 < pieces.size()) {
      // The separator's two "&" as stored; escapes between them go with this item, so that
      // none is lost when the items are joined again.
      const auto separator = static_cast<size_t>(pieces[k].data() - shown.data()) + piece.size();
      const size_t first = rawOffsets[separator];
      const size_t second = rawOffsets[separator + 1];
      storedPiece = stored.substr(storedStart, first - storedStart) +
                    stored.substr(first + 1, second - first - 1);
      storedStart = second + 1;
    } else {
      storedPiece = stored.substr(storedStart);
    }
    StoredItem source{
        std::move(storedPiece), ContainerItemName(piece), ContainerItemParameters(piece), {}};
    com::ComPtr<IVxCommand> command = BehaviorCalls::NewCommand(source.name, source.parameters);
    items.Add(std::move(command), std::move(source));
  }
}

void InfoBehavior::ParsePopupMenuItems(const std::string& text) {
  Scan::CheckTextLength(text);
  if (text.empty()) return;
  CommandCollection& items = Items();
  std::vector<std::string>& captions = Captions();
  for (std::string_view piece : Scan::SplitItems(text)) {
    const std::string item(piece);
    StoredItem source{item, MenuItemName(item), TrimSeparatorSpaces(MenuItemParameters(item)),
                      StripEscapes(MenuItemCaption(item))};
    items.Add(BehaviorCalls::NewCommand(source.name, source.parameters), source);
    captions.push_back(source.caption);
  }
}

void InfoBehavior::WriteContainerText() {
  const com::ComPtr<IVxCommand> command = Required(BehaviorCommand());
  StoreParameterText(*command, ContainerText(Items(), 0));
  m_Items.emplace();
  ParseStrippedContainerItems(BehaviorCalls::ParameterOf(*command));
}

void InfoBehavior::WriteSubContainerText() {
  const com::ComPtr<IVxCommand> command = Required(m_CurrentCommand);
  StoreParameterText(*command, ContainerText(Items(), 0));
  // The first-level container's items were read without stripping escapes; so are the new.
  m_Items.emplace();
  ParseContainerItems(BehaviorCalls::ParameterOf(*command));
}

void InfoBehavior::WritePopupMenuText() {
  const com::ComPtr<IVxCommand> command = Required(BehaviorCommand());
  StoreParameterText(*command, PopupMenuText(Items(), Captions(), 0));
  m_Items.emplace();
  m_Captions.emplace();
  ParsePopupMenuItems(BehaviorCalls::ParameterOf(*command));
}

void InfoBehavior::StoreParameterText(IVxCommand& command, const std::string& text) {
  // Checked before the put, so that a text the panel could not read again is never stored.
  Scan::CheckTextLength(text);
  com::ThrowIfFailed(command.SetParameter(text));
}

std::string InfoBehavior::ContainerItemsText(int32_t leftOut) const {
  if (!m_Items) throw com::VbError(com::kVbObjectNotSet);
  return ContainerText(*m_Items, leftOut);
}

std::string InfoBehavior::PopupMenuItemsText(int32_t leftOut) const {
  if (!m_Items || !m_Captions) throw com::VbError(com::kVbObjectNotSet);
  return PopupMenuText(*m_Items, *m_Captions, leftOut);
}

com::ComPtr<IVxCommand> InfoBehavior::ParseSubCommand(const std::string& item) {
  return BehaviorCalls::NewCommand(ContainerItemName(item), ContainerItemParameters(item));
}

std::string InfoBehavior::FormatContainerItem(IVxCommand* command, const std::string& marker) {
  return ItemText(MemberName(command), MemberParameter(command), marker);
}

}  // namespace designer
