// The open project as the main window's dispatch and state refresh read it.
#pragma once

#include "com/ComPtr.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/LayoutInterfaces.h"

namespace designer::ActiveProject {

// False without the project object; else the project's answer. Failures reach the caller.
bool IsOpen();
// The project's active diagram view, or none (also without the project object).
com::ComPtr<IVxDiagramView> ViewOrNone();
// The active view; without one this fails as an unset object does.
com::ComPtr<IVxDiagramView> View();
// The view's diagram; without one this fails as an unset object does.
com::ComPtr<IVxDiagram> DiagramOf(IVxDiagramView& view);
// The project's algorithm parameter editor; fails without one.
com::ComPtr<IVxAlgorithmEditor> AlgorithmEditor();

}  // namespace designer::ActiveProject
