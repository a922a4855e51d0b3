// The parts of a rule by their place: "E<i>" a global effect, "L<j>" a layer, "L<j>E<k>" an
// effect of a layer, "L<j>P" the placement, stroke or fill pattern a layer holds. Overrides and
// field mappings name their owner so, which survives cloning and storing the rule.
#pragma once

#include <string>
#include <string_view>

#include "com/ComPtr.h"
#include "display/RepresentationRuleInterfaces.h"

namespace display {

// The place of `owner` in the rule; "" when it is no part of it.
std::string RulePartPath(IRepresentationRule* rule, IUnknown* owner);
// The part at a place; null when the rule has none there.
com::ComPtr<IGraphicAttributes> RulePartAt(IRepresentationRule* rule, std::string_view path);

}  // namespace display
