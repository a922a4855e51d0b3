// CommandCollection: the items of a composite command ("CommandContainer", "CommandPopupMenu")
// as the behaviour panel edits them: command objects, 1-based, in the order of the parameter
// text.
//
// The panel shows an item with its escapes stripped and its blanks normalised, which no
// writer can turn back into what was stored. So an item parsed from a stored text keeps that
// text beside what it showed, and the writers put it back for every item still showing that.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "schematic/BehaviorInterfaces.h"

namespace designer {

// An item as stored, and what the panel showed for it when it was parsed.
struct StoredItem {
  std::string text;
  std::string name;
  std::string parameters;
  // Popup-menu items only.
  std::string caption;
};

class CommandCollection {
 public:
  int16_t Count() const { return static_cast<int16_t>(entries_.size()); }
  // The item at a 1-based position; error 9 outside.
  const com::ComPtr<IVxCommand>& Item(int16_t position) const;
  // What the item at `position` was parsed from; none for an item the panel made itself.
  const std::optional<StoredItem>& Source(int16_t position) const;
  // The text the item at `position` was stored as, while it shows the caption, name and
  // parameters it was parsed with; null for an item changed or made by the panel.
  const std::string* UnchangedText(int16_t position, const std::string& caption,
                                   const std::string& name, const std::string& parameters) const;
  // Positions are 16-bit: a 32,768th item is an overflow (error 6).
  void Add(com::ComPtr<IVxCommand> command, std::optional<StoredItem> source = std::nullopt);
  // Removes the item at `position`; error 9 outside.
  void Remove(int16_t position);
  // Inserts an item made by the panel before the item at `position`, after the last item for
  // one past the count; error 9 elsewhere.
  void Insert(int16_t position, com::ComPtr<IVxCommand> command);

 private:
  struct Entry {
    com::ComPtr<IVxCommand> command;
    std::optional<StoredItem> source;
  };
  const Entry& At(int16_t position) const;

  std::vector<Entry> entries_;
};

}  // namespace designer
