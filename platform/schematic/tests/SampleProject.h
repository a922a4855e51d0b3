// SampleProject: fills a project with every kind of object the model has, for
// the tests that save and read content back.
#pragma once

#include "schematic/ProjectInterfaces.h"

namespace schematic::testing {

// Types, attributes of every kind, properties with filters, models, named
// values, effects of every owner, symbols and data sources.
void FillSampleProject(IVxProject* project);
// Stored rules and algorithm settings for the diagram type "Network" (the
// project must have been saved into its dataset once).
void AddSampleStoredRules(IVxProject* project);

}  // namespace schematic::testing
