// HeldValues: the values a survey object keeps itself: its own (a point's name, code and note, a
// setup's name, a measurement's corrections), while its aggregate is set aside the aggregate's,
// and a point's position. An import keeps hundreds of thousands of objects waiting with a few
// values each, so they are one pooled block of entries packed one after another, each a value
// tagged with its name's number (OwnValues.h) holding a number's bits or a text's characters
// itself: one allocation an object, sized to what it holds once it waits. Only another value (an
// object, an array, a very long text) is a variant of its own, and only another own name (one a
// file holds) is kept as text, in its entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "ObjectValues.h"
#include "OwnValues.h"
#include "com/Variant.h"

namespace surveycore {

class HeldValues {
 public:
  HeldValues() = default;
  HeldValues(const HeldValues&) = delete;
  HeldValues& operator=(const HeldValues&) = delete;
  ~HeldValues();

  // The own value held under `name`; empty when there is none.
  com::Variant Own(OwnName name) const;
  // Holds `value` under `name`, in place of the one held before; an empty value drops it. Throws
  // std::bad_alloc, unchanged.
  void SetOwn(OwnName name, const com::Variant& value);
  // As SetOwn of the text as a variant, none made for it: a null text drops the value.
  void SetOwnText(OwnName name, const com::Bstr& text);
  // Gives `sink` every own value: those under known names first, each group in the order the
  // values were put (one put again keeps its place; one dropped and put again comes last).
  void ReadOwnTo(ValueSink& sink) const;

  // Holds `value` as the aggregate's value at `place` (in AggregatedValueNames), the aggregate's
  // values kept in the order of their places; an empty value drops it. Throws std::bad_alloc,
  // unchanged.
  void PutAggregated(uint8_t place, const com::Variant& value);
  // Holds the values (the empty ones left out), each the aggregate's value at its place, after
  // those held and in the order given, whatever their places, with room made for them at once:
  // for an aggregate set aside. Throws std::bad_alloc, unchanged.
  void AppendAggregated(std::span<const std::pair<uint8_t, com::Variant>> values);
  // Gives `sink` the aggregate's values held, in the order they are held.
  void ReadAggregatedTo(ValueSink& sink) const;
  // Whether any of the aggregate's values is held.
  bool HoldsAggregated() const;
  // Drops the aggregate's values.
  void DropAggregated() noexcept;

  // A point's position, kept with its values: most objects have none.
  std::optional<std::pair<double, double>> Position() const;
  // Throws std::bad_alloc, unchanged.
  void SetPosition(std::optional<std::pair<double, double>> position);

  // Leaves the block no larger than what it holds, where memory allows: for an object about to
  // wait.
  void Fit() noexcept;

  // The block, let go to a holder that keeps it as one pointer (null for no values); the values
  // are then empty. TakeBack gives them the block again in place of what they hold.
  void* LetGoBlock() noexcept { return std::exchange(block_, nullptr); }
  void TakeBack(void* block) noexcept;

  // The values packed into memory of a holder's own, as the block they are held in: a holder of
  // many (a merger's waiting points) so keeps them without a pooled block each. The bytes they
  // take packed; 0 for none.
  size_t PackedSize() const noexcept;
  static size_t PackedSize(const void* packed) noexcept;
  // Moves the values into the PackedSize() bytes at `out` (aligned for 4-byte numbers), which
  // then own what the values owned; the values are then empty.
  void PackInto(void* out) noexcept;
  // Holds the values packed at `packed` (null: none) in place of its own, taking what they own:
  // the packed memory then owns nothing. Throws std::bad_alloc, unchanged.
  void TakeFrom(const void* packed);
  // Holds a copy of the values packed at `packed` (null: none) in place of its own; the packed
  // values keep what they own. Throws std::bad_alloc, unchanged.
  void CopyFrom(const void* packed);
  // Drops what the values packed at `packed` own, not the memory they are packed in.
  static void DropPacked(void* packed) noexcept;
  // The values packed at a place, read there while the view lasts.
  class View;

 private:
  struct Head;
  // The offset of the entry tagged `tag` (named `name` for kNamedByText); Used() for none.
  size_t Find(uint8_t tag, std::string_view name) const;
  // The bytes of the entry at `at`; 0 for Used().
  size_t LengthAt(size_t at) const;
  // Puts the own value `encode(tag)` encodes under `name` in place of the one held; `drop`, none.
  template <class Encode>
  void PutOwn(OwnName name, bool drop, Encode encode);
  // Puts the entry `encode` gives (none: nothing) in place of the `replaced` bytes at `at`.
  template <class Encode>
  void Splice(size_t at, size_t replaced, Encode encode);
  // Drops the entries `drop` accepts.
  template <class Drop>
  void DropIf(Drop drop) noexcept;
  template <class Visit>
  void ForEach(Visit visit) const;
  size_t Used() const;
  // The bytes of entries the pooled block has room for; 0 for none.
  size_t Capacity() const;
  // A pooled block with room for `room` bytes of entries, `used` of them in use; null when no
  // memory is left.
  static Head* NewBlock(size_t room, size_t used);
  // Gives the pooled block back; the values are then empty.
  void FreeBlock() noexcept;

  Head* block_ = nullptr;  // pooled; a view's is packed elsewhere
};

class HeldValues::View {
 public:
  explicit View(const void* packed) noexcept {
    values_.block_ = static_cast<Head*>(const_cast<void*>(packed));
  }
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  ~View() { values_.block_ = nullptr; }
  const HeldValues& operator*() const noexcept { return values_; }
  const HeldValues* operator->() const noexcept { return &values_; }

 private:
  HeldValues values_;
};

}  // namespace surveycore
