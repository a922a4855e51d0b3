// VexloUtils: the checks that keep the filters of a property apart. A filter panel runs them
// before it stores a changed name or value, the add-filter dialog before it creates a filter.
#pragma once

#include <cstdint>
#include <string>

#include "schematic/PropertyInterfaces.h"

namespace designer::VexloUtils {

// Whether a bounded filter `name` from `lower` to `upper` fits among the property's bounded
// filters, the filter at `ownPosition` left out (-1 for a new filter). The values are compared
// as the property's value type (1048) says: Double numbers in the user's locale, Integer the
// number each text begins with (ranges include both ends, so touching ranges conflict), else
// texts exactly. False with the conflicting part in `conflict`: the name, a bound lying inside
// another filter's range, "upper <= lower" ("upper < lower" for Integer) or "lower | upper"
// for a range covering another; false with "" without a property. Any failure on the way gives
// false and leaves `conflict` as it was; so does success.
bool CheckBoundedFilter(IVxProperty* property, const std::string& name, const std::string& lower,
                        const std::string& upper, int32_t ownPosition, std::string& conflict);

// The same for a discrete filter: its name must differ from the others' ignoring case, its value
// from their values (1060, as text) exactly.
bool CheckDiscreteFilter(IVxProperty* property, const std::string& name, const std::string& value,
                         int32_t ownPosition, std::string& conflict);

}  // namespace designer::VexloUtils
