// The diagram types of a project, in the project's order. Private to the dataset manager.
#pragma once

#include <vector>

#include "com/ComError.h"
#include "com/VbError.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

inline std::vector<com::ComPtr<IVxDiagramType>> DiagramTypesOf(IVxProject* project) {
  if (!project) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxDiagramTypeSet> set;
  com::ThrowIfFailed(project->DiagramTypes(set.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(set->Count(&count));
  std::vector<com::ComPtr<IVxDiagramType>> types;
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDiagramType> type;
    com::ThrowIfFailed(set->Item(i, type.ReleaseAndGetAddressOf()));
    types.push_back(type);
  }
  return types;
}

}  // namespace designer
