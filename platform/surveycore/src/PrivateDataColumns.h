// PrivateDataColumns: the values of the records of a generic data set, one column for each field
// (and for each value its objects' layers keep apart, PrivateDataObjectValues::LayerSlotKey), a
// cell for each record's place. A column whose cells hold values of one type, as a field mostly
// does, keeps eight bytes a cell (a number's bits, a short text's characters, where a longer
// text is) and one bit that says whether the cell was written; a column whose cells came to
// differ keeps each cell's type beside it. An object (VT_UNKNOWN) is kept in its cell too, with a
// reference: a million points share one spatial reference. The cells live in pages of a file behind
// a bounded window (SpillPages): a set of a million records holds a few megabytes of them in
// memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PrivateDataObjectValues.h"
#include "com/Variant.h"
#include "surveycore/SpillPages.h"

namespace surveycore {

class PrivateDataColumns {
 public:
  PrivateDataColumns() = default;
  PrivateDataColumns(const PrivateDataColumns&) = delete;
  PrivateDataColumns& operator=(const PrivateDataColumns&) = delete;
  ~PrivateDataColumns() { Reset(); }

  // A copy of the value of `key` (a field, or a layer's slot key) at `place` into `value`, empty
  // for a cell never written; the copy's failure is returned.
  HRESULT Get(uint32_t place, int32_t key, com::Variant* value) const;
  // Whether that cell holds a value that is not empty.
  bool Holds(uint32_t place, int32_t key) const {
    const Column* column = Find(key);
    if (!column) return false;
    const std::optional<At> at = Locate(*column, place);
    return at && Written(*at) && KindAt(*column, place, *at) != Kind{VT_EMPTY};
  }
  // Stores a copy of `value` in that cell; the failure to copy a value that is neither a number
  // nor a text is returned, and the cell keeps what it held.
  HRESULT Put(uint32_t place, int32_t key, const com::Variant& value);
  // Moves the values of `place` into `values`, leaving its cells unwritten.
  HRESULT MoveOut(uint32_t place, PrivateDataObjectValues& values);
  // Leaves the cells of `place` unwritten, so that another record may take the place.
  void Clear(uint32_t place);
  // Forgets every value.
  void Reset();

 private:
  enum class Held : uint8_t {
    kNone,     // never written
    kInPlace,  // the type and the bits
    kText,     // a string, in the cell when short, else in the pages of texts
    kVariant,  // the variant the cell points to
    kObject,   // the IUnknown in the cell, held by it; none for 0
  };
  struct Kind {
    VARTYPE vt = VT_EMPTY;
    Held held = Held::kInPlace;
    friend bool operator==(const Kind&, const Kind&) = default;
  };
  // A page holds the cells of 504 places, made when the first of them is written, and a bit for
  // each that says whether it was; a mixed column has a page of kinds beside it.
  static constexpr size_t kPageBytes = 4096;
  static constexpr uint32_t kChunkCells = 504;
  static constexpr size_t kWrittenBytes = kChunkCells / 8;
  static_assert(kWrittenBytes + kChunkCells * sizeof(uint64_t) <= kPageBytes);
  static_assert(kChunkCells * sizeof(Kind) <= kPageBytes);
  static constexpr uint32_t kNoPage = UINT32_MAX;
  struct Column {
    Kind kind{VT_EMPTY, Held::kNone};  // of every cell written while `mixed` is false
    bool mixed = false;
    size_t owning = 0;            // cells that own a pooled text or a variant
    std::vector<uint32_t> cells;  // by chunk: its page, or kNoPage
    std::vector<uint32_t> kinds;  // by chunk, once mixed
  };
  // Where a place's cell is: its chunk's page and its number there.
  struct At {
    uint32_t page;
    uint32_t cell;
  };
  static std::optional<At> Locate(const Column& column, uint32_t place) {
    const size_t chunk = place / kChunkCells;
    if (chunk >= column.cells.size() || column.cells[chunk] == kNoPage) return std::nullopt;
    return At{column.cells[chunk], place % kChunkCells};
  }
  static size_t CellOffset(uint32_t cell) { return kWrittenBytes + cell * sizeof(uint64_t); }
  bool Written(At at) const {
    return (pages_.Read(at.page)[at.cell / 8] >> (at.cell % 8) & std::byte{1}) != std::byte{0};
  }
  Kind KindAt(const Column& column, uint32_t place, At at) const {
    return column.mixed
               ? pages_.Get<Kind>(column.kinds[place / kChunkCells], at.cell * sizeof(Kind))
               : column.kind;
  }
  uint64_t CellAt(At at) const { return pages_.Get<uint64_t>(at.page, CellOffset(at.cell)); }
  // Writes `bits` of `kind` into the cell of `place` when the column keeps that kind alone and
  // the cell's page is made; false, changing nothing, otherwise.
  bool PutPlain(Column& column, uint32_t place, Kind kind, uint64_t bits);
  // Any other put; `text` as PrivateValueIsPlainText tells of `value`.
  HRESULT PutAny(Column& column, uint32_t place, bool text, const com::Variant& value);
  // The page of a new chunk of `column`.
  uint32_t NewPage();
  // The cells from here on keep their kinds.
  void MakeMixed(Column& column);

  // The column of `key`; null when none was written. In the header, as Make: every get asks.
  const Column* Find(int32_t key) const {
    const std::vector<Column>& columns = key >= 0 ? fields_ : slots_;
    const size_t index = key >= 0 ? static_cast<size_t>(key) : static_cast<size_t>(-1 - key);
    return index < columns.size() ? &columns[index] : nullptr;
  }
  // In the header: every put asks for its column.
  Column& Make(int32_t key) {
    std::vector<Column>& columns = key >= 0 ? fields_ : slots_;
    const size_t index = key >= 0 ? static_cast<size_t>(key) : static_cast<size_t>(-1 - key);
    if (index >= columns.size()) columns.resize(index + 1);
    return columns[index];
  }
  // Whether a cell of `kind` owns what it points to.
  static bool Owns(Kind kind) { return kind.held == Held::kVariant || kind.held == Held::kObject; }
  // Frees what a cell of `kind` owns.
  static void Release(Kind kind, uint64_t cell);
  HRESULT Read(Kind kind, uint64_t cell, com::Variant* value) const;
  // Read of what is not a number in place.
  HRESULT ReadHeld(Kind kind, uint64_t cell, com::Variant* value) const;
  // The cell of a text: a short one in it, a longer one added to the pages of texts.
  uint64_t StoreText(std::string_view text);
  std::string TextOf(uint64_t cell) const;
  uint32_t LongTextLength(uint64_t cell) const;
  // Frees the cell's value and leaves it unwritten.
  void ClearCell(Column& column, uint32_t place, At at);
  template <class Visit>
  void ForEachWritten(uint32_t place, Visit visit);

  std::vector<Column> fields_;  // by field
  std::vector<Column> slots_;   // by layer slot
  // Reading a cell brings its page into the window.
  mutable SpillPages pages_{kPageBytes, 256};
  // The texts too long for a cell, one after another; one written over by a longer one stays.
  mutable SpillPages texts_{kPageBytes, 64};
  uint64_t textEnd_ = 0;
};

}  // namespace surveycore
