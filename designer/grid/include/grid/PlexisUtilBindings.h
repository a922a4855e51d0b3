// PlexisUtil, data bindings of diagram and element types: the binding of a diagram type to the
// dataset's own diagram table, the fields an object type's identifier or an attribute reads,
// and the feature class or table an element type is associated with.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "schematic/Lists.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;

namespace PlexisUtil {

// Gives the diagram type the network dataset builder (`networkDatasetBuilder`) or the geometric
// network builder, the project's data source "CURRENTDS" (none without one), the identifier
// "NAME", the query "SELECT * FROM SCH<dataset number>D_<name>" and the field attributes
// "DIAGRAMCLASSID" (field "DIAGRAMCLASSID") and "DIAGRAMOBJECTID" (field "ID"), then refreshes
// the open project editor's tree when asked. `controller` gives the project. Failures up to the
// query reach the caller; those of the attributes and the refresh are ignored (an existing
// attribute is left as it is).
void SetupDiagramTypeQuery(IVxDiagramType* diagramType, ControlManager& controller,
                           bool networkDatasetBuilder, bool refreshTree);

// The field names an object type's identifier or an attribute reads, joined by ","; "" for
// none or anything else. A query attribute gives its field name, or with `queryText` its query.
// A property-set attribute's field text loses a leading "Feature_" and then a leading
// "USE_DOMAIN_CODE_NAMES". Failures reach the caller.
std::string GetReferencedFields(IUnknown* object, bool queryText = false);

// A new field name list (VxFieldNameList) of those names, in order. Failures reach the caller.
com::ComPtr<IVxFieldNameList> NewFieldNameList(const std::vector<std::string>& names);

// The name of the table or feature class (also inside a feature dataset) whose object class id
// the object type's named values give, searched in that order in the workspace of its data
// source; "" when none is found or on any failure.
std::string GetObjectClassName(IUnknown* objectType);

}  // namespace PlexisUtil

}  // namespace designer
