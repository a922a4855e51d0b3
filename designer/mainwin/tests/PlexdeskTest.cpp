// The program run in processes of its own beside the test's: what another instance sees of a
// dataset this one holds, and how the program ends when its dataset cannot be read.
#include <filesystem>
#include <fstream>
#include <functional>

#include "PlexdeskProcess.h"
#include "mainwin/testing/DatasetManagerTest.h"

namespace designer {
// Named after the file, so that its helpers stay apart from the program tests' beside it.
namespace PlexdeskTestFile {

using testing::DatasetManagerTest;

using testing::PlexdeskRun;

// Plexdesk started on `argument` by user "bob" on "PC-9" with a registry of its own under
// `folder`.
PlexdeskRun RunPlexdeskAsBob(const std::string& argument, const std::string& folder) {
  return testing::RunPlexdesk(folder + "/registry", {argument},
                              {{"USERNAME", "bob"}, {"COMPUTERNAME", "PC-9"}});
}

// A dataset manager that lets something happen as the save begins.
class ManagerSavingAfter : public SchematicObjectMgr {
 public:
  bool SaveSchematicDataset() override {
    if (beforeSave) beforeSave();
    return SchematicObjectMgr::SaveSchematicDataset();
  }
  std::function<void()> beforeSave;
};

class PlexdeskTest : public DatasetManagerTest {};

// Closing used to give the edit lock back before asking whether to save: another instance
// opened the dataset without a warning while the question was up, and this save then
// overwrote its work.
TEST_F(PlexdeskTest, another_instance_started_while_closing_asks_and_saves_is_warned) {
  StartProgram();
  auto manager = std::make_shared<ManagerSavingAfter>();
  manager->SetVerifyOnSave(false);
  Start::Program().g_oSchematicObjectMgr = manager;
  manager_ = manager.get();
  ASSERT_TRUE(manager_->OpenDataset(Path()));
  ASSERT_EQ(Holder(), "alice\tPC-7");
  Start::Program().g_oVXO->SetModified(true);
  std::filesystem::create_directory(dir_.File("b"));
  PlexdeskRun other;
  manager->beforeSave = [&] { other = RunPlexdeskAsBob(Path(), dir_.File("b")); };
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);

  manager_->CloseCurrentProject();
  EXPECT_NE(other.output.find("appears to be open by 'alice' on computer 'PC-7'"),
            std::string::npos)
      << other.output;
  EXPECT_EQ(other.status, 2) << other.output << other.errors;
  EXPECT_EQ(Holder(), "");
}

// Such a file used to end the program with a failure status and no word at all.
TEST_F(PlexdeskTest, a_dataset_that_cannot_be_read_ends_the_program_saying_why) {
  const std::string truncated = dir_.File("truncated.gdb");
  std::filesystem::copy_file(file_, truncated);
  std::filesystem::resize_file(truncated, 4096);
  std::ofstream(dir_.File("junk.gdb")) << "not a geodatabase at all";
  const struct {
    const char* file;
    const char* why;
  } cases[] = {
      {"junk.gdb", "file is not a database"},
      {"truncated.gdb", "malformed"},
      {"missing.gdb", "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string folder = dir_.File(std::string("run-") + c.file);
    std::filesystem::create_directory(folder);
    const PlexdeskRun run =
        RunPlexdeskAsBob(gdb::JoinCatalogPath(dir_.File(c.file), "Feeders"), folder);
    EXPECT_GT(run.status, 0) << run.output;
    EXPECT_EQ(run.errors.rfind("Plexdesk: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
  }
}

}  // namespace PlexdeskTestFile
}  // namespace designer
