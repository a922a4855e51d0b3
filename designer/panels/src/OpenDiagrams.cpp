/*
 * Redraws a project's open diagrams one by one through the model's list, which counts from 1.
 */
#include "OpenDiagrams.h"

#include "PanelCalls.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::panels {

void RedrawOpenDiagrams(IVxProject& project) {
  com::ComPtr<IVxDiagramList> diagrams;
  com::ThrowIfFailed(project.OpenDiagrams(diagrams.ReleaseAndGetAddressOf()));
  // A missing list raises error 91 here; a failing redraw below leaves the later diagrams
  // untouched.
  const LONG count = CountOf(Present(diagrams.Get()));
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxDiagram> diagram;
    com::ThrowIfFailed(diagrams->Item(index, diagram.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(Present(diagram.Get()).Redraw(1));
  }
}

}  // namespace designer::panels
