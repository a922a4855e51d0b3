// ParameterColumns: which column each "?" of a query meets, so that a value
// can be checked against the column before it is bound.
#pragma once

#include <string>
#include <vector>

#include "database/SqlTokens.h"
#include "gdb/Query.h"

namespace gdb {

// One entry per "?" in order: the column name it is compared with
// ("col = ?", "? = col", "col IN (?, ?)", "col BETWEEN ? AND ?", "col LIKE ?"),
// without table qualifier or quotes; "" where the text does not say. The text is read as
// `reader` reads it, here and below.
std::vector<std::string> ParameterColumns(const std::string& sql,
                                          SqlReader reader = SqlReader::Sqlite);

// A query text may declare its parameters after a "#" outside quotes: their
// names joined by ",", each name of a parameter that is not text followed by
// ":" ("SELECT * FROM t WHERE a = ? AND b = ?#Label,Count:"). Gives the text
// before the "#" and fills the declared parameters in order.
std::string SplitParameterDeclarations(const std::string& text,
                                       std::vector<DeclaredParameter>* parameters,
                                       SqlReader reader = SqlReader::Sqlite);

// Whether the text is one row-returning SELECT (optionally after WITH).
bool StartsWithSelect(const std::string& sql, SqlReader reader = SqlReader::Sqlite);

// The tables a query names after FROM, JOIN or a ",", the last part of a dotted name, a bare
// name in lower case where the server reads it so; more names than tables may come, which only
// widens where a parameter's column is looked for.
std::vector<std::string> QueryTables(const std::string& sql, SqlReader reader);

}  // namespace gdb
