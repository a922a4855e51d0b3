// Creating and opening schematic datasets in a geodatabase workspace.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "schematic/DatasetInterfaces.h"

namespace schematic {

// A new, empty dataset; refused (kVxNameRefused) when the workspace has one of
// that name, ignoring case. Throws com::ComError.
com::ComPtr<IVxDatasetIdentity> CreateDataset(IDataWorkspace* workspace, const std::string& name);
// The dataset of that name (ignoring case); throws com::ComError when there is none.
com::ComPtr<IVxDatasetIdentity> OpenDataset(IDataWorkspace* workspace, const std::string& name);
// The names of the workspace's datasets, by name.
std::vector<std::string> ListDatasets(IDataWorkspace* workspace);

}  // namespace schematic
