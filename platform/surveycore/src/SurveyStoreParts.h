// What the survey store's files (SurveyStore*.cpp) share: the source its errors name, its reads
// by runs of near ids, a row's ends and coordinate part, and a point's height as drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ManyRows.h"
#include "ObjectValues.h"
#include "SurveyStore.h"
#include "SurveyTables.h"
#include "com/Variant.h"

namespace surveycore {

inline constexpr const char* kSurveyStoreSource = "SurveyDataset";

// Appends " AND <column> = ?" per condition, refusing fields outside `columns` and any
// comparison but equality; the values to bind follow in `values`.
void AppendConditions(const std::string& whereClause, const std::vector<std::string>& columns,
                      std::string& sql, std::vector<com::Variant>& values);

// Sorts the ids and calls `read(first, last)` for each run of ids `near` each other or nearer:
// stepping over a few rows costs less than looking each one up.
inline constexpr int32_t kNearIds = 8;
template <class Read>
void ForEachRunOfNearIds(std::vector<int32_t>& ids, Read&& read, int32_t near = kNearIds) {
  // Most come in order already.
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (auto first = ids.begin(); first != ids.end();) {
    auto last = first + 1;
    while (last != ids.end() && int64_t{*last} - *(last - 1) <= near) ++last;
    read(first, last);
    first = last;
  }
}

// The id `ahead` ids past `id`, short of the highest.
inline int32_t IdAhead(int32_t id, int32_t ahead) {
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{id} + ahead, std::numeric_limits<int32_t>::max()));
}

// The first point a row holds in role 1 and in role 2; 0 for none.
inline std::pair<int32_t, int32_t> EndsOf(const std::vector<RelationRow>& relations) {
  std::pair<int32_t, int32_t> ends{0, 0};
  for (const RelationRow& relation : relations) {
    if (relation.role == 1 && ends.first == 0) ends.first = relation.related;
    if (relation.role == 2 && ends.second == 0) ends.second = relation.related;
  }
  return ends;
}

// The first object a row holds in role 3 (a point's coordinate); 0 for none.
inline int32_t CoordinateOf(const std::vector<RelationRow>& relations) {
  for (const RelationRow& relation : relations)
    if (relation.role == 3) return relation.related;
  return 0;
}

inline const com::Variant* FindValue(const NamedValues& values, std::string_view name) {
  for (const auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

// A point's height as the store draws it: its own, else its coordinate's.
inline std::optional<double> DrawnHeight(const NamedValues& values,
                                         const std::vector<RelationRow>& relations,
                                         const std::unordered_map<int32_t, double>& heights) {
  if (const com::Variant* height = FindValue(values, "Height");
      height && FitsColumn(*height, VT_R8))
    return height->dblVal;
  if (auto found = heights.find(CoordinateOf(relations)); found != heights.end())
    return found->second;
  return std::nullopt;
}

template <class BindRow>
void SurveyStore::WriteRows(const std::string& head, const std::string& tail, int columns,
                            size_t rows, BindRow&& bindRow) {
  WriteManyRows(
      tail.empty() ? RowsPerStatement::kPowerOfTwo : RowsPerStatement::kExact, columns, rows,
      [&](size_t count) -> gdb::Statement& { return PreparedRows(head, tail, columns, count); },
      bindRow);
}

}  // namespace surveycore
