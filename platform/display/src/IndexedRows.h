// Rows of properties of a property object (layers, pattern elements, positions), kept as
// "<column>.<index>" with their count under a name of its own, so that cloning, equality and
// the stream form take them like any property.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "display/PropertyObject.h"

namespace display {

class IndexedRows {
 public:
  IndexedRows(Properties& values, std::string_view countName,
              std::initializer_list<std::string_view> columns);

  int32_t Count() const;
  bool Has(int32_t index) const { return index >= 0 && index < Count(); }
  // Null outside the rows or for an unknown column.
  const PropertyValue* At(std::string_view column, int32_t index) const;
  void Set(std::string_view column, int32_t index, PropertyValue value);
  // `row` holds a value for each column, in order; `index` from 0 to Count().
  void Insert(int32_t index, std::vector<PropertyValue> row);
  void Remove(int32_t index);
  void Move(int32_t from, int32_t to);
  void Clear();
  // The row at which `column` holds `object` (compared as COM objects), or -1.
  int32_t Find(std::string_view column, IUnknown* object) const;

 private:
  std::string Key(std::string_view column, int32_t index) const;
  // The row's values, leaving its keys out (the rows after it keep their indices).
  std::vector<PropertyValue> Take(int32_t index);
  // The row's values, the rows after it moving up one.
  std::vector<PropertyValue> Extract(int32_t index);

  Properties& values_;
  std::string countName_;
  std::vector<std::string> columns_;
};

}  // namespace display
