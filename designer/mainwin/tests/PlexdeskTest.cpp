// The program run in processes of its own beside the test's: what another instance sees of a
// dataset this one holds, and how the program ends when its dataset cannot be read.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "foundation/tests/DatasetManagerTest.h"

namespace designer {
// Named after the file: the program tests beside it have a runner of their own.
namespace PlexdeskTestFile {

using testing::DatasetManagerTest;

struct PlexdeskRun {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string output;
  std::string errors;
};

// Plexdesk beside this test executable, started on `argument` by user "bob" on "PC-9" with a
// registry of its own under `folder`; nothing answers its message boxes.
PlexdeskRun RunPlexdesk(const std::string& argument, const std::string& folder) {
  const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Plexdesk";
  const std::string errors = folder + "/errors.txt";
  const std::string command = "env -u PLEXDESK_ANSWERS CORVANE_REGISTRY_ROOT='" + folder +
                              "/registry' USERNAME=bob COMPUTERNAME=PC-9 '" + program.string() +
                              "' '" + argument + "' 2>'" + errors + "'";
  PlexdeskRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  std::ifstream errorFile(errors);
  std::stringstream text;
  text << errorFile.rdbuf();
  run.errors = text.str();
  return run;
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
  manager->beforeSave = [&] { other = RunPlexdesk(Path(), dir_.File("b")); };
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
    const PlexdeskRun run = RunPlexdesk(gdb::JoinCatalogPath(dir_.File(c.file), "Feeders"), folder);
    EXPECT_GT(run.status, 0) << run.output;
    EXPECT_EQ(run.errors.rfind("Plexdesk: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
  }
}

}  // namespace PlexdeskTestFile
}  // namespace designer
