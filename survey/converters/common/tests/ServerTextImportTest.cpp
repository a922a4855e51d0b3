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

// A stray quote or brace, or text after the closing quote: each an easy typo.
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

}  // namespace server_text_import
