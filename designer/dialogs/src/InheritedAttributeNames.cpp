/*
 * Climbs from the element type through its parents, appending names not seen yet, until a level
 * has no parent. With own names A, B and a parent's B, C the result is A, B, C. A missing
 * attribute list throws.
 */
#include "InheritedAttributeNames.h"

#include <algorithm>

#include "ProjectListNames.h"
#include "schematic/AttributeInterfaces.h"

namespace designer {

std::vector<std::string> InheritedAttributeNames(IVxElementType& elementType) {
  std::vector<std::string> names;
  com::ComPtr<IVxElementType> level(&elementType);
  while (level) {
    com::ComPtr<IVxAttributeList> attributes;
    com::ThrowIfFailed(level->Attributes(attributes.ReleaseAndGetAddressOf()));
    for (const std::string& name : ListedNames<IVxAttribute>(attributes.Get())) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    com::ComPtr<IVxElementType> parent;
    com::ThrowIfFailed(level->Parent(parent.ReleaseAndGetAddressOf()));
    level = parent;
  }
  return names;
}

}  // namespace designer
