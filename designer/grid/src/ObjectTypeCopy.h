// What CopyDiagramType and CopyObjectType share: the builder, the settings and the attribute
// fields of an object type. Private to the module.
#pragma once

#include <string>

#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer::PlexisUtil {

// The builder class identifier of a diagram type, and its settings passed through a fresh
// builder of that class.
void CopyBuilder(IVxDiagramType& target, IVxDiagramType& source);

// Data source, query text, identifier fields and query parameters.
void CopyTypeSettings(IVxObjectType& target, IVxObjectType& source);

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

// The object type's attributes, a snapshot.
com::ComPtr<IVxAttributeList> AttributesOf(IVxObjectType& type);
std::string AttributeName(IVxAttribute& attribute);
LONG AttributeKind(IVxAttribute& attribute);

}  // namespace designer::PlexisUtil
