#include "PrivateDataColumns.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "PrivateDataText.h"

namespace surveycore {
namespace {

// A text of up to seven characters, as most codes are, is kept in its cell: a low bit set (which
// a pooled block's address never has), its length above it, its characters in the other bytes.
constexpr size_t kCellTextChars = 7;

bool TextInCell(uint64_t cell) {
  return cell & 1;
}

uint64_t StoreCellText(std::string_view text) {
  if (text.size() > kCellTextChars) return reinterpret_cast<uint64_t>(StorePrivateText(text));
  uint64_t cell = 1 | uint64_t{text.size()} << 1;
  for (size_t i = 0; i < text.size(); ++i)
    cell |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
  return cell;
}

// The characters of a text cell; those kept in the cell are copied into `chars`.
std::string_view CellText(uint64_t cell, char (&chars)[kCellTextChars]) {
  if (!TextInCell(cell)) return StoredPrivateText(reinterpret_cast<const std::byte*>(cell));
  const size_t length = (cell >> 1) & 0x7F;
  for (size_t i = 0; i < length; ++i) chars[i] = static_cast<char>(cell >> (8 * (i + 1)));
  return {chars, length};
}

}  // namespace

const PrivateDataColumns::Column* PrivateDataColumns::Find(int32_t key) const {
  const std::vector<Column>& columns = key >= 0 ? fields_ : slots_;
  const size_t index = key >= 0 ? static_cast<size_t>(key) : static_cast<size_t>(-1 - key);
  return index < columns.size() ? &columns[index] : nullptr;
}

void PrivateDataColumns::Release(Kind kind, uint64_t cell) {
  if (kind.held == Held::kText && !TextInCell(cell))
    FreePrivateText(reinterpret_cast<std::byte*>(cell));
  if (kind.held == Held::kVariant) delete reinterpret_cast<com::Variant*>(cell);
}

HRESULT PrivateDataColumns::Read(Kind kind, uint64_t cell, com::Variant* value) {
  if (kind.held == Held::kVariant) return VariantCopy(value, reinterpret_cast<com::Variant*>(cell));
  com::Variant stored;
  if (kind.held == Held::kText) {
    char chars[kCellTextChars];
    stored = com::Variant(com::Bstr(CellText(cell, chars)));
  } else if (kind.held == Held::kInPlace)
    stored = com::Variant::PlainBits(kind.vt, cell);
  return VariantCopy(value, &stored);
}

HRESULT PrivateDataColumns::Get(uint32_t place, int32_t key, com::Variant* value) const {
  const Column* column = Find(key);
  if (!column || !column->Written(place)) return Read(Kind{}, 0, value);
  return Read(column->KindAt(place), column->Cell(place), value);
}

void PrivateDataColumns::Column::MakeMixed() {
  mixed = true;
  for (const std::unique_ptr<Chunk>& chunk : chunks) {
    if (!chunk) continue;
    chunk->kinds = std::make_unique<Kind[]>(kChunkCells);
    for (uint32_t cell = 0; cell < kChunkCells; ++cell)
      if ((chunk->written[cell / 64] >> (cell % 64)) & 1) chunk->kinds[cell] = kind;
  }
}

void PrivateDataColumns::ClearCell(Column& column, uint32_t place) {
  if (!column.Written(place)) return;
  Chunk& chunk = *column.chunks[place / kChunkCells];
  const uint32_t cell = place % kChunkCells;
  Release(column.KindAt(place), chunk.cells[cell]);
  chunk.cells[cell] = 0;
  chunk.written[cell / 64] &= ~(uint64_t{1} << (cell % 64));
  if (chunk.kinds) chunk.kinds[cell] = Kind{};
}

HRESULT PrivateDataColumns::Put(uint32_t place, int32_t key, const com::Variant& value) {
  Column& column = Make(key);
  const bool text = PrivateValueIsPlainText(value);
  if (text && column.Written(place) && column.KindAt(place).held == Held::kText &&
      !TextInCell(column.Cell(place))) {
    // A text over one of its length, as an import gives a point its code again and again, takes
    // the same block.
    auto* held = reinterpret_cast<std::byte*>(column.Cell(place));
    const std::string_view written = value.bstrVal.str();
    if (StoredPrivateText(held).size() == written.size()) {
      std::memcpy(held + sizeof(uint32_t), written.data(), written.size());
      return S_OK;
    }
  }

  // A number is kept by its bits and a text by its characters; only what owns more is copied into
  // a variant of its own.
  Kind kind;
  uint64_t stored = 0;
  if (text) {
    kind = {VT_BSTR, Held::kText};
    stored = StoreCellText(value.bstrVal.str());
  } else if (!value.IsPlainBits()) {
    auto boxed = std::make_unique<com::Variant>();
    if (HRESULT hr = VariantCopy(boxed.get(), &value); FAILED(hr)) return hr;
    kind = {value.vt, Held::kVariant};
    stored = reinterpret_cast<uint64_t>(boxed.release());
  } else {
    kind = {value.vt, Held::kInPlace};
    stored = value.ullVal;
  }

  const size_t index = place / kChunkCells;
  if (index >= column.chunks.size()) column.chunks.resize(index + 1);
  std::unique_ptr<Chunk>& chunk = column.chunks[index];
  if (!chunk) {
    chunk = std::make_unique<Chunk>();
    if (column.mixed) chunk->kinds = std::make_unique<Kind[]>(kChunkCells);
  }
  if (column.kind.held == Held::kNone) column.kind = kind;
  if (!column.mixed && kind != column.kind) column.MakeMixed();
  // The cell is found once: what it held goes, and the new value takes its place at once.
  const uint32_t cell = place % kChunkCells;
  uint64_t& written = chunk->written[cell / 64];
  const uint64_t bit = uint64_t{1} << (cell % 64);
  if (written & bit) Release(column.KindAt(place), chunk->cells[cell]);
  chunk->cells[cell] = stored;
  written |= bit;
  if (column.mixed) chunk->kinds[cell] = kind;
  return S_OK;
}

template <class Visit>
void PrivateDataColumns::ForEachWritten(uint32_t place, Visit visit) {
  for (size_t index = 0; index < slots_.size(); ++index)
    if (slots_[index].Written(place)) visit(slots_[index], -1 - static_cast<int32_t>(index));
  for (size_t index = 0; index < fields_.size(); ++index)
    if (fields_[index].Written(place)) visit(fields_[index], static_cast<int32_t>(index));
}

HRESULT PrivateDataColumns::MoveOut(uint32_t place, PrivateDataObjectValues& values) {
  HRESULT result = S_OK;
  ForEachWritten(place, [&](Column& column, int32_t key) {
    com::Variant value;
    if (HRESULT hr = Read(column.KindAt(place), column.Cell(place), &value);
        FAILED(hr) || FAILED(hr = values.Put(key, value)))
      result = hr;
    ClearCell(column, place);
  });
  return result;
}

void PrivateDataColumns::Clear(uint32_t place) {
  ForEachWritten(place, [&](Column& column, int32_t) { ClearCell(column, place); });
}

void PrivateDataColumns::Reset() {
  for (std::vector<Column>* columns : {&fields_, &slots_}) {
    for (Column& column : *columns)
      for (size_t index = 0; index < column.chunks.size(); ++index)
        for (uint32_t cell = 0; column.chunks[index] && cell < kChunkCells; ++cell)
          if (const auto place = static_cast<uint32_t>(index * kChunkCells + cell);
              column.Written(place))
            Release(column.KindAt(place), column.Cell(place));
    columns->clear();
  }
}

}  // namespace surveycore
