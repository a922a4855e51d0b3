// ManyRows: rows written many in one statement ("... VALUES (?, ?), (?, ?), ..."): SQLite spends
// more on running a statement than on a row, and each statement run within a savepoint may keep
// a statement journal that the savepoint's release walks again.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "gdb/Database.h"

namespace surveycore {

// Few statements of up to this many rows each, well within SQLite's count of parameters.
inline constexpr size_t kRowsPerStatement = 128;

// The text of `head`, " VALUES", `count` rows of `columns` parameters each, and `tail`.
std::string ManyRowsStatement(const std::string& head, const std::string& tail, int columns,
                              size_t count);

// How many rows each statement of a write takes: up to kRowsPerStatement, or of these a power
// of two, so that a writer prepares few statements whatever the counts it writes. An update
// from many rows takes them exactly: SQLite may plan it otherwise for another count, and
// update the rows in another order (which an R-tree's triggers lay out by).
enum class RowsPerStatement : uint8_t { kExact, kPowerOfTwo };

// The statement of a run of rows: each row's parameters, `columns` of them, follow the first
// `shared` ones, which hold values every row of the run shares.
struct RowsStatement {
  gdb::Statement* statement;
  int columns;
  int shared = 0;
};

// Writes `rows` rows by runs of a statement each, sent (a server answers them later).
// `statementFor(first, count)` gives the RowsStatement for the `count` rows from `first` on, a
// prepared statement of ManyRowsStatement's text (or the like) kept for the next run, its shared
// parameters bound. `bindRow(statement, row, first)` binds every value of a row from parameter
// `first` on, NULL ones too: a run leaves its values bound for the next to bind over
// (gdb::Statement::ResetKeepingParameters).
template <class StatementFor, class BindRow>
void WriteManyRows(RowsPerStatement counts, size_t rows, StatementFor&& statementFor,
                   BindRow&& bindRow) {
  struct ResetAtEnd {
    gdb::Statement& s;
    ~ResetAtEnd() { s.ResetKeepingParameters(); }
  };
  for (size_t first = 0, count = 0; first < rows; first += count) {
    count = std::min(kRowsPerStatement, rows - first);
    if (counts == RowsPerStatement::kPowerOfTwo) count = std::bit_floor(count);
    const RowsStatement made = statementFor(first, count);
    ResetAtEnd statement{*made.statement};
    for (size_t i = 0; i < count; ++i)
      bindRow(statement.s, first + i, made.shared + static_cast<int>(i) * made.columns + 1);
    statement.s.Send();
  }
}

// As above, each row of `columns` parameters, the statement `statementFor(count)`
// (gdb::Statement&).
template <class StatementFor, class BindRow>
void WriteManyRows(RowsPerStatement counts, int columns, size_t rows, StatementFor&& statementFor,
                   BindRow&& bindRow) {
  WriteManyRows(
      counts, rows,
      [&](size_t, size_t count) {
        return RowsStatement{&statementFor(count), columns};
      },
      bindRow);
}

}  // namespace surveycore
