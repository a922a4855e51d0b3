// PlexisUtil: copies of diagram types and element types. The diagram type wizard edits a
// working copy made by CopyDiagramType and carries it back with CopyObjectType. What is copied:
// the builder (diagram types), data source, query, identifier fields and query parameters,
// the attributes with their fields, the associations between diagram and element types, and
// for element groups their effects, properties, user data, flag and pattern models. Copies hand
// over the source's own objects (lists, data sources, named values), not new ones.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "schematic/TypeInterfaces.h"

namespace designer::PlexisUtil {

// A new diagram type `name` of the open project (Start::g_oProject) under the source's parent,
// with the source's settings. On a failure the half-made copy is deleted, a warning box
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

}  // namespace designer::PlexisUtil
