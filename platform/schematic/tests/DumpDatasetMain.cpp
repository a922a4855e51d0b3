// Prints the content of a dataset's project, as a fresh process reads it:
//   platform_schematic_dump <geodatabase file or server connection text> <dataset name>
#include <cstdio>
#include <iostream>

#include "ProjectDump.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "gdb/Workspaces.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0]
              << " <geodatabase file or server connection text> <dataset name>\n";
    return 2;
  }
  try {
    auto workspace = gdb::OpenWorkspace(argv[1]);
    auto dataset = schematic::OpenDataset(workspace.Get(), argv[2]);
    com::ComPtr<IVxDatasetConverter> converter;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
    com::ComPtr<IVxProject> project;
    com::ThrowIfFailed(
        converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));
    std::cout << schematic::testing::DumpProject(project.Get());
    com::ThrowIfFailed(project->Close());
    return 0;
  } catch (const com::ComError& e) {
    std::cerr << "failed: " << e.Description() << "\n";
    return 1;
  }
}
