// ServerRows: the rows of a server's answer read as the kinds SQLite gives for the same column
// types: integers and booleans as integers, real, double precision and numeric as doubles, bytea
// as bytes, the rest as text. What another login wrote comes back through here, so any value in
// any column reads as something, never out of bounds.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseBackend.h"

namespace gdb {

// The server's numbers of the built-in types (pg_type.oid), which never change.
constexpr Oid kUntyped = 0, kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

class ServerRows {
 public:
  // Reads `result` (kept by the caller; null for none) from before its first row.
  void Read(const pg_result* result);
  // Moves to the next row; false past the last.
  bool Next();

  // A column that is not there, or off a row, is NULL.
  ColumnKind Kind(int column) const;
  int64_t Int64(int column) const;
  double Double(int column) const;
  std::string Text(int column) const;
  // Valid until the next row or answer.
  std::span<const uint8_t> BlobView(int column) const;

 private:
  bool OnRow() const;
  bool IsBool(int column) const;
  std::string_view Raw(int column) const;

  const pg_result* result_ = nullptr;
  int row_ = -1;
  mutable std::vector<std::optional<std::vector<uint8_t>>> decoded_;  // the row's bytes
};

}  // namespace gdb
