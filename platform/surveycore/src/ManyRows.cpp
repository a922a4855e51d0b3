/*
 * Builds the SQL for writing many rows: 2 columns and 3 rows give "VALUES(?, ?), (?, ?), (?, ?)"
 * between head and tail.
 */
#include "ManyRows.h"

namespace surveycore {

std::string ManyRowsStatement(const std::string& head, const std::string& tail, int columns,
                              size_t count) {
  std::string row = "(?";
  for (int c = 1; c < columns; ++c) row += ", ?";
  row += ")";
  std::string sql = head + " VALUES" + row;
  for (size_t i = 1; i < count; ++i) sql += ", " + row;
  return sql + tail;
}

}  // namespace surveycore
