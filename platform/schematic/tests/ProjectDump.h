// ProjectDump: the whole content of a project as text, read through the
// public interfaces only, so two projects hold the same content exactly when
// their dumps are equal. Values show their type (vt) beside the text.
#pragma once

#include <string>

#include "schematic/ProjectInterfaces.h"

namespace schematic::testing {

std::string DumpProject(IVxProject* project);

}  // namespace schematic::testing
