// An import cancelled by the person, by Ctrl-C or by the death of its display leaves the
// geodatabase as it was.
#include "SurveyImportCommandFixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "com/Object.h"
#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/ServerConnection.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "gdb/testing/ServerCluster.h"
#include "hosts/survey/ImportProgress.h"
#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "surveycore/CancelTracker.h"
#include "ui/testing/VirtualDisplay.h"

namespace survey_import_command {

TEST_F(SurveyImportCommandTest, a_cancelled_import_leaves_the_geodatabase_as_it_was) {
  struct Case {
    const char* name;
    bool existing;  // the geodatabase holds an earlier import
  };
  for (const Case c : {Case{"new geodatabase", false}, Case{"earlier import", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(geodatabase_);
    if (c.existing) {
      ASSERT_EQ(Run({"import", book_, geodatabase_}).status, hosts::kExitImported);
    }
    const std::string before = c.existing ? FileBytes(geodatabase_) : "";

    // The person cancels at the first progress step.
    com::ComPtr<surveycore::CancelTracker> tracker;
    ASSERT_EQ(com::MakeObject(&tracker), S_OK);
    tracker->StopAtCall(1);
    const CommandRun run = Run({"import", book_, geodatabase_, "--survey", "other"}, tracker.Get());
    EXPECT_EQ(run.status, hosts::kExitCancelled);
    EXPECT_NE(run.err.find("the import was cancelled; the geodatabase is as it was"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::filesystem::exists(geodatabase_), c.existing);
    if (c.existing) {
      EXPECT_EQ(FileBytes(geodatabase_), before);
    }
  }
}

// The host's own tracker, with a person who presses Ctrl-C at a given call of Continue, or, with
// kAsTheProgressEnds, once the converter is done and its progress is taken away.
class InterruptingTracker : public hosts::HostTracker {
 public:
  static constexpr int kAsTheProgressEnds = -1;
  explicit InterruptingTracker(int interruptAt) : interruptAt_(interruptAt) {}
  HRESULT Continue(VARIANT_BOOL* goOn) override {
    if (++calls_ == interruptAt_) std::raise(SIGINT);
    return HostTracker::Continue(goOn);
  }
  HRESULT SetProgressor(IUnknown* progressor) override {
    if (!progressor && interruptAt_ == kAsTheProgressEnds) std::raise(SIGINT);
    return HostTracker::SetProgressor(progressor);
  }
  int Calls() const { return calls_; }

 private:
  int interruptAt_;
  int calls_ = 0;
};

// A setup with a few hundred side shots: the import asks to go on many times.
std::string BookOfShots(int shots, const std::string& head = kBook) {
  std::string book = head;
  for (int i = 0; i < shots; ++i)
    book += "SS,OPS,FP" + std::to_string(100 + i) + ",AZ" + std::to_string(i % 360) +
            ".0000,ZE90.0000,SD" + std::to_string(10 + i % 50) + ".000\n";
  return book;
}

TEST_F(SurveyImportCommandTest, ctrl_c_at_any_moment_up_to_the_commit_leaves_the_file_as_it_was) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  hosts::InstallInterruptHandler();
  std::ofstream(book_, std::ios::binary) << BookOfShots(400);
  ASSERT_EQ(Run({"import", book_, geodatabase_, "--survey", "first"}).status, hosts::kExitImported);
  const std::string stored = FileBytes(geodatabase_);

  auto runInterruptedAt = [&](int call, int* calls) {
    com::ComPtr<InterruptingTracker> tracker;
    EXPECT_EQ(com::MakeObject(&tracker, call), S_OK);
    const CommandRun run = Run({"import", book_, geodatabase_, "--survey", "later"}, tracker.Get());
    *calls = tracker->Calls();
    hosts::ClearInterrupt();
    return run;
  };
  int calls = 0;
  ASSERT_EQ(runInterruptedAt(0, &calls).status, hosts::kExitImported);
  ASSERT_GT(calls, 8);
  std::filesystem::remove(geodatabase_);
  std::ofstream(geodatabase_, std::ios::binary) << stored;

  // The first call, some while reading and merging, the converter's last, after it, and the
  // host's own last call just before the commit.
  for (int call : {1, calls / 4, calls / 2, calls * 3 / 4, calls - 1,
                   int{InterruptingTracker::kAsTheProgressEnds}, calls}) {
    SCOPED_TRACE("Ctrl-C at call " + std::to_string(call) + " of " + std::to_string(calls));
    int made = 0;
    const CommandRun run = runInterruptedAt(call, &made);
    EXPECT_EQ(run.status, hosts::kExitCancelled) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FileBytes(geodatabase_), stored);
  }
  sigaction(SIGINT, &before, nullptr);
}

// Shots enough that an import runs for seconds after its window shows.
constexpr int kShotsOfALongImport = 100000;

// Guards a fault: a kill (SIGTERM) or a closed terminal (SIGHUP) ended the program midway, which
// left the new file with a hot journal, an empty warnings file that refused the retry, and on a
// server the new schema and dataset. Each signal, sent to the program mid-import, takes the road
// of Ctrl-C: the import is undone, nothing it made stays, and the same command runs again.
TEST_F(SurveyImportCommandTest, a_kill_or_a_hangup_mid_import_is_a_cancel_and_the_retry_runs) {
  const std::string book = dir_.File("shots.raw"), warnings = dir_.File("warnings.txt");
  // No record that is warned of: only the cancel writes into the warnings file.
  std::ofstream(book, std::ios::binary)
      << BookOfShots(kShotsOfALongImport / 4, kBook.substr(0, kBook.find("XX,")));
  std::vector<std::string> targets = {dir_.File("new.gpkg")};
  std::optional<gdb::testing::ServerSchema> schema;
  if (gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest()) {
    schema.emplace(*cluster);
    targets.push_back(gdb::ServerConnectionText(schema->Connection()));
  }
  const std::string log = dir_.File("import.log");
  // Runs the import; sends `signal` once the log shows `step`. Its exit status, -1 for none.
  auto run = [&](const std::string& geodatabase, int signal, const std::string& step) {
    const pid_t import = hosts::testing::SpawnOnRegistry(
        CORVANE_SURVEY_PATH, {"import", book, geodatabase, "--warnings", warnings},
        servers_.RegistryRoot(),
        {{}, log, {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"}});
    if (import <= 0) return -1;
    int status = 0;
    bool ended = false, sent = signal == 0;
    // Not a timing: an import that runs on is ended after a long while.
    for (int wait = 0; wait < 3000 && !ended; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ended = waitpid(import, &status, WNOHANG) == import;
      if (!ended && !sent && FileBytes(log).find(step) != std::string::npos)
        sent = kill(import, signal) == 0;
    }
    if (!ended) {
      kill(import, SIGKILL);
      waitpid(import, &status, 0);
      ADD_FAILURE() << "the import still ran after 60 s";
    }
    EXPECT_TRUE(sent) << "the import ended before " << step;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (const std::string& geodatabase : targets) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(geodatabase + ", signal " + std::to_string(signal));
      EXPECT_EQ(run(geodatabase, signal, "Merging QMX Instrument Setups"), hosts::kExitCancelled)
          << FileBytes(log);
      EXPECT_NE(FileBytes(log).find(
                    "corvane-survey: the import was cancelled; the geodatabase is as it was\n"),
                std::string::npos)
          << FileBytes(log);
      EXPECT_FALSE(std::filesystem::exists(warnings)) << FileBytes(warnings);
      if (gdb::EngineOf(geodatabase).namesFile) {
        EXPECT_FALSE(std::filesystem::exists(geodatabase));
        EXPECT_FALSE(std::filesystem::exists(geodatabase + "-journal"));
      }
    }
    EXPECT_EQ(run(geodatabase, 0, ""), hosts::kExitImported) << FileBytes(log);
    std::filesystem::remove(warnings);
  }
}

// Guards a fault: an import whose display died ended through the toolkit's own exit, without
// taking back what it wrote (a new file's tables stayed), and on a server ran on for half a
// minute. The program runs with its progress window on an X server of the test's own, which is
// killed as the window shows or at a later step of the import: the import is cancelled and takes
// back what it wrote, on either engine, and ends at once.
TEST_F(SurveyImportCommandTest, an_import_whose_display_dies_is_cancelled_and_taken_back) {
  const std::string book = dir_.File("shots.raw");
  std::ofstream(book, std::ios::binary) << BookOfShots(kShotsOfALongImport);
  struct Target {
    std::string geodatabase;
    bool existing;  // the geodatabase holds an earlier import
  };
  std::vector<Target> targets = {{dir_.File("new.gpkg"), false}, {geodatabase_, true}};
  std::optional<gdb::testing::ServerSchema> schema;
  if (gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest()) {
    schema.emplace(*cluster);
    targets.push_back({gdb::ServerConnectionText(schema->Connection()), true});
  }
  for (const Target& target : targets) {
    if (target.existing) {
      ASSERT_EQ(Run({"import", book_, target.geodatabase}).status, hosts::kExitImported);
    }
    const std::string before = target.existing ? StoredContents(target.geodatabase) : "";
    // The step whose message the import's log shows when the display is killed; "" as soon as
    // the window shows.
    for (const std::string step : {"", "Merging QMX Instrument Setups"}) {
      SCOPED_TRACE(target.geodatabase + ", killed at: " + (step.empty() ? "the window" : step));
      const std::string log = dir_.File("display.log");
      pid_t import = 0;
      int status = 0;
      bool ended = false, due = false;
      // Now and then, under a full parallel run, the test's own X server takes no client at all:
      // the import then ends before it opens anything, and runs again on a new one.
      for (int attempt = 0; attempt < 3; ++attempt) {
        ui::testing::VirtualDisplay display;
        if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
        const gdb::testing::ScopedEnvironment shownOn("DISPLAY", display.Name());
        import = hosts::testing::SpawnOnRegistry(
            CORVANE_SURVEY_PATH, {"import", book, target.geodatabase}, servers_.RegistryRoot(),
            {{},
             log,
             { "WAYLAND_DISPLAY=",
               "XDG_SESSION_TYPE=",
               "QT_QPA_PLATFORM" }});
        ASSERT_GT(import, 0);
        status = 0;
        ended = due = false;
        for (int wait = 0; wait < 1200 && !due && !ended; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          ended = waitpid(import, &status, WNOHANG) == import;
          due = display.Windows().find("\"Importing shots.raw\"") != std::string::npos &&
                FileBytes(log).find(step) != std::string::npos;
        }
        display.End();
        if (!ended || FileBytes(log).find("could not connect to display") == std::string::npos)
          break;
      }
      const auto killed = std::chrono::steady_clock::now();
      // Not a timing: an import that runs on is ended after a long while.
      while (!ended && std::chrono::steady_clock::now() - killed < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = waitpid(import, &status, WNOHANG) == import;
      }
      const std::chrono::duration<double> after = std::chrono::steady_clock::now() - killed;
      RecordProperty("seconds_to_end_after_the_display_died", std::to_string(after.count()));
      if (!ended) {
        kill(import, SIGKILL);
        waitpid(import, &status, 0);
      }
      const std::string said = FileBytes(log);
      ASSERT_TRUE(due) << "the import never showed its window at that step\n" << said;
      EXPECT_TRUE(ended) << "the import runs on 20 s after its display died\n" << said;
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << said;
      EXPECT_EQ(WEXITSTATUS(status), hosts::kExitCancelled) << said;
      EXPECT_NE(
          said.find("corvane-survey: the import was cancelled; the geodatabase is as it was\n"),
          std::string::npos)
          << said;
      if (target.existing)
        EXPECT_TRUE(StoredContents(target.geodatabase) == before) << "the geodatabase changed";
      else
        EXPECT_FALSE(std::filesystem::exists(target.geodatabase));
    }
  }
}

// The rows of a query on the server, a line each, its columns apart by "|".
std::string Rows(const gdb::ServerConnection& connection, const std::string& sql) {
  gdb::Statement s = gdb::Database::Open(connection)->Prepare(sql);
  std::string rows;
  while (s.Step()) {
    for (int column = 0; column < s.ColumnCount(); ++column)
      rows += (column ? "|" : "") + s.Text(column);
    rows += "\n";
  }
  return rows;
}

// Guards a fault: a cancelled import into a server left the schema it made, and the survey
// dataset it made in a schema that was there ("…but for the new survey dataset, which stays").
// Both go; the schema's other datasets and their surveys stay as they were.
TEST_F(SurveyImportCommandTest, a_cancelled_server_import_removes_the_schema_or_dataset_it_made) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  gdb::ServerConnection fresh = schema.Connection();
  fresh.schema += "_new";
  const std::string existing = gdb::ServerConnectionText(schema.Connection());
  ASSERT_EQ(Run({"import", book_, existing, "--dataset", "Earlier"}).status, hosts::kExitImported);
  const std::string contents =
      "SELECT d.name, s.NAME FROM SDB_SurveyDatasets d LEFT JOIN "
      "SDB_Surveys s ON s.dataset = d.name ORDER BY 1, 2";
  const std::string before = Rows(schema.Connection(), contents);
  struct Case {
    const char* name;
    std::string geodatabase;
  };
  for (const Case& c : {Case{"new schema", gdb::ServerConnectionText(fresh)},
                        Case{"new dataset in an existing schema", existing}}) {
    SCOPED_TRACE(c.name);
    com::ComPtr<surveycore::CancelTracker> tracker;
    ASSERT_EQ(com::MakeObject(&tracker), S_OK);
    tracker->StopAtCall(1);
    const CommandRun run =
        Run({"import", book_, c.geodatabase, "--dataset", "Later"}, tracker.Get());
    EXPECT_EQ(run.status, hosts::kExitCancelled);
    EXPECT_TRUE(run.err.ends_with(
        "\ncorvane-survey: the import was cancelled; the geodatabase is as it was\n"))
        << run.err;
  }
  EXPECT_EQ(
      Rows(schema.Connection(),
           "SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname = '" + fresh.schema + "'"),
      "");
  EXPECT_EQ(Rows(schema.Connection(), contents), before);
  EXPECT_EQ(
      Rows(schema.Connection(),
           "SELECT relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
           "n.oid = c.relnamespace WHERE n.nspname = '" +
               schema.Connection().schema +
               "' AND c.relname ILIKE 'later%' UNION ALL SELECT proname FROM pg_catalog.pg_proc "
               "WHERE proname ILIKE 'later%' UNION ALL SELECT table_name FROM gpkg_contents "
               "WHERE table_name ILIKE 'later%' UNION ALL SELECT name FROM gdb_sequences "
               "WHERE name ILIKE 'later%'"),
      "");
  // The retry runs.
  EXPECT_EQ(Run({"import", book_, existing, "--dataset", "Later"}).status, hosts::kExitImported);
}

// A tracker whose person cancels at the first step, once another import into the same
// geodatabase is under way in a process of its own.
class CancelBesideAnotherImport : public surveycore::CancelTracker {
 public:
  explicit CancelBesideAnotherImport(std::function<bool()> startOther)
      : startOther_(std::move(startOther)) {
    StopAtCall(1);
  }
  HRESULT Continue(VARIANT_BOOL* goOn) override {
    if (!started_) started_ = startOther_();
    return CancelTracker::Continue(goOn);
  }
  bool Started() const { return started_; }

 private:
  std::function<bool()> startOther_;
  bool started_ = false;
};

// Guards a loss: a cancelled import must never take away a schema another import writes into.
// The schema stays, the words say so, and the other import saves.
TEST_F(SurveyImportCommandTest, a_cancelled_server_import_keeps_a_new_schema_another_writes_into) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  gdb::ServerConnection fresh = schema.Connection();
  fresh.schema += "_shared";
  const std::string geodatabase = gdb::ServerConnectionText(fresh);
  const std::string book = dir_.File("shots.raw"), log = dir_.File("other.log");
  std::ofstream(book, std::ios::binary) << BookOfShots(kShotsOfALongImport / 4);
  pid_t other = 0;
  com::ComPtr<CancelBesideAnotherImport> tracker;
  ASSERT_EQ(com::MakeObject(&tracker, std::function<bool()>([&] {
              other = hosts::testing::SpawnOnRegistry(
                  CORVANE_SURVEY_PATH, {"import", book, geodatabase, "--survey", "other"},
                  servers_.RegistryRoot(),
                  {{}, log, {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"}});
              // Not a timing: waits for the other import to be writing, ending after a long while.
              for (int wait = 0; other > 0 && wait < 3000; ++wait) {
                if (FileBytes(log).find("Merging QMX Instrument Setups") != std::string::npos)
                  return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
              return false;
            })),
            S_OK);
  const CommandRun run = Run({"import", book_, geodatabase}, tracker.Get());
  int status = -1;
  if (other > 0) waitpid(other, &status, 0);
  ASSERT_TRUE(tracker->Started()) << FileBytes(log);
  EXPECT_EQ(run.status, hosts::kExitCancelled);
  EXPECT_TRUE(
      run.err.ends_with("\ncorvane-survey: the import was cancelled; the new geodatabase "
                        "stays, as another import writes into it\n"))
      << run.err;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), hosts::kExitImported) << FileBytes(log);
  EXPECT_EQ(Rows(fresh, "SELECT NAME FROM SDB_Surveys ORDER BY 1"), "other\n");
  gdb::Database::Open(schema.Connection())
      ->Execute("DROP SCHEMA " + gdb::Database::QuoteIdentifier(fresh.schema) + " CASCADE");
}

}  // namespace survey_import_command
