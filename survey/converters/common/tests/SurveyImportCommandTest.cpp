// The survey host's import command over the converter servers as an installer registers them:
// the converter chosen by its category and extension, the summary, a second import of the same
// book and the errors that say what to do.
#include "SurveyImportCommandFixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gdb/Database.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "ui/testing/VirtualDisplay.h"
#include "win/testing/ScopedTempDir.h"

namespace survey_import_command {
TEST_F(SurveyImportCommandTest, imports_a_field_book_and_sums_it_up) {
  const CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_EQ(run.out, "Imported " + book_ +
                         " (TDS raw field book) into the survey 'book' of the "
                         "survey dataset 'Survey' in " +
                         geodatabase_ +
                         ".\n"
                         "The survey 'book' is new, in a new survey dataset.\n"
                         "Records read by type: BK 1 MO 1 OC 1 SP 1 SS 1 XX 1\n"
                         "Points: 3 added\n"
                         "Setups: 1 added\n"
                         "Measurements: 2 added\n"
                         "Warnings: 1\n"
                         "  warning at line 6: Record unknown. Type: XX\n");
  // Not a terminal: the progress is a few plain lines, one a step.
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 6) << run.err;
}

TEST_F(SurveyImportCommandTest, the_summary_tells_a_repeated_warning_once_in_plain_text) {
  std::ofstream(book_, std::ios::binary) << "MO,UN1,AU0\n"
                                            "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
                                            "XX,a1\nXX,a2\nXX,a3\nXX,a4\nXX,a5\n"
                                            "--Calculated: AR0\xb0"
                                            "00'00\" 42\n"
                                            "X\xb0,a record\n";
  const CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Records read by type: -- 1 MO 1 OC 1 X? 1 XX 5\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  5 warnings at lines 3, 4, 5 and 2 more: Record unknown. Type: XX\n"),
            std::string::npos)
      << run.out;
  // The book's own characters, read in its code page, not its bytes.
  EXPECT_NE(run.out.find("  warning at line 9: Record unknown. Type: X\xC2\xB0\n"),
            std::string::npos)
      << run.out;
}

TEST_F(SurveyImportCommandTest, the_summary_says_each_line_once_in_printable_text) {
  // A byte order mark, a note line of the crew's and a note on a shot holding a comma.
  std::ofstream(book_, std::ios::binary) << "\xEF\xBB\xBFMO,UN1,AU0\r\n"
                                            "OC,OPS,N 5000.000,E 3000.000,EL100.000\r\n"
                                            "--Sunny, light wind\r\n"
                                            "SP,PN10,N 5100.000,E 3100.000\r\n"
                                            "BK,OPS,BP10,BS0.0000,BC0.0000\r\n"
                                            "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD25.000,--CK.,BS\r\n";
  CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Records read by type: -- 1 BK 1 MO 1 OC 1 SP 1 SS 1\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Warnings: 0\n"), std::string::npos) << run.out;
  // A warnings file with nothing to hold says so, not that each warning went there.
  const std::string listed = dir_.File("none.txt");
  run = Run({"import", book_, dir_.File("none.gpkg"), "--warnings", listed});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_TRUE(
      run.out.ends_with("Warnings: 0\nNo warning to write: " + listed + " is left empty.\n"))
      << run.out;

  // SDR: short notes, a warning that names its line, the padding behind the last record.
  const std::string sdr = dir_.File("book.sdr");
  std::ofstream(sdr, std::ios::binary)
      << Sdr33Book(Sdr33Line("02NM", {"S1", "1000", "2000", "10", "1.5"}) +
                   Sdr33Line("07TP", {"S1", "49", "45", "0"}) +
                   Sdr33Line("09MC", {"S1", "P1", "100", "90", "30"}) +
                   Sdr33Line("09F1", {"S1", "P3", "50", "90", "60"}) +
                   Sdr33Line("08KI", {"P1", "1100", "2100", "11"}) + "13NMshort note\r\n13F1\r\n" +
                   "13NMSunny, light wind\r\n" + "\x1a\x1a\x1a");
  run = Run({"import", sdr, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  // A note holding a comma is counted by its code, as the converter types its records.
  EXPECT_NE(run.out.find("Records read by type: 00NM 1 02NM 1 07TP 1 08KI 1 09F1 1 09MC 1 13F1 1 "
                         "13NM 2\n"),
            std::string::npos)
      << run.out;
  // P1 lies 141 m from S1 by its coordinates but was measured at 100 m: the setup is not
  // oriented, which is a warning of its own, and so is the backsight 49 left without map geometry.
  EXPECT_NE(run.out.find("Warnings: 3\n  warning at line 5: The observation is not used: the "
                         "setup's first observation is 09MC, this one 09F1.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  warning: A point got no map geometry. Point: 49\n"), std::string::npos)
      << run.out;
}

TEST_F(SurveyImportCommandTest, the_sample_books_import_without_a_warning) {
  const std::string folder = dir_.File("sample");
  CommandRun run = Run({"sample", folder});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  const std::string raw = folder + "/book.raw", sdr = folder + "/book.sdr";
  EXPECT_EQ(run.out, "written: " + raw + " " + sdr + "\n");
  const std::pair<std::string, const char*> books[] = {
      {raw, "Points: 7 added\nSetups: 2 added\nMeasurements: 7 added\nWarnings: 0\n"},
      {sdr, "Points: 4 added\nSetups: 1 added\nMeasurements: 3 added\nWarnings: 0\n"}};
  for (const auto& [book, summed] : books) {
    run = Run({"import", book, geodatabase_});
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    EXPECT_TRUE(run.out.ends_with(summed)) << run.out;
  }
  // Written once: a second time overwrites nothing.
  const std::string before = FileBytes(raw);
  std::ofstream(raw, std::ios::binary | std::ios::app) << "--kept\r\n";
  run = Run({"sample", folder});
  EXPECT_EQ(run.status, hosts::kExitImportFailed);
  EXPECT_EQ(run.err, "corvane-survey: " + raw + " exists already\n");
  EXPECT_EQ(FileBytes(raw), before + "--kept\r\n");
}

// Run as root with a display, without XDG_RUNTIME_DIR, the command's terminal showed Qt's
// "QStandardPaths: XDG_RUNTIME_DIR not set": standard error holds nothing of the kind.
TEST_F(SurveyImportCommandTest, the_sample_command_on_a_display_writes_only_what_it_wrote) {
  const std::string folder = dir_.File("shown");
  const std::string log = dir_.File("sample.log");
  int status = -1;
  // Now and then, under a full parallel run, the test's own X server takes no client at all:
  // the command then runs again on a new one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::filesystem::remove_all(folder);
    ui::testing::VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
    const gdb::testing::ScopedEnvironment shownOn("DISPLAY", display.Name());
    const pid_t sample = hosts::testing::SpawnOnRegistry(
        CORVANE_SURVEY_PATH, {"sample", folder}, servers_.RegistryRoot(),
        {{},
         log,
         {"WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=", "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM"}});
    ASSERT_GT(sample, 0);
    bool ended = false;
    // Not a timing: a command that hangs is ended after a long while.
    for (int wait = 0; wait < 1200 && !ended; ++wait) {
      ended = waitpid(sample, &status, WNOHANG) == sample;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
      kill(sample, SIGKILL);
      waitpid(sample, &status, 0);
      FAIL() << "the sample command still ran after 60 s\n" << FileBytes(log);
    }
    if (FileBytes(log).find("could not connect to display") == std::string::npos) break;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileBytes(log);
  EXPECT_EQ(FileBytes(log), "written: " + folder + "/book.raw " + folder + "/book.sdr\n");
}

TEST_F(SurveyImportCommandTest, units_taken_for_granted_are_said) {
  // The only mode record is a note: the book is read in the default units, and says so.
  std::ofstream(book_, std::ios::binary) << "--MO,UN2,AU0\n"
                                            "OC,OPS,N 5000.000,E 3000.000,EL100.000\n";
  const CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  for (const char* said :
       {"  warning: No MO record of the file names a distance unit: its distances are read in "
        "International Feet.\n",
        "  warning: No MO record of the file names an angle unit: its angles are read in gon.\n"})
    EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
}

TEST_F(SurveyImportCommandTest, a_book_written_as_rw5_is_read_by_the_tds_converter) {
  const std::string rw5 = dir_.File("book.RW5");
  std::ofstream(rw5, std::ios::binary) << kBook;
  const CommandRun run = Run({"import", rw5, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_TRUE(run.out.starts_with("Imported " + rw5 + " (TDS raw field book)")) << run.out;
}

TEST_F(SurveyImportCommandTest, a_second_import_goes_into_a_new_survey_and_repeats_no_point) {
  ASSERT_EQ(Run({"import", book_, geodatabase_, "--survey", "Day 1"}).status, hosts::kExitImported);
  const CommandRun again = Run({"import", book_, geodatabase_, "--survey", "Day 1"});
  ASSERT_EQ(again.status, hosts::kExitImported) << again.err;
  EXPECT_NE(again.out.find("into the survey 'Day 1 (2)'"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("The survey 'Day 1' already holds 3 points and was left as it is: the "
                           "file went into the new survey 'Day 1 (2)', so that no point is "
                           "repeated.\n"),
            std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("Points: 3 added\n"), std::string::npos) << again.out;
}

// Guards a fault: the summary held every warning and printed one line for each point, so that a
// book of many repeats flooded the terminal and the memory. A warning for each of 300 points is
// told once, with its count and its first lines and points, and says where the whole list goes;
// --warnings writes each, into a file made new (never over a file or through a link).
TEST_F(SurveyImportCommandTest, a_warning_for_many_points_is_told_once_and_listed_in_a_file) {
  std::string book = "MO,UN1,AU0\n";
  for (int point = 1; point <= 300; ++point)
    book += "SP,PN" + std::to_string(point) + ",N 1000.000,E 1000.000\nSP,PN" +
            std::to_string(point) + ",N 1000.000,E 1001.000\n";
  std::ofstream(book_, std::ios::binary) << book;
  CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Warnings: 300\n  300 warnings at lines 3, 5, 7 and 297 more, of 1, 2, 3 "
                         "and others; the first: The point 1 is given two coordinates"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(run.out.ends_with("\n--warnings <file> writes each warning, with its line.\n"))
      << run.out;
  EXPECT_LE(std::count(run.out.begin(), run.out.end(), '\n'), 10) << run.out;

  const std::string listed = dir_.File("warnings.txt");
  run = Run({"import", book_, dir_.File("listed.gpkg"), "--warnings", listed});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_TRUE(run.out.ends_with("Each warning is written, with its line, to " + listed + ".\n"))
      << run.out;
  std::ifstream file(listed);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 300u);
  EXPECT_TRUE(lines[0].starts_with("warning at line 3: The point 1 is given two coordinates"))
      << lines[0];
  EXPECT_TRUE(lines[299].starts_with("warning at line 601: The point 300 is given two"))
      << lines[299];

  // A file or a link there already is refused before anything is imported.
  const std::string target = dir_.File("elsewhere.txt");
  const std::string link = dir_.File("link.txt");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  for (const std::string& taken : {listed, link}) {
    SCOPED_TRACE(taken);
    run = Run({"import", book_, dir_.File("refused.gpkg"), "--warnings", taken});
    EXPECT_EQ(run.status, hosts::kExitGeodatabaseNotWritable);
    EXPECT_EQ(run.err, "corvane-survey: cannot write the warnings file '" + taken +
                           "': it exists already (a file or a link)\n");
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("refused.gpkg")));
}

// A second import into a file another import was writing read first, then failed at its first
// write at once, as an import that failed. It waits for the file before it reads, then says that
// another program holds it.
TEST_F(SurveyImportCommandTest, an_import_into_a_file_another_program_writes_says_who_holds_it) {
  ASSERT_EQ(Run({"import", book_, geodatabase_}).status, hosts::kExitImported);
  auto writer = gdb::Database::Open(geodatabase_, false);
  writer->Execute("BEGIN IMMEDIATE; CREATE TABLE held (a)");
  const CommandRun run = Run({"import", book_, geodatabase_, "--survey", "second"});
  EXPECT_EQ(run.status, hosts::kExitGeodatabaseNotWritable);
  EXPECT_TRUE(
      run.err.starts_with("corvane-survey: cannot start a transaction in '" + geodatabase_ + "': "))
      << run.err;
  EXPECT_TRUE(run.err.ends_with("database is locked: another program is writing the geodatabase\n"))
      << run.err;
  writer->Execute("ROLLBACK");
  EXPECT_EQ(Run({"import", book_, geodatabase_, "--survey", "second"}).status,
            hosts::kExitImported);
}

TEST_F(SurveyImportCommandTest, what_cannot_be_imported_is_said_with_what_to_do) {
  std::ofstream(dir_.File("book.xyz")) << kBook;
  std::ofstream(dir_.File("gnss.raw")) << "MO,UN1,AU0\n"
                                          "GPS,PN1,LA40.000000,LN-105.000000,EL1600.000\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"import", dir_.File("book.xyz"), geodatabase_},
       hosts::kExitNoConverter,
       "corvane-survey: no converter is registered for the file '" + dir_.File("book.xyz") +
           "' (registered for: .raw, .rw5, .sdr); register its server with: regsvr <server "
           "library>\n"},
      {{"import", dir_.File("missing.raw"), geodatabase_},
       hosts::kExitNoFieldFile,
       "corvane-survey: cannot read the field file '" + dir_.File("missing.raw") +
           "': No such file or directory\n"},
      {{"import", book_, dir_.File("no/such/folder/field.gpkg")},
       hosts::kExitGeodatabaseNotWritable,
       "corvane-survey: cannot write the geodatabase '" + dir_.File("no/such/folder/field.gpkg") +
           "': its folder " + dir_.File("no/such/folder") + " does not exist\n"},
      {{"import", book_},
       hosts::kExitUsage,
       "corvane-survey: import takes a field file and a geodatabase\n"},
      // A book of GNSS records only: the converter's reason is told.
      {{"import", dir_.File("gnss.raw"), geodatabase_},
       hosts::kExitImportFailed,
       "  The file holds no SP or OC record: no point has coordinates to import.\n"
       "corvane-survey: the import failed; the geodatabase is as it was\n"},
      {{"import", book_, geodatabase_, "--epsg", "utm"},
       hosts::kExitUsage,
       "corvane-survey: --epsg takes a coordinate system code, not 'utm'\n"},
      {{"import", book_, geodatabase_, "--epsg", "-1"},
       hosts::kExitUsage,
       "corvane-survey: --epsg takes a coordinate system code, not '-1'\n"},
      {{"import", book_, geodatabase_, "--epsg", "4326"},
       hosts::kExitUsage,
       "corvane-survey: --epsg 4326: EPSG:4326 (WGS 84) is not a projected coordinate system\n"},
      {{"import", book_, geodatabase_, "--epsg", "999999"},
       hosts::kExitUsage,
       "corvane-survey: --epsg 999999: PROJ knows no coordinate system EPSG:999999\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.said;
    // After the progress lines, where the import got that far.
    EXPECT_TRUE(run.err.ends_with(c.said)) << run.err;
    EXPECT_FALSE(std::filesystem::exists(geodatabase_)) << c.said;
  }
}

// Failures that used to come without their reason: an empty field book, and a survey dataset
// name that the file's own tables hold or that differs from a dataset's only in letter case.
TEST_F(SurveyImportCommandTest, a_refused_import_says_why) {
  ASSERT_EQ(Run({"import", book_, geodatabase_}).status, hosts::kExitImported);
  std::ofstream(dir_.File("empty.raw")).flush();
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"import", dir_.File("empty.raw"), geodatabase_},
       "corvane-survey: the field file '" + dir_.File("empty.raw") +
           "' is empty: there is nothing to import\n"},
      {{"import", book_, geodatabase_, "--dataset", "sqlite_master"},
       "corvane-survey: cannot make the survey dataset 'sqlite_master': names starting with "
       "\"sqlite_\" are SQLite's own\n"},
      {{"import", book_, geodatabase_, "--dataset", "SURVEY"},
       "corvane-survey: cannot make the survey dataset 'SURVEY': the geodatabase holds "
       "'Survey_Coordinates', and names that differ only in letter case are one name to it\n"},
  };
  const std::string before = FileBytes(geodatabase_);
  for (const Case& c : cases) {
    const CommandRun run = Run(c.arguments);
    EXPECT_NE(run.status, hosts::kExitImported) << c.said;
    EXPECT_TRUE(run.err.ends_with(c.said)) << run.err;
    EXPECT_EQ(FileBytes(geodatabase_), before) << c.said;
  }
}

TEST(SurveyImportCommandRegistry, without_converters_it_says_to_register_their_servers) {
  hosts::testing::ScopedServerRegistration onlyExchange(FIELDORA_PATH);
  ASSERT_TRUE(onlyExchange.Registered());
  win::testing::ScopedTempDir dir;
  std::ofstream(dir.File("book.raw")) << kBook;
  std::ostringstream out, err;
  EXPECT_EQ(
      hosts::RunSurveyCommand({"import", dir.File("book.raw"), dir.File("field.gpkg")}, {out, err}),
      hosts::kExitNoConverter);
  EXPECT_EQ(err.str(),
            "corvane-survey: no field data converter is registered; register the converter "
            "servers with: regsvr <server library>\n");
}

TEST(SurveyImportCommandHelp, help_names_the_command_and_its_options) {
  std::ostringstream out, err;
  EXPECT_EQ(hosts::RunSurveyCommand({"--help"}, {out, err}), hosts::kExitImported);
  EXPECT_NE(out.str().find("Usage: corvane-survey import <field file> <geodatabase> [options]"),
            std::string::npos);
  EXPECT_NE(out.str().find("--survey <name>"), std::string::npos);
  // A server's geodatabase, its password never on the command line.
  EXPECT_NE(out.str().find("PostgreSQL/PostGIS geodatabase"), std::string::npos);
  EXPECT_NE(out.str().find("HOST=<server>;PORT=<port>;DATABASE=<database>;USER=<user>;"),
            std::string::npos);
  EXPECT_NE(out.str().find("PGPASSWORD or the password file"), std::string::npos);
  // The server's URI, and how a file's name holding "=" is given.
  EXPECT_NE(out.str().find("\"postgresql://<user>@<server>:<port>/<database>\""),
            std::string::npos);
  EXPECT_NE(out.str().find("path: ./a=b.gpkg"), std::string::npos);
  EXPECT_EQ(hosts::RunSurveyCommand({"export"}, {out, err}), hosts::kExitUsage);
}

}  // namespace survey_import_command
