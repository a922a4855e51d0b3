// The values a stored survey object keeps in the coordinate, measurement or setup object it
// aggregates, read and written by name through that object's interfaces.
#pragma once

#include <span>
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

// Appends the values of an object of `kind` (SurveyObjectKind), asked of `object`'s interfaces;
// values it cannot give, and empty ones, are left out.
void AppendAggregatedValues(IUnknown* object, int32_t kind, NamedValues& values);
// The names AppendAggregatedValues may give for an object of `kind`, in the order it gives them;
// none for another kind. At most 255.
std::span<const std::string_view> AggregatedValueNames(int32_t kind);
// Puts the values that `object` has an operation for; the others are ignored.
void WriteAggregatedValues(IUnknown* object, int32_t kind, const NamedValues& values);

}  // namespace surveycore
