// ParameterColumns: which column each "?" of a query meets, so that a value
// can be checked against the column before it is bound.
#pragma once

#include <string>
#include <vector>

namespace gdb {

// One entry per "?" in order: the column name it is compared with
// ("col = ?", "? = col", "col IN (?, ?)", "col BETWEEN ? AND ?", "col LIKE ?"),
// without table qualifier or quotes; "" where the text does not say.
std::vector<std::string> ParameterColumns(const std::string& sql);

// Whether the text is one row-returning SELECT (optionally after WITH).
bool StartsWithSelect(const std::string& sql);

}  // namespace gdb
