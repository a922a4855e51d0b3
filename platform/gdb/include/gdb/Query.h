// Query: a prepared SELECT of a data source, with its "?" parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Variant.h"

namespace gdb {

class DataSource;

// A parameter a query text declares: its name and whether its value is text.
struct DeclaredParameter {
  std::string name;
  bool isText = true;
  bool operator==(const DeclaredParameter&) const = default;
};

// A prepared query: not run until Execute, which may be repeated.
class Query {
 public:
  Query(Query&&) noexcept;
  Query& operator=(Query&&) noexcept;
  ~Query();

  int ParameterCount() const;
  // The parameters the text declared after its "#" (see DataSource::Prepare).
  const std::vector<DeclaredParameter>& DeclaredParameters() const;
  // One value per parameter, in order. Throws com::ComError when the count
  // differs or a value cannot be compared with the column it meets
  // (kTypeMismatch, naming the value and the column).
  void SetParameterValues(const std::vector<com::Variant>& values);
  // Runs the query and stands on the first row (or after the last at once).
  void Execute();
  bool IsOpen() const;
  bool IsBeforeFirst() const;
  bool IsAfterLast() const;
  void MoveFirst();
  void MoveNext();
  void Close();  // closing a closed query does nothing

  std::vector<std::string> FieldNames() const;
  // Field type codes (gdb::FieldType) of the result's columns, from their declarations.
  std::vector<int32_t> FieldTypes() const;
  // The current row's value of a field (any letter case); Null for none.
  com::Variant Value(const std::string& fieldName) const;
  // The SQL text, without the parameter declarations.
  const std::string& SqlText() const;

 private:
  friend class DataSource;
  struct Private;
  explicit Query(std::unique_ptr<Private> d);
  std::unique_ptr<Private> d_;
};

}  // namespace gdb
