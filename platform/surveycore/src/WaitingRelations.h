// WaitingRelations: the relations of the points a merger keeps waiting as their values, each to
// an object held by its id. A book's points wait by the hundred thousand, nearly each with one
// coordinate part, so the relations are one flat table of 12-byte entries in the order of the
// points' indexes rather than a list a point: a point's entries are found by a binary search, the
// entries of a point made again are marked erased, and the table is squeezed once those are half
// of it. Points wait in the order of their indexes, so entries are nearly always appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "SurveyObject.h"

namespace surveycore {

class WaitingRelations {
 public:
  class Entry {
   public:
    Entry() = default;
    Entry(size_t index, const SurveyObjectCore::Relation& relation);
    size_t Index() const { return bits_ >> kShift; }
    int32_t Id() const { return id_; }
    int32_t Role() const { return role_; }
    // The relation, held by its id, as an object holds it.
    SurveyObjectCore::Relation Relation() const { return {nullptr, role_, id_, Point()}; }

   private:
    friend class WaitingRelations;
    static constexpr uint32_t kPointBit = 1, kErasedBit = 2;
    static constexpr int kShift = 2;
    bool Point() const { return (bits_ & kPointBit) != 0; }
    bool Erased() const { return (bits_ & kErasedBit) != 0; }
    uint32_t bits_ = 0;  // the index, then the bits
    int32_t id_ = 0;
    int32_t role_ = 0;
  };

  // Whether the relations of a point at `index` fit an entry.
  static bool Fits(size_t index) { return index < (size_t{1} << (32 - Entry::kShift)); }

  // The relations of the point at `index` (that Fits), each held by its id, in place of any it
  // had. Throws std::bad_alloc, with the point's entries erased.
  void Put(size_t index, std::span<const SurveyObjectCore::Relation> relations);
  // The relations of the point at `index`, in the order put; valid until the next change.
  std::span<const Entry> Of(size_t index) const;
  // Erases the relations of the point at `index`; their count.
  size_t Erase(size_t index) noexcept;
  // The entries held, those erased and not squeezed out yet with them.
  size_t Held() const { return entries_.size(); }

 private:
  // The first entry of `index` or of a later one.
  std::vector<Entry>::const_iterator First(size_t index) const;

  std::vector<Entry> entries_;
  size_t erased_ = 0;
  mutable size_t next_ = 0;  // where the entries after the last point asked for start
};

}  // namespace surveycore
