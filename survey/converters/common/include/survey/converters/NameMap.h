// NameMap: what a reader keeps by name (points, feature codes), found with the views of a line
// without making a string for each lookup.
//
// A book names thousands of points and looks one up for nearly every record, so the index is
// flat and small: open addressing with linear probing over 8-byte slots, each holding a part of
// the name's hash and the number of its entry, so that a slot of another name is passed without
// touching its entry. A name's first slot is taken from the top bits of that part: the table
// grows by walking its slots in order and writing them nearly in order, without a look at the
// names (a book of a million new points would otherwise pay a cache miss for each name at each
// doubling); a large table lies in large pages (LargePageAllocator.h). Entries (where the name
// is, and the value) are kept in the order they came and never move: a value found stays where
// it is while names are added. The names lie one after another in one buffer: a book of a million
// points names each once, and a string for each would cost as much again as its entry.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "survey/converters/LargePageAllocator.h"
#include "survey/converters/WordScan.h"

namespace survey::converters {

// A hash of a short name, read eight bytes at a time; never 0.
inline uint64_t NameHash(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = (name.size() + 1) * kMultiplier;
  const char* bytes = name.data();
  size_t left = name.size();
  for (; left >= kWordSize; bytes += kWordSize, left -= kWordSize) {
    hash = (hash ^ LoadWord(bytes)) * kMultiplier;
    hash ^= hash >> 32;
  }
  if (left) {
    // Gathered in a register: bytes stored one by one and read back as a word would wait.
    uint64_t word = 0;
    for (size_t i = 0; i < left; ++i)
      word |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    hash = (hash ^ word) * kMultiplier;
  }
  hash ^= hash >> 29;
  hash *= kMultiplier;
  hash ^= hash >> 32;
  return hash ? hash : 1;
}

template <class Value>
class NameMap {
 public:
  // The value kept for `name`, or null; `hash` is NameHash(name), for a caller that has it.
  Value* Find(std::string_view name) { return Find(name, NameHash(name)); }
  Value* Find(std::string_view name, uint64_t hash) {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = Tag(hash);
    for (size_t index = Home(tag);; index = (index + 1) & mask) {
      const Slot slot = slots_[index];
      if (slot.entry == 0) return nullptr;
      if (slot.tag == tag) {
        Entry& entry = entries_[slot.entry - 1];
        if (NameOf(entry) == name) return &entry.value;
      }
    }
  }

  // Keeps `value` for `name` unless the name has one; the value the name has then.
  Value& Add(std::string_view name, Value value) {
    return Add(name, NameHash(name), std::move(value));
  }
  Value& Add(std::string_view name, uint64_t hash, Value value) {
    if (Value* known = Find(name, hash)) return *known;
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    entries_.push_back(Entry{static_cast<uint32_t>(names_.size()),
                             static_cast<uint32_t>(name.size()), std::move(value)});
    names_.insert(names_.end(), name.begin(), name.end());
    slots_[FreeSlot(Tag(hash))] = Slot{Tag(hash), static_cast<uint32_t>(entries_.size())};
    return entries_.back().value;
  }

  size_t Size() const { return entries_.size(); }
  // Calls `visit(name, value)` for each name, in the order added.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Entry& entry : entries_) visit(NameOf(entry), entry.value);
  }

  // A lookup reads first the slot of the name's hash, likely a cache miss in a map of many names:
  // a caller that knows a name a while before it looks it up asks for the slot early. A hint:
  // nothing changes.
  void PrefetchSlot(uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(Tag(hash))]);
  }

  // Forgets every name and gives back the room.
  void Clear() {
    Slots().swap(slots_);
    shift_ = 32;
    std::deque<Entry>().swap(entries_);
    std::vector<char>().swap(names_);
  }

 private:
  struct Slot {
    uint32_t tag = 0;
    uint32_t entry = 0;  // the entry's number from 1; 0: empty
  };
  // An entry of more than three quarters of a cache line takes one of its own: packed, nearly
  // every such entry would straddle two lines and a lookup often miss twice. Smaller entries stay
  // packed: padding them would cost more room in the cache than the lines they share.
  static constexpr size_t kLine = 64;
  static constexpr size_t kEntrySize = 2 * sizeof(uint32_t) + sizeof(Value);
  static constexpr size_t kEntryAlignment = kEntrySize > kLine * 3 / 4 && kEntrySize <= kLine
                                                ? kLine
                                                : std::max(alignof(uint32_t), alignof(Value));
  struct alignas(kEntryAlignment) Entry {
    uint32_t nameAt;  // in `names_`
    uint32_t nameLength;
    Value value;
  };
  std::string_view NameOf(const Entry& entry) const {
    return {names_.data() + entry.nameAt, entry.nameLength};
  }

  // The hash's bits a slot keeps.
  static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
  // The first slot a name of `tag` may take: the tag's top bits.
  size_t Home(uint32_t tag) const { return shift_ < 32 ? tag >> shift_ : 0; }

  // The first free slot from the home of `tag` on.
  size_t FreeSlot(uint32_t tag) const {
    const size_t mask = slots_.size() - 1;
    size_t index = Home(tag);
    while (slots_[index].entry != 0) index = (index + 1) & mask;
    return index;
  }

  // Twice the slots (a power of two), each slot's entry placed again by its tag: the slots are
  // walked in order of their first slots, so the new ones are written nearly in order too.
  void Grow() {
    Slots old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    shift_ = 32 - std::countr_zero(slots_.size());
    for (const Slot& slot : old)
      if (slot.entry != 0) slots_[FreeSlot(slot.tag)] = slot;
  }

  // A power of two of them, at most half in use; in large pages once it is large (a lookup of a
  // name seen first reads a slot nowhere near the last).
  using Slots = std::vector<Slot, LargePageAllocator<Slot>>;
  Slots slots_;
  // 32 less the bits of a slot's number: a table of 2^n slots takes a tag's top n bits.
  int shift_ = 32;
  std::deque<Entry> entries_;
  std::vector<char> names_;
};

}  // namespace survey::converters
