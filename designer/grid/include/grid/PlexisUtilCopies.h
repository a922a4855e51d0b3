// PlexisUtil: copies of diagram types and element types. The diagram type wizard edits a
// working copy made by CopyDiagramType and carries it back with CopyObjectType. What is copied:
// the builder (diagram types), data source, query, identifier fields and query parameters,
// the attributes with their fields, the associations between diagram and element types, and
// for element groups their effects, properties, user data, flag and pattern models. Copies hand
// over the source's own objects (lists, data sources, named values), not new ones.
#pragma once

#include <span>
#include <string>

#include "com/ComPtr.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer::PlexisUtil {

// A new diagram type `name` of the open project (Start::Program().g_oProject) under the source's
// parent, with the source's settings. On a failure the half-made copy is deleted, a warning box
// "Unable to clone object '<source>'" shows the description, and the result is null.
com::ComPtr<IVxDiagramType> CopyDiagramType(IVxDiagramType* source, const std::string& name);

// Makes `target` match `source`, a diagram type or an element type of the same kind: settings
// and attributes are added, overwritten or removed (a target attribute whose kind differs from
// the source's is created again), associations matched, and for an element group target its
// effects, properties, user data and models copied; the target keeps its name and parent.
// A failure of the kind checks, the builder or the settings shows a warning box "Unable to set
// object '<target>' to match object '<source>'" and gives false; later failures reach the
// caller. True when the copy completed. What was copied before a failure stays.
bool CopyObjectType(IUnknown* source, IUnknown* target);

// The steps the copy dialogs take one by one on a type they have just made. Failures reach the
// caller; what was copied before stays.

// Every attribute kind, for CopyAttributes.
inline constexpr LONG kEveryAttributeKind[] = {
    kVxConstantAttribute, kVxFieldAttribute, kVxFormattedAttribute,  kVxFunctionAttribute,
    kVxGeometryAttribute, kVxQueryAttribute, kVxPropertySetAttribute};

// The source's attributes made on `target`, which has none of their names: each with its name
// and kind and, when `copied` lists its kind, that kind's fields (a property-set attribute's
// after the named values "_ObjectClassID" and "_BuilderPropertySet"); then, when `copied` lists
// the formatted kind, each formatted attribute's format and parameters, which may name
// attributes made after it.
void CopyAttributes(IVxObjectType& target, IVxObjectType& source, std::span<const LONG> copied);

// Data source, query text, identifier fields and, with `queryParameters`, query parameters.
void CopyTypeSettings(IVxObjectType& target, IVxObjectType& source, bool queryParameters = true);

// The user data items the source associates with each of its attributes' names, associated
// with the same names on the target.
void CopyUserData(IVxElementType& target, IVxElementType& source);

// The source's flag models (used as poles, 2056) and pattern models, each replacing the
// target's of its name.
void CopyModels(IVxElementType& target, IVxElementType& source);

}  // namespace designer::PlexisUtil
