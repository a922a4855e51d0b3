// A geodatabase argument that names a server is never a file's name: corvane-survey, run as a
// person runs it, refuses a connection text that is not whole by its place, makes nothing in its
// working folder and prints no password.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "win/testing/ScopedTempDir.h"

namespace server_text_import {

constexpr const char* kPassword = "Tr0ub4dor-K1";

class ServerTextImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
    std::ofstream(book_) << "MO,UN1,AU0\nOC,OPS,N 5000.000,E 3000.000,EL100.000\n";
    std::filesystem::create_directory(working_);
  }

  // corvane-survey's exit status on `arguments`, run in the working folder; its output in `log`.
  int Run(const std::vector<std::string>& arguments, std::string& log) {
    const std::string logFile = dir_.File("run.log");
    const pid_t pid =
        hosts::testing::SpawnOnRegistry(CORVANE_SURVEY_PATH, arguments, servers_.RegistryRoot(),
                                        {working_, logFile, {"DISPLAY=", "WAYLAND_DISPLAY="}});
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    std::ifstream file(logFile);
    log.assign(std::istreambuf_iterator<char>(file), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
  const std::string book_ = dir_.File("book.raw");
  const std::string working_ = dir_.File("working");
};

// A stray quote or brace, or text after the closing quote: each an easy typo; a password under
// any of its names; the server's URI holding one.
TEST_F(ServerTextImportTest, a_server_text_not_whole_is_refused_and_makes_no_file) {
  const std::string password(kPassword);
  const struct {
    std::string text;
    const char* refusal;
  } cases[] = {
      {"HOST='127.0.0.1;PWD=" + password + ";DATABASE=gis",
       "corvane-survey: The connection text's piece 1 is no whole entry"},
      {"HOST={db;PWD=" + password + ";DATABASE=gis",
       "corvane-survey: The connection text's piece 1 is no whole entry"},
      {"HOST=\"db\"x;PWD=" + password + ";DATABASE=gis",
       "corvane-survey: The connection text holds a password (PWD)"},
      // Password keys of other names, and keys in quotes of either kind.
      {"'PASSWD=" + password + "'",
       "corvane-survey: The connection text holds a password (PASSWD)"},
      {"UID=ann;PASS=" + password, "corvane-survey: The connection text holds a password (PASS)"},
      {"'HOST'=db;'PWD'=" + password, "corvane-survey: The connection text holds a password (PWD)"},
      {"'HOST=db;PWD'=" + password, "corvane-survey: The connection text holds a password (PWD)"},
      {"postgresql://ann:" + password + "@host/gis",
       "corvane-survey: The connection URI holds a password"},
      // A file's name holding "=" is named as a path.
      {"user=bob.gpkg",
       "corvane-survey: The connection text names no HOST; a file whose name holds \"=\" is named "
       "as a path, as ./name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string log;
    EXPECT_EQ(Run({"import", book_, c.text}, log), hosts::kExitUsage) << log;
    EXPECT_EQ(log.rfind(c.refusal, 0), 0u) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_empty(working_));
  }
}

// A file's name holding "=" is the file where it exists or is written as a path.
TEST_F(ServerTextImportTest, a_files_name_holding_equals_imports_into_that_file) {
  std::string log;
  const std::string names[] = {"./user=bob.gpkg", "user=bob.gpkg", dir_.File("Field;USER=me.gpkg"),
                               dir_.File("my password=x.gpkg")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Run({"import", book_, name, "--survey", "Into " + name}, log), hosts::kExitImported)
        << log;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(working_ + "/user=bob.gpkg"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File("Field;USER=me.gpkg")));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File("my password=x.gpkg")));
}

}  // namespace server_text_import
