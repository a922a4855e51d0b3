// The survey host's import command over the converter servers as an installer registers them:
// the converter chosen by its category and extension, the summary, a second import of the same
// book, a cancelled import and the errors that say what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "surveycore/CancelTracker.h"
#include "win/testing/ScopedTempDir.h"

namespace survey_import_command {

// A station with its backsight to a stored point, a sideshot to a new point and a record the
// reader does not know.
const std::string kBook =
    "MO,UN1,AU0\n"
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
    "SP,PN10,N 5100.000,E 3100.000\n"
    "BK,OPS,BP10,BS0.0000,BC0.0000\n"
    "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD25.000\n"
    "XX,a record of another kind\n";

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class SurveyImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
    std::ofstream(book_, std::ios::binary) << kBook;
  }

  CommandRun Run(const std::vector<std::string>& arguments, ITrackCancel* tracker = nullptr) {
    std::ostringstream out, err;
    const int status = hosts::RunSurveyCommand(arguments, {out, err, false, tracker});
    return {status, out.str(), err.str()};
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
  const std::string book_ = dir_.File("book.raw");
  const std::string geodatabase_ = dir_.File("field.gpkg");
};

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
                         "Warnings: 2\n"
                         "  warning at line 6: Record unknown. Line: 6, Type: XX\n"
                         "  warning: A point got no map geometry.\n");
  // Not a terminal: the progress is a few plain lines, one a step.
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 6) << run.err;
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

TEST_F(SurveyImportCommandTest, what_cannot_be_imported_is_said_with_what_to_do) {
  std::ofstream(dir_.File("book.xyz")) << kBook;
  // A backsight whose point field the reader does not know: the merge of its setup fails.
  std::ofstream(dir_.File("broken.raw")) << "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
                                            "BK,OPS,PN10,BS0.0000,BC0.0000\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"import", dir_.File("book.xyz"), geodatabase_},
       hosts::kExitNoConverter,
       "corvane-survey: no converter is registered for the file '" + dir_.File("book.xyz") +
           "' (registered for: .raw, .sdr); register its server with: regsvr <server library>\n"},
      {{"import", dir_.File("missing.raw"), geodatabase_},
       hosts::kExitNoFieldFile,
       "corvane-survey: cannot read the field file '" + dir_.File("missing.raw") + "'\n"},
      {{"import", book_, dir_.File("no/such/folder/field.gpkg")},
       hosts::kExitGeodatabaseNotWritable,
       "corvane-survey: cannot write the geodatabase '" + dir_.File("no/such/folder/field.gpkg") +
           "': its folder " + dir_.File("no/such/folder") + " does not exist\n"},
      {{"import", book_},
       hosts::kExitUsage,
       "corvane-survey: import takes a field file and a geodatabase\n"},
      {{"import", book_, geodatabase_, "--epsg", "utm"},
       hosts::kExitUsage,
       "corvane-survey: --epsg takes a coordinate system code, not 'utm'\n"},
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
       "'Survey_Measurements', and names that differ only in letter case are one name to it\n"},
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
  EXPECT_EQ(hosts::RunSurveyCommand({"export"}, {out, err}), hosts::kExitUsage);
}

}  // namespace survey_import_command
