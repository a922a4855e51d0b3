// The diagram type panel's calls on layout algorithm components and the project's parameter
// editor. Private to designer/panels.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::panels {

// A new layout algorithm of the class, handed the project; none when the class cannot be
// created or is no layout algorithm.
com::ComPtr<IVxLayoutAlgorithm> NewProjectLayoutAlgorithm(const std::string& clsid,
                                                          IVxProject* project);
// The project's parameter editor.
com::ComPtr<IVxAlgorithmEditor> AlgorithmEditorOf(IVxProject& project);
// Whether the project's parameter editor would edit the algorithm's parameters.
bool AlgorithmParametersEditable(IVxProject& project, IVxLayoutAlgorithm& algorithm);

}  // namespace designer::panels
