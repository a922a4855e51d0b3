/*
 * Reads the text values of a libpq result as integers, doubles, text or bytes. Read sets the
 * result, Next must then move onto a row, and the getters read columns of that row. They go
 * through Raw or Kind, which treat a null, or a place off the rows, as empty. Only bytea needs
 * decoding, and its bytes are held until the next call of Next or Read.
 */
#include "server/ServerRows.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "com/ComError.h"
#include "database/ErrorSources.h"

namespace gdb {

void ServerRows::Read(const pg_result* result) {
  result_ = result;
  row_ = -1;
  decoded_.clear();
}

bool ServerRows::Next() {
  if (!result_) return false;
  // One empty slot a column: this drops the last row's decoded bytes, which ends the views
  // BlobView gave of them.
  decoded_.assign(static_cast<size_t>(PQnfields(result_)), std::nullopt);
  // The row stops one past the last. With 2 rows it goes -1, 0, 1, 2 and stays at 2, so further
  // calls keep returning false.
  if (row_ < PQntuples(result_)) ++row_;
  return row_ < PQntuples(result_);
}

ColumnKind ServerRows::Kind(int column) const {
  if (!OnRow() || PQgetisnull(result_, row_, column)) return ColumnKind::Null;
  switch (PQftype(result_, column)) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return ColumnKind::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return ColumnKind::Real;
    case kBytea:
      return ColumnKind::Blob;
    default:
      return ColumnKind::Text;
  }
}

int64_t ServerRows::Int64(int column) const {
  const std::string_view text = Raw(column);
  if (IsBool(column)) return text == "t" ? 1 : 0;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number. "12.7" stops at the point and goes on as a double, giving
  // 12; an integer too large for 64 bits also goes on, to be clamped below.
  if (error == std::errc() && end == text.data() + text.size()) return value;
  // A real as SQLite gives it as an integer: cut toward zero, within the range, NaN as 0.
  const double real = Double(column);
  if (std::isnan(real)) return 0;
  if (real <= static_cast<double>(std::numeric_limits<int64_t>::min()))
    return std::numeric_limits<int64_t>::min();
  // The largest int64_t rounds up to 2^63 as a double, which no longer fits, so equality must
  // clamp too.
  if (real >= static_cast<double>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(real);
}

double ServerRows::Double(int column) const {
  const std::string_view text = Raw(column);
  if (IsBool(column)) return text == "t" ? 1 : 0;
  double value = 0;
  // Text that is no number, or empty for a null, leaves the 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string ServerRows::Text(int column) const {
  // A boolean's "t" becomes "1", to agree with Int64; a null one stays empty text.
  if (IsBool(column) && Kind(column) != ColumnKind::Null) return std::to_string(Int64(column));
  const std::span<const uint8_t> bytes = BlobView(column);
  return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> ServerRows::BlobView(int column) const {
  if (Kind(column) != ColumnKind::Blob) {
    const std::string_view text = Raw(column);
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
  // Bytes come as text ("\x00ff..."), decoded once a row.
  std::optional<std::vector<uint8_t>>& bytes = decoded_.at(static_cast<size_t>(column));
  // A second read of the column in the same row returns the same bytes without decoding again.
  if (!bytes) {
    size_t length = 0;
    unsigned char* data = PQunescapeBytea(
        reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row_, column)), &length);
    if (!data) throw com::ComError(E_OUTOFMEMORY, "Out of memory", kGeodatabaseSource);
    bytes.emplace(data, data + length);
    PQfreemem(data);
  }
  return *bytes;
}

bool ServerRows::OnRow() const {
  return result_ && row_ >= 0 && row_ < PQntuples(result_);
}

bool ServerRows::IsBool(int column) const {
  return result_ && PQftype(result_, column) == kBool;
}

std::string_view ServerRows::Raw(int column) const {
  if (!OnRow() || PQgetisnull(result_, row_, column)) return {};
  return {PQgetvalue(result_, row_, column),
          static_cast<size_t>(PQgetlength(result_, row_, column))};
}

}  // namespace gdb
