// The attribute names an element type offers for an association: its own attributes' names in
// their order, then those of its parent, the parent's parent and so on up to the root that are
// not listed yet (exact comparison). Private to designer/dialogs.
#pragma once

#include <string>
#include <vector>

#include "schematic/TypeInterfaces.h"

namespace designer {

std::vector<std::string> InheritedAttributeNames(IVxElementType& elementType);

}  // namespace designer
