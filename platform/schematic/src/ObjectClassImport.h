// ObjectClassImport: an element type made from a feature class or table of a geodatabase,
// what both importers share.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "schematic/TypeInterfaces.h"

struct IDataset;

namespace schematic {

class VxProject;

// The open project of a schematic dataset; refused when the object is not one or its project
// is not open.
VxProject& OpenProjectOfDataset(IUnknown* dataset);
// The project's diagram type of that name; refused when there is none.
com::ComPtr<IVxDiagramType> DiagramTypeNamed(VxProject& project, const std::string& name);
// The feature class or table an object stands for: the dataset itself, or a catalog object
// naming one; refused otherwise.
com::ComPtr<IDataset> ObjectClassOf(IUnknown* object);
// Link for a polyline feature class, node for anything else.
LONG ElementKindOf(IDataset* objectClass);
// Makes the element type of `kind` named after the class (numbered when the name is taken),
// with "_ObjectClassDS" and "_ObjectClassID", associated with `diagramType` when given.
com::ComPtr<IVxElementType> ImportObjectClass(VxProject& project, IDataset* objectClass, LONG kind,
                                              IVxDiagramType* diagramType);

}  // namespace schematic
