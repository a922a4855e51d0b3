// How a panel makes the project's open diagram windows follow an edit. Private to
// designer/panels.
#pragma once

struct IVxProject;

namespace designer::panels {

// Asks every open diagram of the project to redraw (1), once each, in the order they were opened.
void RedrawOpenDiagrams(IVxProject& project);

}  // namespace designer::panels
