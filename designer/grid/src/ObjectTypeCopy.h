// What CopyDiagramType and CopyObjectType share: the builder and the attribute fields of an
// object type. Private to the module.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer::PlexisUtil {

// The builder class identifier of a diagram type, and its settings passed through a fresh
// builder of that class.
void CopyBuilder(IVxDiagramType& target, IVxDiagramType& source);

// Where a property-set attribute's fields go relative to the object types' named values
// "_ObjectClassID" and "_BuilderPropertySet".
enum class NamedValues { First, Last };

// The fields of the target attribute's kind, read from the source attribute (a formatted
// attribute's are left for CopyFormattedAttributes).
void CopyAttributeFields(IVxObjectType& targetType, IVxAttribute& target, IVxObjectType& sourceType,
                         IVxAttribute& source, NamedValues order);

// Format and parameters of each formatted source attribute onto the target's attribute of that
// name, when it has one.
void CopyFormattedAttributes(IVxObjectType& target, IVxObjectType& source);

// Looks up by name where a failed look-up counts as none.
template <class Object, class Lookup>
com::ComPtr<Object> FindOrNone(Lookup&& lookup) {
  com::ComPtr<Object> found;
  if (FAILED(lookup(found.ReleaseAndGetAddressOf()))) {
    SetErrorInfo(0, nullptr);
    return nullptr;
  }
  return found;
}

// The object type's attributes, a snapshot.
com::ComPtr<IVxAttributeList> AttributesOf(IVxObjectType& type);
std::string AttributeName(IVxAttribute& attribute);
LONG AttributeKind(IVxAttribute& attribute);

}  // namespace designer::PlexisUtil
