// A project saved into a dataset reads back to the same content, in this
// process and in a new one, from a geodatabase file and from a server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "ProjectDump.h"
#include "SampleProject.h"
#include "com/ClassRegistry.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/EngineWorkspace.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"

namespace {

using com::ComPtr;

// The dump helper beside this test executable.
std::string DumpHelperPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "platform_schematic_dump")
      .string();
}

// Runs the helper in a new process and gives its output and exit status.
std::pair<std::string, int> RunDumpHelper(const std::string& file, const std::string& dataset) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {"", -1};
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::string helper = DumpHelperPath();
    execl(helper.c_str(), helper.c_str(), file.c_str(), dataset.c_str(), nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  std::string out;
  std::array<char, 4096> buffer;
  ssize_t n;
  while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0) out.append(buffer.data(), n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

ComPtr<IVxProject> Convert(IVxDatasetIdentity* dataset) {
  ComPtr<IVxDatasetConverter> converter;
  EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  ComPtr<IVxProject> project;
  EXPECT_EQ(S_OK, converter->ConvertToProject(dataset, project.ReleaseAndGetAddressOf()));
  return project;
}

// On a geodatabase file and on a server's schema alike.
using RoundTrip = gdb::testing::EngineWorkspaceTest;

TEST_P(RoundTrip, saved_project_reads_back_the_same_in_a_new_process) {
  std::string expected;
  {
    auto dataset = schematic::CreateDataset(workspace_.Get(), "Plant");
    ComPtr<IVxProject> project = Convert(dataset.Get());
    ASSERT_TRUE(project);
    schematic::testing::FillSampleProject(project.Get());
    auto edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->Save("", ""));
    schematic::testing::AddSampleStoredRules(project.Get());
    expected = schematic::testing::DumpProject(project.Get());
    ASSERT_EQ(S_OK, project->Close());

    // A fresh converter of this process reads the same content.
    ComPtr<IVxProject> reopened = Convert(dataset.Get());
    EXPECT_EQ(expected, schematic::testing::DumpProject(reopened.Get()));
    ASSERT_EQ(S_OK, reopened->Close());
  }
  auto [out, status] = RunDumpHelper(location_, "Plant");
  EXPECT_EQ(0, status);
  EXPECT_EQ(expected, out);
  // The sample must really hold what the test claims to carry over.
  for (const char* fragment :
       {"kind 0", "kind 1", "kind 2", "kind 3", "kind 4", "kind 5", "kind 8", "filter 2 Closed",
        "stored rule", "algorithms", "pole effect", "subsymbol Head",
        "named _ObjectClassDS vt13:datasource Main", "effect 1174 vt2:1",
        "symbol Arrow with Head Tail", "with Pipe.C Pipe.F Pipes.C Network.Title",
        "ElementType=vt8:Valve", "diagram North",
        "behavior VXGOnLoadDiagram 1 '' command 'CommandContainer' "
        "'CommandSymmetry#ovraVxNoSymmetry&&commandUser#my.dll#Go[a,,b]'"})
    EXPECT_NE(std::string::npos, expected.find(fragment)) << fragment;
}

INSTANTIATE_TEST_SUITE_P(Engines, RoundTrip,
                         ::testing::Values(gdb::testing::Engine::File,
                                           gdb::testing::Engine::Server),
                         gdb::testing::EngineName);

}  // namespace
