// WhereClause: the where clauses a query filter takes, read into conditions
// whose values are bound, never put into SQL text.
//
// Grammar: term { AND term }; term: field op literal; field: a bare or quoted
// name ("a ""b""", `a`, [a b]); op: = <> != < > <= >=; literal: a number,
// signed or not, or a text in single quotes with '' for a quote. Comments are
// skipped, as SQL reads them.
#pragma once

#include <string>
#include <vector>

#include "com/Variant.h"

namespace gdb {

struct Condition {
  std::string field;
  std::string op;
  com::Variant value;
};

// Throws com::ComError (E_INVALIDARG) naming what it could not read.
std::vector<Condition> ParseWhereClause(const std::string& text);

}  // namespace gdb
