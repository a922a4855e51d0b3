// The names an import is given for its files: a geodatabase name no import could ever open (a
// link leading nowhere, a FIFO) is refused at once, and a failed run takes away the warnings file
// it made and never wrote into, so that the same command runs again.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "win/testing/FileText.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace survey_import_file_names {

namespace fs = std::filesystem;
using win::testing::FileText;

constexpr const char* kFileNamesBook =
    "MO,UN1,AU0\n"
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
    "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD25.000\n";

// A loopback port no server listens on while it lives: a connection to it is refused at once.
class RefusingPort {
 public:
  RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(socket_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

class SurveyImportFileNamesTest : public ::testing::Test {
 protected:
  struct Said {
    int status;
    std::string err;
  };

  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
    std::ofstream(book_, std::ios::binary) << kFileNamesBook;
  }

  Said Run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = hosts::RunSurveyCommand(arguments, {out, err, false, nullptr});
    return {status, err.str()};
  }

  // Runs the program itself, which must end by itself: one that waits on the name is ended
  // after a long while and the test fails.
  Said RunProgram(const std::vector<std::string>& arguments) {
    const std::string log = dir_.File("program.log");
    const pid_t pid =
        hosts::testing::SpawnOnRegistry(CORVANE_SURVEY_PATH, arguments, servers_.RegistryRoot(),
                                        {{}, log, {"DISPLAY=", "WAYLAND_DISPLAY="}});
    EXPECT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    const auto started = std::chrono::steady_clock::now();
    while (!ended && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the import still ran after 60 s";
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(log)};
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
  const std::string book_ = dir_.File("book.raw");
};

// A link leading nowhere was made and looked at again without end, at full speed; a FIFO was
// opened waiting for a writer.
TEST_F(SurveyImportFileNamesTest, a_geodatabase_name_no_import_could_open_is_refused_at_once) {
  const std::string geodatabase = dir_.File("d.gpkg");
  win::testing::ForEachNoFileKind(geodatabase, [&](const std::string& reason) {
    const Said said = RunProgram({"import", book_, geodatabase});
    EXPECT_EQ(said.status, hosts::kExitGeodatabaseNotWritable) << said.err;
    EXPECT_EQ(said.err, "corvane-survey: cannot write the geodatabase '" + geodatabase +
                            "': " + reason + "\n");
  });
}

// A field book that could not be read was said to be so without the reason.
TEST_F(SurveyImportFileNamesTest, a_field_book_name_that_is_no_file_is_refused_with_the_reason) {
  const std::string book = dir_.File("named.raw");
  win::testing::ForEachNoFileKind(book, [&](const std::string& reason) {
    const Said said = RunProgram({"import", book, dir_.File("d.gpkg")});
    EXPECT_EQ(said.status, hosts::kExitNoFieldFile) << said.err;
    EXPECT_EQ(said.err,
              "corvane-survey: cannot read the field file '" + book + "': " + reason + "\n");
    EXPECT_FALSE(fs::exists(dir_.File("d.gpkg")));
  });
}

// The warnings file was made before the geodatabase opened, and kept empty when it did not:
// the same command was then refused for the file it had left.
TEST_F(SurveyImportFileNamesTest, a_failed_run_takes_away_its_empty_warnings_file_and_runs_again) {
  const RefusingPort port;
  ASSERT_NE(port.Port(), 0);
  const std::string warnings = dir_.File("warnings.txt");
  const std::string own = dir_.File("own.gpkg");
  const struct {
    const char* what;
    std::vector<std::string> arguments;
  } cases[] = {
      {"an unreachable server",
       {"import", book_,
        "HOST=127.0.0.1;PORT=" + std::to_string(port.Port()) + ";DATABASE=gis;USER=ann;SCHEMA=s",
        "--warnings", warnings}},
      {"the geodatabase's own name", {"import", book_, own, "--warnings", own}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Said first = Run(c.arguments);
    EXPECT_EQ(first.status, hosts::kExitGeodatabaseNotWritable) << first.err;
    EXPECT_TRUE(first.err.starts_with("corvane-survey: cannot open the geodatabase '"))
        << first.err;
    EXPECT_FALSE(fs::exists(c.arguments.back()));
    const Said again = Run(c.arguments);
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.err, first.err);
    EXPECT_FALSE(fs::exists(c.arguments.back()));
  }
}

// What the import wrote into the file before it failed is the person's to read: it stays.
TEST_F(SurveyImportFileNamesTest, a_warnings_file_the_failed_import_wrote_into_stays) {
  const std::string gnss = dir_.File("gnss.raw"), warnings = dir_.File("warnings.txt");
  std::ofstream(gnss) << "MO,UN1,AU0\nGPS,PN1,LA40.000000,LN-105.000000,EL1600.000\n";
  const Said said = Run({"import", gnss, dir_.File("field.gpkg"), "--warnings", warnings});
  EXPECT_EQ(said.status, hosts::kExitImportFailed) << said.err;
  EXPECT_NE(FileText(warnings).find("no SP or OC record"), std::string::npos) << FileText(warnings);
}

}  // namespace survey_import_file_names
