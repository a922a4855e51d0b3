// PrivateDataColumns: the values of the records of a generic data set, one column for each field
// (and for each value its objects' layers keep apart, PrivateDataObjectValues::LayerSlotKey), a
// cell for each record's place. A column whose cells hold values of one type, as a field mostly
// does, keeps eight bytes a cell (a number's bits, a short text's characters, a longer text's
// pooled ones) and one bit that says whether the cell was written; a column whose cells came to
// differ keeps each cell's type beside it. Seven numbers take 57 bytes a record, where a list of
// entries in each record took 120.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "PrivateDataObjectValues.h"
#include "com/ObjectPool.h"
#include "com/Variant.h"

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
    return column && column->Written(place) && column->KindAt(place) != Kind{VT_EMPTY};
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
    kText,     // a string, in the cell when short, else at the pooled block the cell points to
    kVariant,  // the variant the cell points to
  };
  struct Kind {
    VARTYPE vt = VT_EMPTY;
    Held held = Held::kInPlace;
    friend bool operator==(const Kind&, const Kind&) = default;
  };
  // The cells of 60 places, made when the first of them is written: a column grows without
  // moving what it holds. A chunk fills a slot of the object pool, whose blocks the kernel backs
  // with huge pages: a million records take a few faults, not one for every 4 KB.
  static constexpr uint32_t kChunkCells = 60;
  struct Chunk : com::PooledObject {
    uint64_t cells[kChunkCells] = {};
    uint64_t written[(kChunkCells + 63) / 64] = {};  // a bit for each cell
    std::unique_ptr<Kind[]> kinds;                   // each cell's, once the column's cells differ
  };
  static_assert(sizeof(Chunk) <= 512, "a chunk fits the pool's largest slot");
  struct Column {
    Kind kind{VT_EMPTY, Held::kNone};  // of every cell written while `mixed` is false
    bool mixed = false;
    std::vector<std::unique_ptr<Chunk>> chunks;

    const Chunk* ChunkOf(uint32_t place) const {
      const size_t index = place / kChunkCells;
      return index < chunks.size() ? chunks[index].get() : nullptr;
    }
    bool Written(uint32_t place) const {
      const Chunk* chunk = ChunkOf(place);
      const uint32_t cell = place % kChunkCells;
      return chunk && (chunk->written[cell / 64] >> (cell % 64)) & 1;
    }
    Kind KindAt(uint32_t place) const {
      return mixed ? chunks[place / kChunkCells]->kinds[place % kChunkCells] : kind;
    }
    uint64_t& Cell(uint32_t place) {
      return chunks[place / kChunkCells]->cells[place % kChunkCells];
    }
    uint64_t Cell(uint32_t place) const {
      return chunks[place / kChunkCells]->cells[place % kChunkCells];
    }
    // The cells from here on keep their kinds.
    void MakeMixed();
  };

  // The column of `key`; null when none was written.
  const Column* Find(int32_t key) const;
  // In the header: every put asks for its column.
  Column& Make(int32_t key) {
    std::vector<Column>& columns = key >= 0 ? fields_ : slots_;
    const size_t index = key >= 0 ? static_cast<size_t>(key) : static_cast<size_t>(-1 - key);
    if (index >= columns.size()) columns.resize(index + 1);
    return columns[index];
  }
  // Frees what a cell of `kind` owns.
  static void Release(Kind kind, uint64_t cell);
  static HRESULT Read(Kind kind, uint64_t cell, com::Variant* value);
  // Frees the cell's value and leaves it unwritten.
  static void ClearCell(Column& column, uint32_t place);
  template <class Visit>
  void ForEachWritten(uint32_t place, Visit visit);

  std::vector<Column> fields_;  // by field
  std::vector<Column> slots_;   // by layer slot
};

}  // namespace surveycore
