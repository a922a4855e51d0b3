/*
 * Keeps commands in order, each with the stored item it came from if there is one. Callers address
 * them by 16-bit positions counted from 1, and both ways of adding stop at 32767 entries so that
 * every position still fits.
 */
#include "panels/CommandCollection.h"

#include <limits>

#include "com/VbError.h"

namespace designer {

// Position 1 is index 0; 0 and Count() + 1 both throw. Do not hold the reference across Add,
// Insert or Remove.
const CommandCollection::Entry& CommandCollection::At(int16_t position) const {
  if (position < 1 || position > Count()) throw com::VbError(com::kVbSubscriptOutOfRange);
  return entries_[static_cast<size_t>(position - 1)];
}

const com::ComPtr<IVxCommand>& CommandCollection::Item(int16_t position) const {
  return At(position).command;
}

const std::optional<StoredItem>& CommandCollection::Source(int16_t position) const {
  return At(position).source;
}

// Gives the stored text only while caption, name and parameters all still match exactly; an entry
// without a source gives null.
const std::string* CommandCollection::UnchangedText(int16_t position, const std::string& caption,
                                                    const std::string& name,
                                                    const std::string& parameters) const {
  const std::optional<StoredItem>& source = At(position).source;
  if (!source || source->caption != caption || source->name != name ||
      source->parameters != parameters)
    return nullptr;
  return &source->text;
}

void CommandCollection::Add(com::ComPtr<IVxCommand> command, std::optional<StoredItem> source) {
  if (entries_.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
  entries_.push_back({std::move(command), std::move(source)});
}

void CommandCollection::Remove(int16_t position) {
  // Called for its range check alone, before the iterator arithmetic.
  At(position);
  entries_.erase(entries_.begin() + (position - 1));
}

void CommandCollection::Insert(int16_t position, com::ComPtr<IVxCommand> command) {
  // One past the end is allowed and appends: with 3 entries, 4 is accepted and 5 throws.
  if (position < 1 || position > Count() + 1) throw com::VbError(com::kVbSubscriptOutOfRange);
  if (entries_.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
  entries_.insert(entries_.begin() + (position - 1), Entry{std::move(command), std::nullopt});
}

}  // namespace designer
