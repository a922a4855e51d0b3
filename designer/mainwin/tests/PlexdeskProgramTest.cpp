// The program as a person starts it: the Plexdesk beside this test program, run in a new process
// on a registry of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "gdb/Catalog.h"
#include "gdb/Workspaces.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/Datasets.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

struct PlexdeskRun {
  std::string output;  // standard output and error
  int status = -1;
};

// Runs the program with `argument` (none when empty) and the registry under `registryRoot`.
PlexdeskRun RunPlexdeskProgram(const std::string& registryRoot, const std::string& argument) {
  const std::string program =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Plexdesk").string();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("CORVANE_REGISTRY_ROOT", registryRoot.c_str(), 1);
    unsetenv("PLEXDESK_ANSWERS");
    if (argument.empty()) {
      execl(program.c_str(), program.c_str(), nullptr);
    } else {
      execl(program.c_str(), program.c_str(), argument.c_str(), nullptr);
    }
    _exit(127);
  }
  close(pipeFds[1]);
  PlexdeskRun run;
  std::array<char, 4096> buffer;
  ssize_t read = 0;
  while ((read = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0)
    run.output.append(buffer.data(), static_cast<size_t>(read));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A geodatabase file holding the schematic dataset "Feeders" with one diagram type; gives the
// program's argument naming the dataset.
std::string MakeFeedersDataset(const win::testing::ScopedTempDir& dir) {
  const std::string file = dir.File("network.gdb");
  auto workspace = gdb::CreateWorkspace(file);
  auto dataset = schematic::CreateDataset(workspace.Get(), "Feeders");
  com::ComPtr<IVxDatasetConverter> converter;
  EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  com::ComPtr<IVxProject> project;
  EXPECT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));
  auto edit = project.As<IVxProjectEdit>();
  com::ComPtr<IVxDiagramType> circuits;
  EXPECT_EQ(S_OK, edit->CreateDiagramType("Circuits", nullptr, circuits.ReleaseAndGetAddressOf()));
  EXPECT_EQ(S_OK, edit->Save("", ""));
  EXPECT_EQ(S_OK, project->Close());
  return gdb::JoinCatalogPath(file, "Feeders");
}

// Guards the start-up that opened the editor only when its timer was due by the time the
// program first went idle.
TEST(PlexdeskProgramTest, the_editor_opens_at_every_start_with_a_dataset) {
  win::testing::ScopedTempDir data;
  const std::string argument = MakeFeedersDataset(data);
  for (int start = 1; start <= 6; ++start) {
    SCOPED_TRACE(start);
    win::testing::ScopedTempDir freshRegistry;
    const PlexdeskRun run = RunPlexdeskProgram(freshRegistry.Path(), argument);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("[window] frmVXTree (closed as by Escape)"))
        << run.output;
  }
}

// Guards the fresh machine whose designer offered no builder, rule type or layout algorithm.
TEST(PlexdeskProgramTest, a_first_start_leaves_the_schematic_components_for_the_designer) {
  win::testing::ScopedServices services;
  win::testing::ScopedRegistryRoot registry;
  ui::testing::ScopedToolkit toolkit;
  const PlexdeskRun run = RunPlexdeskProgram(registry.Path(), "");
  ASSERT_EQ(0, run.status) << run.output;

  ui::Form probe("frmProbe");
  ui::ComboBox builders(probe, "cboBuilders");
  PlexisUtil::InitCmbBuilderCLSID(builders, false);
  PlexisUtil::ResetBuilderLists();
  EXPECT_EQ(4, builders.ListCount());
  EXPECT_EQ(2u, com::ClassesOfCategory(schematic::kCatidRuleTypes).size());
  EXPECT_EQ(3u, com::ClassesOfCategory(schematic::kCatidLayoutAlgorithms).size());
}

}  // namespace
}  // namespace designer
