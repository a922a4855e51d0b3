/*
 * Stores a table inside a flat property map: the cell of row 2 in column "Layer" is the entry
 * "Layer.2", and the number of rows is an entry too. The object is a view with no row state of its
 * own, so several views over one map agree. Insert and Extract renumber the later rows through
 * Take, and Move is built from those two.
 */
#include "IndexedRows.h"

namespace display {

IndexedRows::IndexedRows(Properties& values, std::string_view countName,
                         std::initializer_list<std::string_view> columns)
    : values_(values), countName_(countName), columns_(columns.begin(), columns.end()) {
  // An existing count is kept, so building a view over filled rows changes nothing.
  if (values_.find(countName_) == values_.end()) values_.emplace(countName_, int32_t{0});
}

int32_t IndexedRows::Count() const {
  const auto it = values_.find(countName_);
  const int32_t* count = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return count ? *count : 0;
}

std::string IndexedRows::Key(std::string_view column, int32_t index) const {
  return std::string(column) + "." + std::to_string(index);
}

// The pointer leads into the map itself; don't hold it across an edit of the rows.
const PropertyValue* IndexedRows::At(std::string_view column, int32_t index) const {
  const auto it = values_.find(Key(column, index));
  return Has(index) && it != values_.end() ? &it->second : nullptr;
}

void IndexedRows::Set(std::string_view column, int32_t index, PropertyValue value) {
  if (Has(index)) values_.insert_or_assign(Key(column, index), std::move(value));
}

std::vector<PropertyValue> IndexedRows::Take(int32_t index) {
  std::vector<PropertyValue> row;
  for (const std::string& column : columns_) {
    auto node = values_.extract(Key(column, index));
    // A missing cell becomes an empty value, which keeps the row as long as columns_, as Insert
    // requires.
    row.push_back(node ? std::move(node.mapped()) : PropertyValue{});
  }
  return row;
}

void IndexedRows::Insert(int32_t index, std::vector<PropertyValue> row) {
  const int32_t count = Count();
  if (index < 0 || index > count || row.size() != columns_.size()) return;
  // Runs from the end so that each target index is already free: with 3 rows and index 1, row 2
  // goes to 3, then 1 to 2.
  for (int32_t i = count; i > index; --i) {
    std::vector<PropertyValue> moved = Take(i - 1);
    for (size_t c = 0; c < columns_.size(); ++c)
      values_.insert_or_assign(Key(columns_[c], i), std::move(moved[c]));
  }
  for (size_t c = 0; c < columns_.size(); ++c)
    values_.insert_or_assign(Key(columns_[c], index), std::move(row[c]));
  values_.insert_or_assign(countName_, count + 1);
}

// Callers check `index` first, since the count drops by one regardless.
std::vector<PropertyValue> IndexedRows::Extract(int32_t index) {
  const int32_t count = Count();
  std::vector<PropertyValue> row = Take(index);
  for (int32_t i = index + 1; i < count; ++i) {
    std::vector<PropertyValue> moved = Take(i);
    for (size_t c = 0; c < columns_.size(); ++c)
      values_.insert_or_assign(Key(columns_[c], i - 1), std::move(moved[c]));
  }
  values_.insert_or_assign(countName_, count - 1);
  return row;
}

void IndexedRows::Remove(int32_t index) {
  if (Has(index)) Extract(index);
}

void IndexedRows::Move(int32_t from, int32_t to) {
  // Extract runs before Insert reads the count, so `to` is the final index: Move(0, 2) turns A B C
  // D into B C A D.
  if (Has(from) && Has(to) && from != to) Insert(to, Extract(from));
}

void IndexedRows::Clear() {
  for (int32_t i = Count() - 1; i >= 0; --i) Take(i);
  values_.insert_or_assign(countName_, int32_t{0});
}

int32_t IndexedRows::Find(std::string_view column, IUnknown* object) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const PropertyValue* value = At(column, i);
    const auto* held = value ? std::get_if<com::ComPtr<IUnknown>>(value) : nullptr;
    if (held && com::IsSameObject(held->Get(), object)) return i;
  }
  return -1;
}

}  // namespace display
