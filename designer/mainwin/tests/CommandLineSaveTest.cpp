// A dataset edited after a start from the command line and saved, read back by a new process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/BuilderAlgoProxy.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "mainwin/StartUp.h"
#include "mainwin/testing/DatasetManagerTest.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"

namespace designer {
namespace {

using testing::kNodeReduction;

class CommandLineSaveTest : public testing::DatasetManagerTest {
 protected:
  com::ComPtr<BuilderRuleProxy> Rule(LONG i) {
    com::Variant item;
    PlexisUtil::GetRules(Circuits().Get())->Item(com::Variant(int32_t{i}), &item);
    return EntryFrom<BuilderRuleProxy>(item);
  }
};

// The dump helper beside this test executable, run in a process of its own.
std::string DumpInNewProcess(const std::string& file, const std::string& dataset) {
  const auto helper =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "platform_schematic_dump";
  const std::string command = "'" + helper.string() + "' '" + file + "' '" + dataset + "'";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      output.append(buffer.data(), read);
    pclose(pipe);
  }
  return output;
}

TEST_F(CommandLineSaveTest, edits_saved_after_a_command_line_start_are_read_by_a_new_process) {
  AddStoredDataSource("Pipes");
  PrepareDiagramType({{kNodeReduction, "first"}});
  ASSERT_EQ(Start::Main(Path()), Start::StartUp::Running);
  auto* manager = Start::Program().g_oSchematicObjectMgr.get();
  ASSERT_TRUE(manager->SchematicDataset());

  auto rule = Rule(1);
  rule->SetPropertySet(Settings({{"Id", "edited"}}).Get());
  rule->SetIsActive(false);
  com::Variant item;
  PlexisUtil::GetAlgos(Circuits().Get())->Item(com::Variant(int32_t{1}), &item);
  EntryFrom<BuilderAlgoProxy>(item)->PropertySet()->SetValue("Enabled", com::Variant(int16_t{0}));
  com::ComPtr<IVxDataSource> pipes;
  ASSERT_EQ(Start::Program().g_oProject->GetDataSource("Pipes", pipes.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(pipes->SetName("Water"), S_OK);
  manager->DataSource("Pipes")->SetName("Water");

  // Verification on save is on after start-up; the project, without element types, does not
  // pass, so the checklist asks and the user saves all the same.
  ui::Script().QueueAction("frmVerify", ui::act::Click("btnYes"));
  EXPECT_TRUE(manager->SaveSchematicDataset());
  EXPECT_TRUE(ui::Script().Empty());
  manager->CloseCurrentProject();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Holder(), "");
  EXPECT_EQ(StoredDataSourceNames(), (std::vector<std::string>{"Water"}));

  const std::string dump = DumpInNewProcess(file_, "Feeders");
  EXPECT_NE(dump.find("data source Water"), std::string::npos) << dump;
  // The rule, inactive now, with its new settings.
  EXPECT_NE(
      dump.find("stored rule vt13:uid " + std::string(kNodeReduction) + " vt13:{Id=vt8:edited;}\n"),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find("=vt13:{Enabled=vt2:0;Overridable=vt2:1;AlgoName=vt8:Hierarchical;"),
            std::string::npos)
      << dump;
  Start::TerminateApplication();
}

}  // namespace
}  // namespace designer
