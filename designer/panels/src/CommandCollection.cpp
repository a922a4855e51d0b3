#include "panels/CommandCollection.h"

#include <limits>

#include "com/VbError.h"

namespace designer {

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

void CommandCollection::Add(com::ComPtr<IVxCommand> command, std::optional<StoredItem> source) {
  if (entries_.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
  entries_.push_back({std::move(command), std::move(source)});
}

}  // namespace designer
