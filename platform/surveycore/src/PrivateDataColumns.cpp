#include "PrivateDataColumns.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "PrivateDataText.h"
#include "com/FailureInjection.h"

namespace surveycore {
namespace {

// A text of up to seven characters, as most codes are, is kept in its cell: a low bit set, its
// length above it, its characters in the other bytes. A longer one is kept in the pages of texts,
// its length and then its characters, the cell holding where it begins times two.
constexpr size_t kCellTextChars = 7;

bool TextInCell(uint64_t cell) {
  return cell & 1;
}

uint64_t CellOfShortText(std::string_view text) {
  uint64_t cell = 1 | uint64_t{text.size()} << 1;
  for (size_t i = 0; i < text.size(); ++i)
    cell |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
  return cell;
}

}  // namespace

void PrivateDataColumns::Release(Kind kind, uint64_t cell) {
  if (kind.held == Held::kVariant) delete reinterpret_cast<com::Variant*>(cell);
  if (kind.held == Held::kObject && cell) reinterpret_cast<IUnknown*>(cell)->Release();
}

uint64_t PrivateDataColumns::StoreText(std::string_view text) {
  if (text.size() <= kCellTextChars) return CellOfShortText(text);
  const uint64_t at = textEnd_;
  const auto length = static_cast<uint32_t>(text.size());
  texts_.WriteBytes(at, &length, sizeof length);
  texts_.WriteBytes(at + sizeof length, text.data(), length);
  textEnd_ += sizeof length + length;
  return at << 1;
}

uint32_t PrivateDataColumns::LongTextLength(uint64_t cell) const {
  uint32_t length = 0;
  texts_.ReadBytes(cell >> 1, &length, sizeof length);
  return length;
}

std::string PrivateDataColumns::TextOf(uint64_t cell) const {
  if (TextInCell(cell)) {
    // Made at once of its characters: most texts read are codes and names kept so.
    char chars[kCellTextChars];
    const size_t size = std::min<size_t>((cell >> 1) & 0x7F, kCellTextChars);
    for (size_t i = 0; i < size; ++i) chars[i] = static_cast<char>(cell >> (8 * (i + 1)));
    return std::string(chars, size);
  }
  std::string text(LongTextLength(cell), '\0');
  texts_.ReadBytes((cell >> 1) + sizeof(uint32_t), text.data(), text.size());
  return text;
}

HRESULT PrivateDataColumns::ReadHeld(Kind kind, uint64_t cell, com::Variant* value) const {
  if (kind.held == Held::kVariant) return VariantCopy(value, reinterpret_cast<com::Variant*>(cell));
  if (!value) return E_INVALIDARG;
  if (HRESULT hr = com::InjectedResult("VariantCopy"); FAILED(hr)) return hr;
  value->Clear();
  if (kind.held == Held::kText) {
    // Into the value itself: no variant made to be moved in and destroyed.
    value->vt = VT_BSTR;
    value->bstrVal = com::Bstr(TextOf(cell));
  } else if (kind.held == Held::kObject) {
    value->vt = VT_UNKNOWN;
    value->punkVal = reinterpret_cast<IUnknown*>(cell);  // with a reference of its own
  }
  return S_OK;
}

// As VariantCopy of a value made here, without making it twice: an import reads numbers by the
// million, so a number's read is inline where a get asks.
inline HRESULT PrivateDataColumns::Read(Kind kind, uint64_t cell, com::Variant* value) const {
  if (kind.held != Held::kInPlace || !value) [[unlikely]]
    return ReadHeld(kind, cell, value);
  if (HRESULT hr = com::InjectedResult("VariantCopy"); FAILED(hr)) return hr;
  value->Clear();
  value->vt = kind.vt;
  value->ullVal = cell;
  return S_OK;
}

HRESULT PrivateDataColumns::Get(uint32_t place, int32_t key, com::Variant* value) const {
  const Column* column = Find(key);
  const std::optional<At> at = column ? Locate(*column, place) : std::nullopt;
  if (!at || !Written(*at)) return Read(Kind{}, 0, value);
  return Read(KindAt(*column, place, *at), CellAt(*at), value);
}

uint32_t PrivateDataColumns::NewPage() {
  const uint32_t page = pages_.Count();
  pages_.Reach(page);
  return page;
}

void PrivateDataColumns::MakeMixed(Column& column) {
  column.mixed = true;
  column.kinds.assign(column.cells.size(), kNoPage);
  for (size_t chunk = 0; chunk < column.cells.size(); ++chunk) {
    if (column.cells[chunk] == kNoPage) continue;
    const uint32_t kinds = column.kinds[chunk] = NewPage();
    for (uint32_t cell = 0; cell < kChunkCells; ++cell)
      if (Written(At{column.cells[chunk], cell}))
        pages_.Put(kinds, cell * sizeof(Kind), column.kind);
  }
}

void PrivateDataColumns::ClearCell(Column& column, uint32_t place, At at) {
  if (!Written(at)) return;
  const Kind kind = KindAt(column, place, at);
  const uint64_t cell = CellAt(at);
  if (Owns(kind)) {
    Release(kind, cell);
    --column.owning;
  }
  std::byte* page = pages_.Write(at.page);
  std::memset(page + CellOffset(at.cell), 0, sizeof(uint64_t));
  page[at.cell / 8] &= ~(std::byte{1} << (at.cell % 8));
  if (column.mixed) pages_.Put(column.kinds[place / kChunkCells], at.cell * sizeof(Kind), Kind{});
}

inline bool PrivateDataColumns::PutPlain(Column& column, uint32_t place, Kind kind, uint64_t bits) {
  // Every cell of the column is of that kind, so the one it replaces owns nothing.
  if (column.mixed || kind != column.kind) return false;
  const std::optional<At> at = Locate(column, place);
  if (!at) return false;
  std::byte* page = pages_.Write(at->page);
  std::memcpy(page + CellOffset(at->cell), &bits, sizeof bits);
  page[at->cell / 8] |= std::byte{1} << (at->cell % 8);
  return true;
}

HRESULT PrivateDataColumns::Put(uint32_t place, int32_t key, const com::Variant& value) {
  Column& column = Make(key);
  // An empty layer slot reads as one never written, and is left so: a geometry let go empties
  // its slots, which would otherwise make their columns keep a kind for each cell from then on.
  if (key < 0 && value.vt == VT_EMPTY && value.ullVal == 0 && value.IsPlainBits()) [[unlikely]] {
    if (const std::optional<At> at = Locate(column, place)) ClearCell(column, place, *at);
    return S_OK;
  }
  const bool text = PrivateValueIsPlainText(value);
  // Most puts are a number or a short text into a column of their kind, in a page made already.
  if (text ? value.bstrVal.str().size() <= kCellTextChars &&
                 PutPlain(column, place, {VT_BSTR, Held::kText},
                          CellOfShortText(value.bstrVal.str()))
           : value.IsPlainBits() &&
                 PutPlain(column, place, {value.vt, Held::kInPlace}, value.ullVal))
    return S_OK;
  return PutAny(column, place, text, value);
}

HRESULT PrivateDataColumns::PutAny(Column& column, uint32_t place, bool text,
                                   const com::Variant& value) {
  std::optional<At> at = Locate(column, place);
  const bool written = at && Written(*at);
  if (text && written && KindAt(column, place, *at).held == Held::kText) {
    const uint64_t cell = CellAt(*at);
    const std::string_view given = value.bstrVal.str();
    if (!TextInCell(cell) && LongTextLength(cell) == given.size()) {
      // A text over one of its length, as an import gives a point its code again and again, takes
      // the same place.
      texts_.WriteBytes((cell >> 1) + sizeof(uint32_t), given.data(), given.size());
      return S_OK;
    }
  }

  // A number is kept by its bits and a text by its characters; only what owns more is copied into
  // a variant of its own.
  Kind kind;
  uint64_t stored = 0;
  if (text) {
    kind = {VT_BSTR, Held::kText};
    stored = StoreText(value.bstrVal.str());
  } else if (value.vt == VT_UNKNOWN) {
    kind = {VT_UNKNOWN, Held::kObject};
    IUnknown* unknown = value.punkVal.Get();
    if (unknown) unknown->AddRef();
    stored = reinterpret_cast<uint64_t>(unknown);
  } else if (!value.IsPlainBits()) {
    auto boxed = std::make_unique<com::Variant>();
    if (HRESULT hr = VariantCopy(boxed.get(), &value); FAILED(hr)) return hr;
    kind = {value.vt, Held::kVariant};
    stored = reinterpret_cast<uint64_t>(boxed.release());
  } else {
    kind = {value.vt, Held::kInPlace};
    stored = value.ullVal;
  }

  const size_t chunk = place / kChunkCells;
  if (!at) {
    if (chunk >= column.cells.size()) {
      column.cells.resize(chunk + 1, kNoPage);
      if (column.mixed) column.kinds.resize(chunk + 1, kNoPage);
    }
    column.cells[chunk] = NewPage();
    if (column.mixed) column.kinds[chunk] = NewPage();
    at = At{column.cells[chunk], place % kChunkCells};
  }
  if (column.kind.held == Held::kNone) column.kind = kind;
  if (!column.mixed && kind != column.kind) MakeMixed(column);
  if (written) {
    const Kind before = KindAt(column, place, *at);
    if (Owns(before)) {
      Release(before, CellAt(*at));
      --column.owning;
    }
  }
  if (Owns(kind)) ++column.owning;
  std::byte* page = pages_.Write(at->page);
  std::memcpy(page + CellOffset(at->cell), &stored, sizeof stored);
  page[at->cell / 8] |= std::byte{1} << (at->cell % 8);
  if (column.mixed) pages_.Put(column.kinds[chunk], at->cell * sizeof(Kind), kind);
  return S_OK;
}

template <class Visit>
void PrivateDataColumns::ForEachWritten(uint32_t place, Visit visit) {
  for (std::vector<Column>* columns : {&slots_, &fields_})
    for (size_t index = 0; index < columns->size(); ++index) {
      Column& column = (*columns)[index];
      if (const std::optional<At> at = Locate(column, place); at && Written(*at)) {
        const auto number = static_cast<int32_t>(index);
        visit(column, columns == &fields_ ? number : -1 - number, *at);
      }
    }
}

HRESULT PrivateDataColumns::MoveOut(uint32_t place, PrivateDataObjectValues& values) {
  HRESULT result = S_OK;
  ForEachWritten(place, [&](Column& column, int32_t key, At at) {
    com::Variant value;
    if (HRESULT hr = Read(KindAt(column, place, at), CellAt(at), &value);
        FAILED(hr) || FAILED(hr = values.Put(key, value)))
      result = hr;
    ClearCell(column, place, at);
  });
  return result;
}

void PrivateDataColumns::Clear(uint32_t place) {
  ForEachWritten(place, [&](Column& column, int32_t, At at) { ClearCell(column, place, at); });
}

void PrivateDataColumns::Reset() {
  // Only a column that holds variants of their own is read back.
  for (std::vector<Column>* columns : {&fields_, &slots_}) {
    for (Column& column : *columns)
      for (size_t chunk = 0; column.owning && chunk < column.cells.size(); ++chunk)
        for (uint32_t cell = 0; column.cells[chunk] != kNoPage && cell < kChunkCells; ++cell) {
          const auto place = static_cast<uint32_t>(chunk * kChunkCells + cell);
          const At at{column.cells[chunk], cell};
          if (Written(at)) Release(KindAt(column, place, at), CellAt(at));
        }
    columns->clear();
  }
  pages_.Reset();
  texts_.Reset();
  textEnd_ = 0;
}

}  // namespace surveycore
