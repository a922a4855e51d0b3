// ManyRows: rows written many in one statement ("... VALUES (?, ?), (?, ?), ..."): SQLite spends
// more on running a statement than on a row, and each statement run within a savepoint may keep
// a statement journal that the savepoint's release walks again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "gdb/Database.h"

namespace surveycore {

// Few statements of up to this many rows each, well within SQLite's count of parameters.
inline constexpr size_t kRowsPerStatement = 128;

// The text of `head`, " VALUES", `count` rows of `columns` parameters each, and `tail`.
std::string ManyRowsStatement(const std::string& head, const std::string& tail, int columns,
                              size_t count);

// Writes `rows` rows, up to kRowsPerStatement in each run of `statementFor(count)`, a prepared
// statement (gdb::Statement&) of ManyRowsStatement's text for `count` rows, kept for the next
// run. `bindRow(statement, row, first)` binds a row's `columns` values from parameter `first` on;
// a parameter left unbound is NULL, as each run ends with the statement reset.
template <class StatementFor, class BindRow>
void WriteManyRows(int columns, size_t rows, StatementFor&& statementFor, BindRow&& bindRow) {
  struct ResetAtEnd {
    gdb::Statement& s;
    ~ResetAtEnd() { s.Reset(); }
  };
  for (size_t first = 0; first < rows; first += kRowsPerStatement) {
    const size_t count = std::min(kRowsPerStatement, rows - first);
    ResetAtEnd statement{statementFor(count)};
    for (size_t i = 0; i < count; ++i)
      bindRow(statement.s, first + i, static_cast<int>(i) * columns + 1);
    statement.s.Run();
  }
}

}  // namespace surveycore
