// The lines at which a book last gave each of its points a position and a height, kept past its
// reading for a merge into a survey that holds points of its names (the merge flag): the merge
// names the book's line where it warns that the book moves or re-heights a stored point. A
// converter answers IBookPointLines from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "survey/converters/NameMap.h"

namespace survey::converters {

class BookPointLines {
 public:
  // Keeps the lines of each point of a reader's `points`, whose values hold placedAtLine and
  // raisedAtLine (0 none).
  template <class Points>
  void Keep(const Points& points) {
    lines_.Clear();
    points.ForEach([&](std::string_view name, const auto& point) {
      if (point.placedAtLine > 0 || point.raisedAtLine > 0)
        lines_.Add(name, {point.placedAtLine, point.raisedAtLine});
    });
  }
  void Clear() { lines_.Clear(); }
  // As IBookPointLines::PointLine answers.
  HRESULT PointLine(const com::Bstr& name, VARIANT_BOOL height, int32_t* line);

 private:
  struct Lines {
    int32_t placed = 0;
    int32_t raised = 0;
  };
  NameMap<Lines> lines_;
};

}  // namespace survey::converters
