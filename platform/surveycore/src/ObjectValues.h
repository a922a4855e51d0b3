// The values a stored survey object keeps in the coordinate, measurement or setup object it
// aggregates, read and written by name through that object's interfaces.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Unknown.h"
#include "com/Variant.h"

namespace surveycore {

using NamedValues = std::vector<std::pair<std::string, com::Variant>>;

// A survey object's own values are stored beside the aggregated object's under this prefix.
inline constexpr std::string_view kOwnValuePrefix = "Own.";

// The values of an object of `kind` (SurveyObjectKind), asked of `object`'s interfaces; values
// it cannot give, and empty ones, are left out; the list has room for `room` more.
NamedValues ReadAggregatedValues(IUnknown* object, int32_t kind, size_t room = 0);
// Puts the values that `object` has an operation for; the others are ignored.
void WriteAggregatedValues(IUnknown* object, int32_t kind, const NamedValues& values);

}  // namespace surveycore
