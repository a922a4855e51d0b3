// The survey host's import command over the converter servers as an installer registers them:
// the converter chosen by its category and extension, the summary, a second import of the same
// book, a cancelled import and the errors that say what to do.
#include <gtest/gtest.h>
#include <proj.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "gdb/testing/ServerCluster.h"
#include "geometry/Codes.h"
#include "geometry/GeoPackageBinary.h"
#include "hosts/survey/ImportProgress.h"
#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"
#include "ui/testing/VirtualDisplay.h"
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
  // Writes `book` as the field file `name` and imports it into a new geodatabase of its own.
  CommandRun ImportAsFile(const std::string& name, const std::string& book) {
    std::ofstream(dir_.File(name), std::ios::binary) << book;
    return Run({"import", dir_.File(name), GeodatabaseOf(name)});
  }
  std::string GeodatabaseOf(const std::string& name) { return dir_.File(name + ".gpkg"); }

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

// An SDR33 record: its code, then fields of 16 columns.
std::string Sdr33Record(const std::string& code, const std::vector<std::string>& fields) {
  std::string line = code;
  for (const std::string& field : fields) line += field + std::string(16 - field.size(), ' ');
  return line + "\r\n";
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

  // SDR: short notes, a warning that names its line, the padding behind the last record.
  const std::string sdr = dir_.File("book.sdr");
  std::string header = "00NMSDR33 V04";
  header.resize(40, ' ');
  std::ofstream(sdr, std::ios::binary)
      << header + "11\r\n" + Sdr33Record("02NM", {"S1", "1000", "2000", "10", "1.5"}) +
             Sdr33Record("07TP", {"S1", "49", "45", "0"}) +
             Sdr33Record("09MC", {"S1", "P1", "100", "90", "30"}) +
             Sdr33Record("09F1", {"S1", "P3", "50", "90", "60"}) +
             Sdr33Record("08KI", {"P1", "1100", "2100", "11"}) + "13NMshort note\r\n13F1\r\n" +
             "\x1a\x1a\x1a";
  run = Run({"import", sdr, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Records read by type: 00NM 1 02NM 1 07TP 1 08KI 1 09F1 1 09MC 1 13F1 1 "
                         "13NM 1\n"),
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
std::string BookOfShots(int shots) {
  std::string book = kBook;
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

// "E N H" of each coordinate object stored in the survey, in the order stored; "-" for a value
// the survey does not know.
std::vector<std::string> StoredCoordinates(const std::string& geodatabase,
                                           const std::string& surveyName) {
  std::vector<std::string> found;
  com::ComPtr<ISurveyDataset> dataset =
      surveycore::OpenSurveyDataset(gdb::OpenWorkspace(geodatabase).Get(), "Survey");
  com::ComPtr<IEnumSurvey> surveys;
  com::ComPtr<ISurvey> survey;
  int32_t id = 0;
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> coordinates;
  com::ComPtr<ISurveyQueryFilter> filter;
  com::ComPtr<IEnumSurveyObject> objects;
  if (FAILED(dataset->Surveys(com::Bstr("NAME = '" + surveyName + "'"),
                              surveys.ReleaseAndGetAddressOf())) ||
      surveys->Next(survey.ReleaseAndGetAddressOf()) != S_OK || FAILED(survey->ObjectID(&id)) ||
      FAILED(dataset.As<ISurveyClassContainer>()->ClassesOfKind(
          surveycore::kCoordinateKind, classes.ReleaseAndGetAddressOf())) ||
      classes->Next(coordinates.ReleaseAndGetAddressOf()) != S_OK ||
      FAILED(com::CreateObject(surveycore::kClsidSurveyQueryFilter, &filter)) ||
      FAILED(filter->Define(com::Bstr(""), id)) ||
      FAILED(coordinates->Objects(filter.Get(), objects.ReleaseAndGetAddressOf())))
    return found;
  for (com::ComPtr<ISurveyObject> object;
       objects->Next(object.ReleaseAndGetAddressOf()) == S_OK && object;) {
    com::ComPtr<ISurveyCoordinate> coordinate = object.As<ISurveyCoordinate>();
    com::Variant e, n, h;
    coordinate->Easting(&e);
    coordinate->Northing(&n);
    coordinate->Height(&h);
    std::string text;
    for (const com::Variant* value : {&e, &n, &h}) {
      com::Variant number;
      char shown[32] = "-";
      if (!value->IsEmpty() && SUCCEEDED(VariantChangeType(&number, value, 0, VT_R8)))
        std::snprintf(shown, sizeof shown, "%.3f", number.dblVal);
      text += (text.empty() ? "" : " ") + std::string(shown);
    }
    found.push_back(text);
  }
  return found;
}

TEST_F(SurveyImportCommandTest, every_height_and_position_the_book_gives_is_stored) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  struct Case {
    const char* file;
    std::string book;
    std::vector<std::string> stored;
  };
  const std::vector<Case> cases = {
      // Station and stored points with their heights; an empty height is unknown, not 0.
      {"heights.raw",
       "MO,UN1,AU0\n"
       "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
       "SP,PN10,N 5100.000,E 3100.000,EL101.500\n"
       "SP,PN11,N 5200.000,E 3200.000,EL\n",
       {"3000.000 5000.000 100.000", "3100.000 5100.000 101.500", "3200.000 5200.000 -"}},
      // A station, and the coordinates the instrument stored for the point it just observed.
      {"heights.sdr",
       sdrHeader + "11\r\n" + Sdr33Record("02NM", {"S1", "1000", "2000", "10", "1.5"}) +
           Sdr33Record("09MC", {"S1", "P1", "100", "90", "30"}) +
           Sdr33Record("08KI", {"P1", "1100", "2100", "11"}),
       {"2000.000 1000.000 10.000", "2100.000 1100.000 11.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(dir_.File(c.file), std::ios::binary) << c.book;
    const CommandRun run = Run({"import", dir_.File(c.file), geodatabase_, "--survey", c.file});
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    EXPECT_EQ(StoredCoordinates(geodatabase_, c.file), c.stored) << run.out;
  }
}

// A point's row as the points layer shows it: its geometry's X, Y and Z, and its easting,
// northing, height and elevation fields ("-" for none).
std::map<std::string, std::string> PointRows(const std::string& geodatabase) {
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase, false);
  gdb::Statement rows =
      db->Prepare("SELECT name, geom, easting, northing, height, elevation FROM Survey_Points");
  std::map<std::string, std::string> found;
  auto number = [](std::optional<double> value) {
    if (!value || std::isnan(*value)) return std::string("-");
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", *value);
    return std::string(text);
  };
  while (rows.Step()) {
    std::string row;
    if (!rows.Blob(1).empty()) {
      com::ComPtr<IPoint> point =
          geometry::DecodeGeoPackageBinary(rows.Blob(1), geometry::kGeometryPoint, nullptr)
              .As<IPoint>();
      double x = 0, y = 0, z = NAN;
      point->QueryCoords(&x, &y);
      VARIANT_BOOL aware = VARIANT_FALSE;
      point.As<IZAware>()->ZAware(&aware);
      if (aware) point->Z(&z);
      row = number(x) + " " + number(y) + " " + number(z);
    }
    for (int column = 2; column <= 5; ++column)
      row += " " + number(rows.IsNull(column) ? std::nullopt : std::optional(rows.Double(column)));
    found[rows.Text(0)] = row;
  }
  return found;
}

// A computed point is where the book's observations put it, in three dimensions: station height
// plus instrument height, less target height, plus the slope distance's vertical part, worked out
// by hand. Its easting, northing and height are its own values; its lines are 3-D. A station
// or stored point shows its book coordinates in those fields as well.
TEST_F(SurveyImportCommandTest, computed_points_have_their_heights) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  const double deg = std::acos(-1.0) / 180.0;
  auto row = [](double x, double y, double z) {
    char text[128];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.4f %.4f %.4f", x, y, z, x, y, z, z);
    return std::string(text);
  };
  struct Case {
    const char* file;
    std::string book;
    std::map<std::string, std::string> computed;
  };
  const std::vector<Case> cases = {
      // In real grid coordinates, without a coordinate system: 11 rises, 12 is level with a
      // shorter target.
      {"heights.raw",
       "MO,UN1,AU0\n"
       "OC,OPS,N 6500000.000,E 500000.000,EL100.000\n"
       "SP,PN10,N 6500100.000,E 500000.000,EL101.000\n"
       "BK,OPS,BP10,BS0.0000,BC0.0000\n"
       "LS,HI1.500,HR1.800\n"
       "SS,OPS,FP11,AZ90.0000,ZE80.0000,SD100.000\n"
       "LS,HR1.200\n"
       "SS,OPS,FP12,AZ180.0000,ZE90.0000,SD50.000\n",
       {{"11", row(500000 + 100 * std::sin(80 * deg), 6500000,
                   100 + 1.5 - 1.8 + 100 * std::cos(80 * deg))},
        {"12", row(500000, 6500000 - 50, 100 + 1.5 - 1.2)},
        {"S", row(500000, 6500000, 100)},
        {"10", row(500000, 6500100, 101)}}},
      // SDR: the station's height and instrument height, the target height of the 03 record; the
      // back bearing turns the circle reading 70 to 90°.
      {"heights.sdr",
       sdrHeader + "11\r\n" + Sdr33Record("02NM", {"S1", "1000", "2000", "10", "1.5"}) +
           Sdr33Record("07TP", {"S1", "B", "30", "10"}) + Sdr33Record("03NM", {"1.3"}) +
           Sdr33Record("09F1", {"S1", "P1", "100", "80", "70"}),
       {{"P1",
         row(2000 + 100 * std::sin(80 * deg), 1000, 10 + 1.5 - 1.3 + 100 * std::cos(80 * deg))},
        {"S1", row(2000, 1000, 10)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    const std::string geodatabase = GeodatabaseOf(c.file);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    std::map<std::string, std::string> rows = PointRows(geodatabase);
    for (const auto& [name, expected] : c.computed) EXPECT_EQ(rows[name], expected) << name;
    // Every line drawn runs between two points with heights (a backsight without a position
    // has none).
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase, false);
    gdb::Statement lines = db->Prepare(
        "SELECT count(*), sum(substr(hex(geom), 19, 8) = 'EA030000') FROM "
        "Survey_Measurements WHERE length(geom) > 0");
    ASSERT_TRUE(lines.Step());
    EXPECT_GT(lines.Int64(0), 0);
    EXPECT_EQ(lines.Int64(1), lines.Int64(0));
  }
}

TEST_F(SurveyImportCommandTest, the_codes_and_notes_of_the_book_are_fields_of_the_point_layer) {
  // A stored point's note, sideshots whose notes give a code with and without a text, and a
  // backsight the book leaves unnamed.
  std::ofstream(book_, std::ios::binary) << "MO,UN1,AU0\n"
                                            "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
                                            "SP,PN10,N 5100.000,E 3100.000,--iron pin found\n"
                                            "BK,OPS,BP0,BS0.0000,BC0.0000\n"
                                            "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD25.000,--TREE oak\n"
                                            "SS,OPS,FP12,AZ90.0000,ZE90.0000,SD25.000,--FENCE\n";
  const CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;

  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase_, false);
  gdb::Statement rows = db->Prepare(
      "SELECT name || '|' || ifnull(code, '-') || '|' || ifnull(description, '-') FROM "
      "Survey_Points ORDER BY name");
  std::vector<std::string> points;
  while (rows.Step()) points.push_back(rows.Text(0));
  EXPECT_EQ(points, (std::vector<std::string>{"10|-|iron pin found", "11|TREE|oak", "12|FENCE|-",
                                              "S|-|-", "S_Temp_4|-|-"}));

  // The code an SDR book writes after a point record's values: a station's, an observed point's
  // and one whose coordinates it gives.
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  std::ofstream(dir_.File("codes.sdr"), std::ios::binary)
      << sdrHeader + "11\r\n" + Sdr33Record("02NM", {"S1", "1000", "2000", "10", "1.5", "CP"}) +
             Sdr33Record("09F1", {"S1", "P1", "100", "90", "30", "TREE"}) +
             Sdr33Record("08KI", {"P2", "1100", "2100", "11", "EDGE OF ROAD"});
  const std::string sdrGeodatabase = dir_.File("codes.gpkg");
  const CommandRun sdrRun = Run({"import", dir_.File("codes.sdr"), sdrGeodatabase});
  ASSERT_EQ(sdrRun.status, hosts::kExitImported) << sdrRun.err;
  std::shared_ptr<gdb::Database> sdrDb = gdb::Database::Open(sdrGeodatabase, false);
  gdb::Statement codes =
      sdrDb->Prepare("SELECT name || '|' || ifnull(code, '-') FROM Survey_Points ORDER BY name");
  points.clear();
  while (codes.Step()) points.push_back(codes.Text(0));
  EXPECT_EQ(points, (std::vector<std::string>{"P1|TREE", "P2|EDGE OF ROAD", "S1|CP"}));
}

// The map position (easting, northing) of each point of the points layer by name; none for a
// point without geometry.
std::map<std::string, std::optional<std::pair<double, double>>> MapPositions(
    const std::string& geodatabase) {
  std::map<std::string, std::optional<std::pair<double, double>>> found;
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase, false);
  gdb::Statement rows = db->Prepare("SELECT name, geom FROM Survey_Points");
  while (rows.Step()) {
    std::optional<std::pair<double, double>>& position = found[rows.Text(0)];
    if (rows.Blob(1).empty()) continue;
    double x = 0, y = 0;
    geometry::DecodeGeoPackageBinary(rows.Blob(1), geometry::kGeometryPoint, nullptr)
        .As<IPoint>()
        ->QueryCoords(&x, &y);
    position = {x, y};
  }
  return found;
}

// A book in grid coordinates, with no coordinate system of its own, keeps its distances wherever
// it lies: by default the dataset is the book's own plane grid, not a map projection that scales
// them. A projected system named with --epsg scales them by its own scale there.
TEST_F(SurveyImportCommandTest, a_local_book_keeps_its_measured_distances) {
  struct Case {
    std::vector<std::string> options;
    double northing;
    double distance;
  };
  const std::vector<Case> cases = {
      {{}, 5000.0, 115.534},
      {{"--epsg", "0"}, 5000.0, 115.534},
      // A book in real grid coordinates, six and a half thousand kilometres from the equator.
      {{}, 6500000.0, 115.534},
      // Zone 32's scale, far west of its central meridian.
      {{"--epsg", "32632"}, 5000.0, 115.8383},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::PrintToString(c.options) + " N " + std::to_string(c.northing));
    std::ofstream(book_, std::ios::binary)
        << "MO,UN1,AU0\n"
        << "OC,OPS,N " << std::to_string(c.northing) << ",E 5000.000,EL100.000\n"
        << "SP,PN10,N " << std::to_string(c.northing + 100.0) << ",E 5000.000\n"
        << "BK,OPS,BP10,BS0.0000,BC0.0000\n"
        << "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD115.534\n";
    const std::string geodatabase = dir_.File("local" + std::to_string(i) + ".gpkg");
    std::vector<std::string> arguments = {"import", book_, geodatabase};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun run = Run(arguments);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(geodatabase);
    ASSERT_TRUE(positions["S"] && positions["11"]);
    const auto [stationE, stationN] = *positions["S"];
    const auto [shotE, shotN] = *positions["11"];
    EXPECT_NEAR(stationE, 5000.0, 1e-6);
    EXPECT_NEAR(stationN, c.northing, 1e-6);
    EXPECT_NEAR(std::hypot(shotE - stationE, shotN - stationN), c.distance, 0.0005);
    if (c.options.empty() || c.options.back() == "0") {
      // Due north-east, as measured, to the tenth of a millimetre.
      EXPECT_NEAR(shotE - stationE, 115.534 * std::sqrt(0.5), 1e-4);
      EXPECT_NEAR(shotN - stationN, 115.534 * std::sqrt(0.5), 1e-4);
    }
  }
}

// The grid scale of a projected system at a point, as PROJ gives it (a conformal projection's
// scale is one in every direction).
double GridScaleAt(int32_t code, double easting, double northing) {
  PJ_CONTEXT* context = proj_context_create();
  PJ* crs = proj_create_from_database(context, "EPSG", std::to_string(code).c_str(),
                                      PJ_CATEGORY_CRS, 0, nullptr);
  PJ* eastingFirst = proj_normalize_for_visualization(context, crs);
  PJ* geodetic = proj_crs_get_geodetic_crs(context, eastingFirst);
  PJ* operation = proj_create_crs_to_crs_from_pj(context, geodetic, eastingFirst, nullptr, nullptr);
  PJ* toGrid = proj_normalize_for_visualization(context, operation);
  const PJ_COORD position = proj_trans(toGrid, PJ_INV, proj_coord(easting, northing, 0, 0));
  const PJ_FACTORS factors = proj_factors(
      eastingFirst, proj_coord(proj_torad(position.lp.lam), proj_torad(position.lp.phi), 0, 0));
  for (PJ* made : {toGrid, operation, geodetic, eastingFirst, crs}) proj_destroy(made);
  proj_context_destroy(context);
  return factors.meridional_scale;
}

// Projected systems of every kind of projection PROJ knows are taken: a shot 115.534 m at 45°
// right of a backsight due grid north lands that far, times the system's scale there, and that
// way (grid convergence turns backsight and shot alike).
TEST_F(SurveyImportCommandTest, any_projected_system_of_proj_is_taken) {
  struct Case {
    int32_t code;  // Lambert-93, a conic zone, a stereographic system
    double easting, northing;
  } cases[] = {
      {2154, 652000.0, 6862000.0}, {3947, 1854000.0, 6237000.0}, {2953, 2539000.0, 7438000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::ofstream(book_, std::ios::binary) << "MO,UN1,AU0\n"
                                           << "OC,OPS,N " << std::to_string(c.northing) << ",E "
                                           << std::to_string(c.easting) << ",EL100.000\n"
                                           << "SP,PN10,N " << std::to_string(c.northing + 100.0)
                                           << ",E " << std::to_string(c.easting) << "\n"
                                           << "BK,OPS,BP10,BS0.0000,BC0.0000\n"
                                           << "SS,OPS,FP11,AZ45.0000,ZE90.0000,SD115.534\n";
    const std::string geodatabase = dir_.File("epsg" + std::to_string(c.code) + ".gpkg");
    const CommandRun run = Run({"import", book_, geodatabase, "--epsg", std::to_string(c.code)});
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(geodatabase);
    ASSERT_TRUE(positions["11"]) << run.out;
    // Inside the system's area of use, nothing is said of it.
    EXPECT_EQ(run.out.find("area of use"), std::string::npos) << run.out;
    const double grid = 115.534 * GridScaleAt(c.code, c.easting, c.northing);
    EXPECT_NEAR(positions["11"]->first, c.easting + grid * std::sqrt(0.5), 0.001);
    EXPECT_NEAR(positions["11"]->second, c.northing + grid * std::sqrt(0.5), 0.001);
  }
}

// A book in small local coordinates imported into a real system lies far outside where that
// system serves: the summary names its points, and the import keeps what the book gives.
TEST_F(SurveyImportCommandTest, points_outside_the_systems_area_of_use_are_named) {
  const CommandRun run = Run({"import", book_, geodatabase_, "--epsg", "2154"});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Points: 3 added\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  warning: 3 points lie outside the area of use of EPSG:2154 (RGF93 v1 / "
                         "Lambert-93), longitude -9.86° to 10.38°, latitude 41.15° to 51.56°: "),
            std::string::npos)
      << run.out;
  auto positions = MapPositions(geodatabase_);
  ASSERT_TRUE(positions["S"]);
  EXPECT_EQ(positions["S"]->first, 3000.0);
  EXPECT_EQ(positions["S"]->second, 5000.0);
}

// A book in feet into a dataset in metres: its measured lengths are kept in metres as its
// coordinates are, its angles in radians, as the survey reads a measurement.
TEST_F(SurveyImportCommandTest, measured_lengths_are_kept_in_the_coordinates_unit) {
  std::ofstream(book_, std::ios::binary) << "MO,UN0,AU0\n"
                                            "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
                                            "LS,HI5.000,HR6.000\n"
                                            "SS,OPS,FP11,AZ45.3000,ZE90.0000,SD25.000\n";
  const CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase_, false);
  gdb::Statement shot =
      db->Prepare("SELECT slope_distance, rod_height, hz_angle, v_angle FROM Survey_Measurements");
  ASSERT_TRUE(shot.Step());
  EXPECT_NEAR(shot.Double(0), 25 * 0.3048, 1e-9);
  EXPECT_NEAR(shot.Double(1), 6 * 0.3048, 1e-9);
  EXPECT_NEAR(shot.Double(2), 45.5 * std::numbers::pi / 180, 1e-12);
  EXPECT_NEAR(shot.Double(3), std::numbers::pi / 2, 1e-12);
  gdb::Statement setup = db->Prepare("SELECT instrument_height FROM Survey_Setups");
  ASSERT_TRUE(setup.Step());
  EXPECT_NEAR(setup.Double(0), 5 * 0.3048, 1e-9);
  gdb::Statement station = db->Prepare("SELECT northing FROM Survey_Coordinates");
  ASSERT_TRUE(station.Step());
  EXPECT_NEAR(station.Double(0), 5000 * 0.3048, 1e-6);
}

// A setup whose backsight point has no position is oriented by the azimuth its book gives for
// the backsight (circle reading 10 where one is given): its shots are placed where the azimuth
// and the readings put them, worked out by hand.
TEST_F(SurveyImportCommandTest, a_setup_is_oriented_by_its_backsight_azimuth) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  struct Case {
    const char* file;
    std::string book;
    // By point: 11 at 100 m, 12 at 50 m.
    std::pair<double, double> shot11, shot12;
  };
  const double half = 50.0, root = 50.0 * std::sqrt(3.0);  // 100 m times sin 30° and cos 30°
  const std::vector<Case> cases = {
      // Angles right of the backsight, whose azimuth is 30°: 11 at 90°, 12 at 120°.
      {"right.raw",
       "MO,UN1,AU0\nOC,OPS,N 5000.000,E 3000.000\nBK,OPS,BPB,BS30.0000,BC10.0000\n"
       "SS,OPS,FP11,AR70.0000,ZE90.0000,SD100.000\nSS,OPS,FP12,AR100.0000,ZE90.0000,SD50.000\n",
       {3100.0, 5000.0},
       {3000.0 + root / 2, 5000.0 - half / 2}},
      // Azimuths given: 11 at 60°, 12 at 120°, whatever the circle read on the backsight.
      {"azimuths.raw",
       "MO,UN1,AU0\nOC,OPS,N 5000.000,E 3000.000\nBK,OPS,BPB,BS30.0000,BC10.0000\n"
       "SS,OPS,FP11,AZ60.0000,ZE90.0000,SD100.000\nSS,OPS,FP12,AZ120.0000,ZE90.0000,SD50.000\n",
       {3000.0 + root, 5000.0 + half},
       {3000.0 + root / 2, 5000.0 - half / 2}},
      // The SDR back bearing (azimuth 30°, circle 10) and directions: as the first book.
      {"bearing.sdr",
       sdrHeader + "11\r\n" + Sdr33Record("02NM", {"S", "5000", "3000", "", "1.5"}) +
           Sdr33Record("07TP", {"S", "B", "30", "10"}) +
           Sdr33Record("09F1", {"S", "11", "100", "90", "70"}) +
           Sdr33Record("09F1", {"S", "12", "50", "90", "100"}),
       {3100.0, 5000.0},
       {3000.0 + root / 2, 5000.0 - half / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    const std::string geodatabase = GeodatabaseOf(c.file);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(geodatabase);
    EXPECT_FALSE(positions["B"]);
    for (auto [name, expected] : {std::pair{"11", c.shot11}, std::pair{"12", c.shot12}}) {
      ASSERT_TRUE(positions[name]) << name << "\n" << run.out;
      // To a tenth of a millimetre, on the book's own grid.
      EXPECT_NEAR(positions[name]->first, expected.first, 1e-4) << name;
      EXPECT_NEAR(positions[name]->second, expected.second, 1e-4) << name;
    }
  }
}

// Guards faults: an empty northing put its point at northing 0 and oriented the setup whose
// backsight it was on that invented position; an OC without coordinates put its station at
// (0, 0); an empty distance put its target on its station; a point stored twice kept its first
// position. By hand: the backsight's azimuth 0 orients OPS, so 13 lies 25 m due east of it, at
// (3025, 5000); 20 is placed by its later record, at (200, 100.7) and height 6.
TEST_F(SurveyImportCommandTest, unknown_values_place_nothing_and_a_point_given_twice_is_said) {
  std::ofstream(book_, std::ios::binary) << "MO,UN1,AU0\n"
                                            "SP,PN12,N ,E 3300.000,EL10.0\n"
                                            "OC,OPS,N 5000.000,E 3000.000,EL100.000\n"
                                            "BK,OPS,BP12,BS0.0000,BC0.0000\n"
                                            "SS,OPS,FP11,AR45.0000,ZE90.0000,SD\n"
                                            "SS,OPS,FP13,AR90.0000,ZE90.0000,SD25.000\n"
                                            "OC,OPT\n"
                                            "SS,OPT,FP14,AR45.0000,ZE90.0000,SD10.000\n"
                                            "SP,PN20,N 100.000,E 200.000,EL5.000\n"
                                            "SP,PN20,N 100.700,E 200.000,EL6.000\n"
                                            "SP,PN20,N 100.705,E 200.000,EL6.000\n"
                                            "SS,OPT,FP15,AR50.0000,ZE90.0000,SD\n";
  const CommandRun run = Run({"import", book_, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  auto positions = MapPositions(geodatabase_);
  for (const char* unplaced : {"12", "11", "T", "14", "15"})
    EXPECT_FALSE(positions[unplaced]) << unplaced;
  ASSERT_TRUE(positions["13"]) << run.out;
  EXPECT_NEAR(positions["13"]->first, 3025.0, 1e-4);
  EXPECT_NEAR(positions["13"]->second, 5000.0, 1e-4);
  ASSERT_TRUE(positions["20"]) << run.out;
  EXPECT_NEAR(positions["20"]->first, 200.0, 1e-9);
  EXPECT_NEAR(positions["20"]->second, 100.705, 1e-9);
  // Without a position a point keeps the height its book gives (easting, northing, height and
  // elevation, no geometry).
  std::map<std::string, std::string> rows = PointRows(geodatabase_);
  EXPECT_EQ(rows["12"], " - - 10.0000 10.0000");
  EXPECT_EQ(rows["20"], "200.0000 100.7050 6.0000 200.0000 100.7050 6.0000 6.0000");
  // Counted, with their lines.
  EXPECT_NE(run.out.find("  2 warnings at lines 5, 12: The distance field is empty: the "
                         "measurement is stored without it and places no point. Type: SD\n"),
            std::string::npos)
      << run.out;
  // Said once, with both lines; the third record lies within 1 cm of the second.
  EXPECT_NE(run.out.find("  warning at line 10: The point 20 is given two coordinates, at lines 9 "
                         "and 10, 0.700 m apart in position and 1.000 m in height: the later one "
                         "places it.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("at lines 10 and 11"), std::string::npos) << run.out;
}

// Guards faults: a point shot twice was placed by its first shot without a word; a height given
// again was dropped without one; the backsight shot's note replaced the control point's own. By
// hand: B sights A due south at reading 0, so 2, read 30 degrees right at 50 m, lies at azimuth
// 210 from B; SDR: the back bearing's azimuth 0 at reading 0 puts 2 at azimuth 30 from S1.
TEST_F(SurveyImportCommandTest, a_point_given_twice_takes_its_rule_and_is_said) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  struct Case {
    const char* file;
    std::string book;
    std::pair<double, double> placed;  // 2's easting and northing
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"twice.raw",
       "MO,UN1,AU0\n"
       "SP,PNA,N 1000.000,E 2000.000,EL0,--STN\n"
       "SP,PNB,N 1100.000,E 2000.000,EL0\n"
       "OC,OPB,N 1100.000,E 2000.000,EL0\n"
       "BK,OPB,BPA,BS180.0000,BC0.0000\n"
       "BD,OPB,FPA,AR0.0000,ZE90.0000,SD100.0000,--bs checked\n"
       "SS,OPB,FP2,AR30.0000,ZE90.0000,SD50.0000\n"
       "SS,OPB,FP2,AR30.0000,ZE90.0000,SD50.0500\n"
       "SP,PNZ,N 1010.000,E 2020.000,EL5.000\n"
       "SP,PNZ,N ,E ,EL7.000\n",
       {2000 - 25.0, 1100 - 50 * std::sqrt(3.0) / 2},
       {"  warning at line 8: The point 2 is shot twice from one setup, at lines 7 and 8, which "
        "place it 0.050 m apart in position and 0.000 m in height: the first shot places it.\n",
        "  warning at line 10: The point Z is given two heights, at lines 9 and 10, 2.000 m "
        "apart: the later one counts.\n"}},
      {"twice.sdr",
       sdrHeader + "11\r\n" + Sdr33Record("02NM", {"S1", "1000", "2000", "0", "0"}) +
           Sdr33Record("07TP", {"S1", "B", "0", "0"}) +
           Sdr33Record("09F1", {"S1", "2", "50", "90", "30"}) +
           Sdr33Record("09F1", {"S1", "2", "50.05", "90", "30"}) +
           Sdr33Record("08KI", {"Z", "1010", "2020", "5"}) +
           Sdr33Record("08KI", {"Z", "", "", "7"}),
       {2000 + 25.0, 1000 + 50 * std::sqrt(3.0) / 2},
       {"  warning at line 5: The point 2 is shot twice from one setup, at lines 4 and "
        "5, which place it 0.050 m apart in position and 0.000 m in height: the first shot "
        "places it.\n",
        "  warning at line 7: The point Z is given two heights, at lines 6 and 7, "
        "2.000 m apart: the later one counts.\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(dir_.File(c.file), std::ios::binary) << c.book;
    const std::string geodatabase = dir_.File(std::string(c.file) + ".gpkg");
    const CommandRun run = Run({"import", dir_.File(c.file), geodatabase});
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    for (const std::string& said : c.said)
      EXPECT_NE(run.out.find(said), std::string::npos) << said << run.out;
    // The first shot places 2; Z keeps its position and takes the later height.
    auto positions = MapPositions(geodatabase);
    ASSERT_TRUE(positions["2"]) << run.out;
    EXPECT_NEAR(positions["2"]->first, c.placed.first, 1e-4);
    EXPECT_NEAR(positions["2"]->second, c.placed.second, 1e-4);
    EXPECT_EQ(PointRows(geodatabase)["Z"],
              "2020.0000 1010.0000 7.0000 2020.0000 1010.0000 7.0000 7.0000");
  }
  // A keeps the note its own record gives.
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(dir_.File("twice.raw.gpkg"), false);
  gdb::Statement rows = db->Prepare(
      "SELECT ifnull(code, '-') || '|' || ifnull(description, '-') FROM Survey_Points "
      "WHERE name = 'A'");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Text(0), "-|STN");
}

// Guards a fault: a station keyed as a placeholder at (0, 0) was oriented on a control point
// 1.4 million metres away that it measured at 46.6 m, and its shots were placed there; a setup
// with no backsight went unsaid. By hand: S3 sights CP3 100 m due north, measured at 100.02 m
// (within 0.1 m and 2 parts in a thousand), so P4, read 90 degrees right of it at 50 m, lies due
// east at (E 3050, N 5000).
TEST_F(SurveyImportCommandTest, a_setup_without_a_usable_backsight_is_not_oriented_and_said) {
  std::string book = "00NMSDR33 V04";
  book.resize(40, ' ');
  book += "11\r\n" + Sdr33Record("08KI", {"CP1", "1400000", "0", "10"}) +
          Sdr33Record("02NM", {"S1", "0", "0", "10", "1.5"}) +
          Sdr33Record("09F1", {"S1", "CP1", "46.6", "90", "0"}) +
          Sdr33Record("09F1", {"S1", "P2", "50", "90", "60"}) +
          Sdr33Record("02NM", {"S2", "1000", "1000", "10", "1.5"}) +
          Sdr33Record("09F1", {"S2", "P3", "50", "90", "60"}) +
          Sdr33Record("08KI", {"CP3", "5100", "3000", "10"}) +
          Sdr33Record("02NM", {"S3", "5000", "3000", "10", "1.5"}) +
          Sdr33Record("09F1", {"S3", "CP3", "100.02", "90", "0"}) +
          Sdr33Record("09F1", {"S3", "P4", "50", "90", "90"});
  const std::string path = dir_.File("backsights.sdr");
  std::ofstream(path, std::ios::binary) << book;
  const CommandRun run = Run({"import", path, geodatabase_});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  auto positions = MapPositions(geodatabase_);
  EXPECT_FALSE(positions["P2"]);
  EXPECT_FALSE(positions["P3"]);
  ASSERT_TRUE(positions["P4"]) << run.out;
  EXPECT_NEAR(positions["P4"]->first, 3050.0, 1e-3);
  EXPECT_NEAR(positions["P4"]->second, 5000.0, 1e-3);
  EXPECT_NE(run.out.find("  warning: The setup on S1 is not oriented: its backsight CP1 was "
                         "measured 46.600 away but lies 1400000.000 away by the coordinates. Its "
                         "shots are not placed.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  warning: The setup on S2 is not oriented: it sights no point with a "
                         "position and its book gives no backsight azimuth. Its shots are not "
                         "placed.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("The setup on S3"), std::string::npos) << run.out;
}

// Guards faults: the backsight was checked on the BK or 07 record, which has no distance, so a
// backsight measured 0.5 m longer than its coordinates allow (the tolerance is 0.301 m) still
// oriented its setup; a backsight measured by angle alone was said to be "measured 0.000 away".
// The first measurement of the backsight that has a distance is checked, whether a BK or 07
// record came before it. By hand: from A (2000, 1000) B lies 100 m due north;
// 10, read 90 degrees right of it at 10 m, lies due east at (2010, 1000).
TEST_F(SurveyImportCommandTest, a_backsight_is_checked_by_its_measurement_with_a_distance) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  const std::string tdsStart =
      "MO,UN1,AU0\nSP,PNA,N 1000.000,E 2000.000,EL0\nSP,PNB,N 1100.000,E 2000.000,EL0\n"
      "OC,OPA,N 1000.000,E 2000.000,EL0\nBK,OPA,BPB,BS0.0000,BC0.0000\n";
  const std::string sdrStart = sdrHeader + "11\r\n" +
                               Sdr33Record("08KI", {"A", "1000", "2000", "0"}) +
                               Sdr33Record("08KI", {"B", "1100", "2000", "0"}) +
                               Sdr33Record("02NM", {"A", "1000", "2000", "0", "1.5"}) +
                               Sdr33Record("07TP", {"A", "B", "0", "0"});
  const std::string shot10 = "SS,OPA,FP10,AR90.0000,ZE90.0000,SD10.0000\n";
  const std::string sdrShot10 = Sdr33Record("09F1", {"A", "10", "10", "90", "90"});
  struct Case {
    const char* file;
    std::string book;
    bool agrees;
  };
  const std::vector<Case> cases = {
      {"bd.raw", tdsStart + "BD,OPA,FPB,AR0.0000,ZE90.0000,SD100.5000\n" + shot10, false},
      {"ss.raw", tdsStart + "SS,OPA,FPB,AR0.0000,ZE90.0000,SD100.5000\n" + shot10, false},
      {"f1.sdr", sdrStart + Sdr33Record("09F1", {"A", "B", "100.5", "90", "0"}) + sdrShot10, false},
      // Within the tolerance: placed as before.
      {"agrees.raw", tdsStart + "BD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0500\n" + shot10, true},
      {"agrees.sdr", sdrStart + Sdr33Record("09F1", {"A", "B", "100.05", "90", "0"}) + sdrShot10,
       true},
      // Measured by angle alone: nothing to check, and no distance of 0 said.
      {"angle.raw", tdsStart + "BD,OPA,FPB,AR0.0000,ZE90.0000\n" + shot10, true},
      {"angle.sdr", sdrStart + Sdr33Record("09F1", {"A", "B", "", "90", "0"}) + sdrShot10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    const std::string geodatabase = GeodatabaseOf(c.file);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(geodatabase);
    const std::string warning =
        "  warning: The setup on A is not oriented: its backsight B was measured 100.500 away but "
        "lies 100.000 away by the coordinates. Its shots are not placed.\n";
    if (!c.agrees) {
      EXPECT_FALSE(positions["10"]) << run.out;
      EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
      continue;
    }
    ASSERT_TRUE(positions["10"]) << run.out;
    EXPECT_NEAR(positions["10"]->first, 2010.0, 1e-4);
    EXPECT_NEAR(positions["10"]->second, 1000.0, 1e-4);
    EXPECT_EQ(run.out.find("is not oriented"), std::string::npos) << run.out;
  }
}

// Guards a fault: a station the import places itself (a traverse) was never checked against its
// backsight, so C, placed 50 m due south of A by A's shot, measured A at 111.803 m and still
// placed 20 at (1010, 1950). By hand, when C measures A at 50 m: from C A lies due north, read at
// 0, so 20, read 90 degrees right of it at 10 m, lies due east of C at (1010, 1950).
TEST_F(SurveyImportCommandTest, a_traverse_station_is_checked_against_its_backsight) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  const auto tds = [](const std::string& toA) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNB,N 2000.000,E 1100.000\n"
           "BK,OPA,BPB,BS90.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0000\n"
           "SS,OPA,FPC,AR90.0000,ZE90.0000,SD50.0000\nOC,OPC,N ,E ,EL\nBK,OPC,BPA,BS,BC0\n"
           "BD,OPC,FPA,AR0,ZE90,SD" +
           toA + "\nSS,OPC,FP20,AR90,ZE90,SD10\n";
  };
  const auto sdr = [&](const std::string& toA) {
    return sdrHeader + "11\r\n" + Sdr33Record("08KI", {"A", "2000", "1000", "0"}) +
           Sdr33Record("08KI", {"B", "2000", "1100", "0"}) +
           Sdr33Record("02NM", {"A", "2000", "1000", "0", "1.5"}) +
           Sdr33Record("07TP", {"A", "B", "90", "0"}) +
           Sdr33Record("09F1", {"A", "B", "100", "90", "0"}) +
           Sdr33Record("09F1", {"A", "C", "50", "90", "90"}) +
           Sdr33Record("02NM", {"C", "", "", "", "1.5"}) +
           Sdr33Record("07TP", {"C", "A", "", "0"}) +
           Sdr33Record("09F1", {"C", "A", toA, "90", "0"}) +
           Sdr33Record("09F1", {"C", "20", "10", "90", "90"});
  };
  struct Case {
    const char* file;
    std::string book;
    bool agrees;
  };
  const std::vector<Case> cases = {
      {"traverse.raw", tds("111.8034"), false},
      {"traverse.sdr", sdr("111.8034"), false},
      {"agrees.raw", tds("50.0000"), true},
      {"agrees.sdr", sdr("50.0000"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(GeodatabaseOf(c.file));
    // C is placed by A's shot either way.
    ASSERT_TRUE(positions["C"]) << run.out;
    EXPECT_NEAR(positions["C"]->first, 1000.0, 1e-4);
    EXPECT_NEAR(positions["C"]->second, 1950.0, 1e-4);
    if (!c.agrees) {
      EXPECT_FALSE(positions["20"]) << run.out;
      EXPECT_NE(run.out.find("  warning: The setup on C is not oriented: its backsight A was "
                             "measured 111.803 away but lies 50.000 away by the coordinates. Its "
                             "shots are not placed.\n"),
                std::string::npos)
          << run.out;
      continue;
    }
    ASSERT_TRUE(positions["20"]) << run.out;
    EXPECT_NEAR(positions["20"]->first, 1010.0, 1e-4);
    EXPECT_NEAR(positions["20"]->second, 1950.0, 1e-4);
    EXPECT_EQ(run.out.find("is not oriented"), std::string::npos) << run.out;
  }
}

// Guards a fault: an empty azimuth was read as 0, so a setup whose backsight X has no position
// was oriented to north on an azimuth the book never gave, silently. Only an azimuth given, 0
// here, orients it: X then lies 30 m due north of A at (1000, 2030), and 1, read 90 degrees
// right of it at 10 m, due east at (1010, 2000).
TEST_F(SurveyImportCommandTest, a_blank_backsight_azimuth_orients_nothing) {
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  const auto tds = [](const std::string& azimuth) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nBK,OPA,BPX,BS" + azimuth +
           ",BC0.0000\nBD,OPA,FPX,AR0.0000,ZE90.0000,SD30.0000\n"
           "SS,OPA,FP1,AR90.0000,ZE90.0000,SD10.0000\n";
  };
  const auto sdr = [&](const std::string& azimuth) {
    return sdrHeader + "11\r\n" + Sdr33Record("08KI", {"A", "2000", "1000", "0"}) +
           Sdr33Record("02NM", {"A", "2000", "1000", "0", "1.5"}) +
           Sdr33Record("07TP", {"A", "X", azimuth, "0"}) +
           Sdr33Record("09F1", {"A", "X", "30", "90", "0"}) +
           Sdr33Record("09F1", {"A", "1", "10", "90", "90"});
  };
  struct Case {
    const char* file;
    std::string book;
    bool oriented;
  };
  const std::vector<Case> cases = {
      {"blank.raw", tds(""), false},
      {"blank.sdr", sdr(""), false},
      {"given.raw", tds("0.0000"), true},
      {"given.sdr", sdr("0"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(GeodatabaseOf(c.file));
    const std::string warning =
        "  warning: The setup on A is not oriented: it sights no point with a position and its "
        "book gives no backsight azimuth. Its shots are not placed.\n";
    if (!c.oriented) {
      EXPECT_FALSE(positions["X"]) << run.out;
      EXPECT_FALSE(positions["1"]) << run.out;
      EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
      continue;
    }
    for (auto [name, expected] :
         {std::pair{"X", std::pair{1000.0, 2030.0}}, std::pair{"1", std::pair{1010.0, 2000.0}}}) {
      ASSERT_TRUE(positions[name]) << name << "\n" << run.out;
      EXPECT_NEAR(positions[name]->first, expected.first, 1e-4) << name;
      EXPECT_NEAR(positions[name]->second, expected.second, 1e-4) << name;
    }
    EXPECT_EQ(run.out.find("is not oriented"), std::string::npos) << run.out;
  }
}

// A second day's book merged into the survey of the first: its station C and backsight A are
// the survey's points, so its setup is placed. By hand: from C (3050, 5000) A lies due west,
// read at 0, so D, read 90 degrees right of it at 20 m, lies due north at (3050, 5020).
TEST_F(SurveyImportCommandTest, a_book_merged_into_a_survey_takes_its_points_by_name) {
  std::ofstream(dir_.File("day1.raw"), std::ios::binary)
      << "MO,UN1,AU0\nOC,OPA,N 5000.000,E 3000.000,EL100.000\n"
         "SP,PNB,N 5100.000,E 3000.000,EL101.000\nBK,OPA,BPB,BS0.0000,BC0.0000\n"
         "SS,OPA,FPC,AR90.0000,ZE90.0000,SD50.000\n";
  std::ofstream(dir_.File("day2.raw"), std::ios::binary)
      << "MO,UN1,AU0\nOC,OPC\nBK,OPC,BPA,BC0.0000\nSS,OPC,FPD,AR90.0000,ZE90.0000,SD20.000\n";
  ASSERT_EQ(Run({"import", dir_.File("day1.raw"), geodatabase_, "--survey", "Job"}).status,
            hosts::kExitImported);
  const CommandRun run =
      Run({"import", dir_.File("day2.raw"), geodatabase_, "--survey", "Job", "--merge"});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("into the survey 'Job' of"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Points: 1 added, 2 matched by name to points the survey held\n"),
            std::string::npos)
      << run.out;
  auto positions = MapPositions(geodatabase_);
  EXPECT_EQ(positions.size(), 4u);  // A, B, C and D: none repeated
  ASSERT_TRUE(positions["D"]) << run.out;
  EXPECT_NEAR(positions["D"]->first, 3050.0, 1e-4);
  EXPECT_NEAR(positions["D"]->second, 5020.0, 1e-4);
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase_, false);
  gdb::Statement setups =
      db->Prepare("SELECT count(*) FROM Survey_Setups WHERE station = 'C' AND geom IS NOT NULL");
  ASSERT_TRUE(setups.Step());
  EXPECT_EQ(setups.Int64(0), 1);
}

// "E N H" of each point of a survey dataset's points layer by name, on either engine ("-" for a
// value none).
std::map<std::string, std::string> StoredPointValues(const std::string& geodatabase,
                                                     const std::string& dataset) {
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(gdb::OpenWorkspace(geodatabase).Get());
  gdb::Statement rows =
      db->Prepare("SELECT name, easting, northing, height FROM \"" + dataset + "_Points\"");
  std::map<std::string, std::string> found;
  while (rows.Step()) {
    std::string row;
    for (int column = 1; column <= 3; ++column) {
      char text[32] = "-";
      if (!rows.IsNull(column)) std::snprintf(text, sizeof text, "%.3f", rows.Double(column));
      row += (row.empty() ? "" : " ") + std::string(text);
    }
    found[rows.Text(0)] = row;
  }
  return found;
}

// Guards a fault: a second day's book merged into the survey moved a stored point, and gave one
// a height that was stored yet ignored (its shots used the old one), without a word. Day 2 moves
// B 0.5 m east and gives A the height 105 alone, at lines 2 and 3 of a TDS and of an SDR book:
// the book's count, as the ones given last within one book do, and each is said with both values
// and the book's line, on either engine. By hand: 5, shot level 10 m due east of A (sighting B
// at reading 90) with no instrument or target height, takes A's new height.
TEST_F(SurveyImportCommandTest, a_merge_that_moves_or_re_heights_a_stored_point_says_so) {
  std::ofstream(dir_.File("day1.raw"), std::ios::binary)
      << "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000,EL100.000\n"
         "SP,PNB,N 2000.000,E 1100.000,EL100.000\n";
  std::string sdrHeader = "00NMSDR33 V04";
  sdrHeader.resize(40, ' ');
  const struct Case {
    const char* dataset;
    const char* file;
    std::string book;
    std::map<std::string, std::string> points;
  } cases[] = {
      {"Tds",
       "day2.raw",
       "MO,UN1,AU0\nSP,PNB,N 2000.000,E 1100.500\nSP,PNA,N ,E ,EL105.000\n"
       "OC,OPA\nBK,OPA,BPB,BC90.0000\nSS,OPA,FP5,AR90.0000,ZE90.0000,SD10.000\n",
       {{"A", "1000.000 2000.000 105.000"},
        {"B", "1100.500 2000.000 -"},
        {"5", "1010.000 2000.000 105.000"}}},
      {"Sdr",
       "day2.sdr",
       sdrHeader + "11\r\n" + Sdr33Record("08KI", {"B", "2000.000", "1100.500", ""}) +
           Sdr33Record("08KI", {"A", "", "", "105.000"}),
       {{"A", "1000.000 2000.000 105.000"}, {"B", "1100.500 2000.000 -"}}},
  };
  std::vector<std::string> geodatabases = {geodatabase_};
  std::optional<gdb::testing::ServerSchema> schema;
  if (gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest()) {
    schema.emplace(*cluster);
    geodatabases.push_back(gdb::ServerConnectionText(schema->Connection()));
  }
  for (const std::string& geodatabase : geodatabases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(geodatabase + " " + c.file);
      std::ofstream(dir_.File(c.file), std::ios::binary) << c.book;
      ASSERT_EQ(Run({"import", dir_.File("day1.raw"), geodatabase, "--survey", "Job", "--dataset",
                     c.dataset})
                    .status,
                hosts::kExitImported);
      const CommandRun run = Run({"import", dir_.File(c.file), geodatabase, "--survey", "Job",
                                  "--dataset", c.dataset, "--merge"});
      ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
      EXPECT_NE(run.out.find("  warning at line 2: The point B the survey holds at N 2000.000, "
                             "E 1100.000, height 100.000 is given N 2000.000, E 1100.500, no "
                             "height by the book, 0.500 m apart in position: the book's "
                             "coordinate places it.\n"),
                std::string::npos)
          << run.out;
      EXPECT_NE(run.out.find("  warning at line 3: The point A the survey holds at height "
                             "100.000 is given height 105.000 by the book, 5.000 m apart: the "
                             "book's height counts.\n"),
                std::string::npos)
          << run.out;
      EXPECT_EQ(StoredPointValues(geodatabase, c.dataset), c.points);
    }
  }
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
       "corvane-survey: cannot read the field file '" + dir_.File("missing.raw") + "'\n"},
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

// The report of GDAL's ogrinfo on a geodatabase ("" where it is not installed).
std::string OgrInfo(const std::string& source) {
  if (!std::filesystem::exists("/usr/bin/ogrinfo")) return {};
  FILE* pipe = popen(("/usr/bin/ogrinfo -ro -so -al '" + source + "' 2>&1").c_str(), "r");
  if (!pipe) return {};
  std::string report;
  char line[512];
  while (fgets(line, sizeof line, pipe)) report += line;
  pclose(pipe);
  return report;
}

TEST_F(SurveyImportCommandTest, imports_into_a_geodatabase_on_a_server_named_by_its_connection) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  const CommandRun run = Run({"import", book_, connection});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Points: 3 added\nSetups: 1 added\nMeasurements: 2 added\n"),
            std::string::npos)
      << run.out;
  {
    // The survey reads back what the import wrote.
    com::ComPtr<ISurveyDataset> dataset =
        surveycore::OpenSurveyDataset(gdb::OpenWorkspace(connection).Get(), "Survey");
    com::ComPtr<IEnumSurveyClass> classes;
    com::ComPtr<ISurveyClass> points;
    ASSERT_EQ(dataset.As<ISurveyClassContainer>()->ClassesOfKind(surveycore::kSurveyPointKind,
                                                                 classes.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(classes->Next(points.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IEnumSurveyObject> all;
    ASSERT_EQ(points->Objects(nullptr, all.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::string> names;
    for (com::ComPtr<ISurveyObject> point; all->Next(point.ReleaseAndGetAddressOf()) == S_OK;) {
      com::Bstr name;
      point.As<ITLSurveyPoint>()->Name(&name);
      names.push_back(name.str());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"10", "11", "S"}));
  }
  {
    // Measurements an earlier version made 2-D take Z as the next import opens the dataset.
    std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(gdb::OpenWorkspace(connection).Get());
    db->Execute(
        "ALTER TABLE \"Survey_Measurements\" ALTER COLUMN geom TYPE geometry(LineString, 0) "
        "USING ST_Force2D(geom); UPDATE gpkg_geometry_columns SET z = 0 WHERE table_name = "
        "'Survey_Measurements'");
  }
  const CommandRun again = Run({"import", book_, connection});
  ASSERT_EQ(again.status, hosts::kExitImported) << again.err;
  // GIS tools list the layers: points and lines in 3-D with typed fields.
  const gdb::ServerConnection& c = schema.Connection();
  const std::string report =
      OgrInfo("PG:host=" + c.host + " port=" + std::to_string(c.port) + " dbname=" + c.database +
              " user=" + c.user + " schemas=" + c.schema);
  if (report.empty()) GTEST_SKIP() << "ogrinfo is not installed";
  const size_t layer = report.find("Layer name: Survey_Points\n");
  ASSERT_NE(layer, std::string::npos) << report;
  EXPECT_NE(report.find("Geometry: 3D Point", layer), std::string::npos) << report;
  EXPECT_NE(report.find("Feature Count: 6\n", layer), std::string::npos) << report;
  EXPECT_NE(report.find("name: String", layer), std::string::npos) << report;
  EXPECT_NE(report.find("easting: Real", layer), std::string::npos) << report;
  const size_t lines = report.find("Layer name: Survey_Measurements\n");
  ASSERT_NE(lines, std::string::npos) << report;
  EXPECT_NE(report.find("Geometry: 3D Line String", lines), std::string::npos) << report;
}

// A server's quoted names keep their letter case: a dataset meets only a table of its tables' very
// names, and is refused for the server's own reason.
TEST_F(SurveyImportCommandTest, a_server_refuses_a_dataset_for_its_own_reason) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  gdb::Database::Open(schema.Connection())
      ->Execute(
          "CREATE TABLE \"Field_Points\" (id integer); CREATE TABLE crew_points (id integer)");
  const struct Case {
    const char* dataset;
    int status;
    const char* said;
  } cases[] = {
      {"Field", hosts::kExitImportFailed, "relation \"Field_Points\" already exists\n"},
      {"Crew", hosts::kExitImported, ""},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run({"import", book_, connection, "--dataset", c.dataset});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(run.err.ends_with(c.said)) << run.err;
    if (c.status != hosts::kExitImported) {
      EXPECT_NE(run.err.find("cannot make the survey dataset '" + std::string(c.dataset) + "': "),
                std::string::npos)
          << run.err;
    }
  }
}

// The number of schemas of the test database named `name`.
std::string SchemasNamed(const gdb::ServerConnection& owner, const std::string& name) {
  gdb::ServerConnection database = owner;
  database.schema.clear();
  gdb::Statement s = gdb::Database::Open(database)->Prepare(
      "SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = ?");
  s.Bind(1, com::Variant(name));
  return s.Step() ? s.Text(0) : "";
}

// Names the server would cut to 63 bytes are refused before anything is made: a schema of the
// connection, and a survey dataset whose tables' names would pass the limit.
TEST_F(SurveyImportCommandTest, names_a_server_would_cut_are_refused_before_anything_is_made) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::ServerConnection connection = cluster->Connection();
  connection.schema = "field_" + std::to_string(getpid()) + "_" + std::string(64, 's');
  connection.schema.resize(64);
  CommandRun run = Run({"import", book_, gdb::ServerConnectionText(connection)});
  EXPECT_EQ(run.status, hosts::kExitUsage);
  EXPECT_EQ(run.err, "corvane-survey: The schema name '" + connection.schema +
                         "' is 64 bytes long, and the server keeps at most 63 bytes of a name\n");
  EXPECT_EQ(SchemasNamed(connection, connection.schema.substr(0, 63)), "0");

  connection.schema.resize(20);
  const std::string dataset(40, 'D');
  run = Run({"import", book_, gdb::ServerConnectionText(connection), "--dataset", dataset});
  EXPECT_EQ(run.status, hosts::kExitUsage);
  EXPECT_EQ(run.err, "corvane-survey: The survey dataset name '" + dataset + "' is too long: '" +
                         dataset +
                         "_Measurements_fid_update', a name made of it, is 64 bytes long, and the "
                         "server keeps at most 63 bytes of a name (a survey dataset name of at "
                         "most 39 bytes fits)\n");
  EXPECT_EQ(SchemasNamed(connection, connection.schema), "0");
  // A file keeps the name whole.
  EXPECT_EQ(Run({"import", book_, geodatabase_, "--dataset", dataset}).status,
            hosts::kExitImported);
}

// A piece of a connection text that is no entry is refused before anything is made, named by its
// place alone: it may be a value cut at a ";" it holds, or a password typed without its key.
// Messages show a connection as read, never as typed.
TEST_F(SurveyImportCommandTest, a_connection_text_piece_without_a_key_is_refused_and_never_shown) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::ServerConnection& server = cluster->Connection();
  const std::string head = "HOST=" + server.host + ";PORT=" + std::to_string(server.port) +
                           ";DATABASE=" + server.database + ";USER=" + server.user;
  const struct Case {
    std::string text;
    const char* piece;
    const char* schema;  // that a text cut at the ";" would name
  } cases[] = {
      {head + ";SCHEMA=semi;colon", "piece 6, after SCHEMA,", "semi"},
      {head + ";SCHEMA=sc'h\"q;x", "piece 6, after SCHEMA,", "sc'h\"q"},
      {head + ";secret;SCHEMA=x", "piece 5, after USER,", "x"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Run({"import", book_, c.text});
    EXPECT_EQ(run.status, hosts::kExitUsage);
    EXPECT_EQ(run.err, "corvane-survey: The connection text's " + std::string(c.piece) +
                           " is no KEY=value entry; a value that holds \";\" goes in braces, as "
                           "KEY={a;b}\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(SchemasNamed(server, c.schema), "0") << c.text;
  }

  const gdb::testing::ServerSchema schema(*cluster);
  const std::string typed = " host = " + server.host + " ; port=" + std::to_string(server.port) +
                            ";database=" + server.database + ";user=" + server.user + ";schema={" +
                            schema.Connection().schema + "};";
  const CommandRun run = Run({"import", book_, typed});
  ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find(" in " + gdb::ServerConnectionText(schema.Connection()) + ".\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(typed), std::string::npos) << run.out;
}

// A piece that is no whole, known entry is refused by its place alone, naming none of its text:
// a password holding "=" taken for an entry, or a value whose brace or quote never closes, or
// with text after the closing one. None is read in part as the schema.
TEST_F(SurveyImportCommandTest, a_connection_text_piece_no_whole_known_entry_is_named_by_place) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::ServerConnection& server = cluster->Connection();
  const std::string head = "HOST=" + server.host + ";PORT=" + std::to_string(server.port) +
                           ";DATABASE=" + server.database + ";USER=" + server.user;
  const struct Case {
    std::string text;
    const char* refusal;
    const char* schema;  // that a text read in part would name
  } cases[] = {
      {head + ";Tr0ub4dor=Tail;SCHEMA=x",
       "piece 5, after USER, is no entry of a connection: HOST, PORT, DATABASE, USER or SCHEMA",
       "x"},
      {head + ";SCHEMA={open;Tr0ub4dor",
       "piece 5, after USER, is no whole entry: a value in braces or quotes ends at its closing "
       "one, and the next \";\" follows it",
       "open;Tr0ub4dor"},
      {head + ";SCHEMA={semi}Tr0ub4dor", "piece 5, after USER, is no whole entry", "semi"},
      {head + ";SCHEMA=\"ab\"Tr0ub4dor", "piece 5, after USER, is no whole entry", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandRun run = Run({"import", book_, c.text});
    EXPECT_EQ(run.status, hosts::kExitUsage);
    EXPECT_EQ(run.err.rfind("corvane-survey: The connection text's " + std::string(c.refusal), 0),
              0u)
        << run.err;
    EXPECT_EQ(run.err.find("Tr0ub4dor"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(SchemasNamed(server, c.schema), "0");
  }
}

// A login with the rights on an existing geodatabase alone imports into it; where a right is
// missing the refusal names it, the login and the object, and shows no SQL.
TEST_F(SurveyImportCommandTest, an_editor_login_imports_with_the_rights_on_the_geodatabase_alone) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  ASSERT_EQ(Run({"import", book_, gdb::ServerConnectionText(schema.Connection())}).status,
            hosts::kExitImported);
  // As one made before the key of one survey a name, which the editor, not the tables' owner,
  // may not add.
  gdb::Database::Open(schema.Connection())->Execute("DROP INDEX sdb_surveys_name");
  gdb::testing::ServerLogin editor(*cluster, "editor");
  editor.GrantEditing(schema.Connection().schema);
  const std::string connection =
      gdb::ServerConnectionText(editor.Connection(schema.Connection().schema));
  CommandRun run = Run({"import", book_, connection, "--survey", "By the editor"});
  EXPECT_EQ(run.status, hosts::kExitImported) << run.err;
  EXPECT_NE(run.out.find("Points: 3 added\n"), std::string::npos) << run.out;

  run = Run({"import", book_, connection, "--dataset", "Other"});
  EXPECT_EQ(run.status, hosts::kExitImportFailed);
  EXPECT_NE(
      run.err.find("the login '" + editor.Name() + "' lacks the CREATE right on the schema '" +
                   schema.Connection().schema + "'"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("CREATE TABLE"), std::string::npos) << run.err;
  // Not the geodatabase's own table, which is there: the server asks CREATE TABLE IF NOT EXISTS
  // for the right before it looks.
  EXPECT_EQ(run.err.find("gdb_sequences"), std::string::npos) << run.err;
  EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err;
}

// A login that may use the schema but not read its tables is told the right it lacks: a read
// the server refused is never taken for a survey dataset that is not there, to be made.
TEST_F(SurveyImportCommandTest, a_refused_read_names_the_right_and_is_never_taken_for_missing) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string& name = schema.Connection().schema;
  ASSERT_EQ(Run({"import", book_, gdb::ServerConnectionText(schema.Connection())}).status,
            hosts::kExitImported);
  gdb::testing::ServerLogin reader(*cluster, "nor");
  gdb::Database::Open(schema.Connection())
      ->Execute("GRANT USAGE ON SCHEMA " + gdb::Database::QuoteIdentifier(name) + " TO " +
                gdb::Database::QuoteIdentifier(reader.Name()));
  const CommandRun run = Run({"import", book_, gdb::ServerConnectionText(reader.Connection(name))});
  EXPECT_EQ(run.status, hosts::kExitGeodatabaseNotWritable);
  EXPECT_NE(run.err.find("the login '" + reader.Name() + "' lacks the SELECT right on the table '"),
            std::string::npos)
      << run.err;
  for (const char* misread : {"cannot make", "aborted", "COMMIT", "does not exist"})
    EXPECT_EQ(run.err.find(misread), std::string::npos) << run.err;
  EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
}

// What a geodatabase holds, to tell whether an import changed it: a file's bytes, or the tables
// of a server's schema with their rows.
std::string StoredContents(const std::string& geodatabase) {
  if (gdb::EngineOf(geodatabase).namesFile) return FileBytes(geodatabase);
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(gdb::OpenWorkspace(geodatabase).Get());
  std::vector<std::string> tables;
  gdb::Statement names = db->Prepare(
      "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
      "ORDER BY table_name");
  while (names.Step()) tables.push_back(names.Text(0));
  std::string contents;
  for (const std::string& table : tables) {
    gdb::Statement rows = db->Prepare("SELECT count(*) FROM \"" + table + "\"");
    if (rows.Step()) contents += table + " " + std::to_string(rows.Int64(0)) + "\n";
  }
  return contents;
}

// A COMMIT the server refuses is said with the server's reason, and nothing stays.
TEST_F(SurveyImportCommandTest, a_commit_the_server_refuses_is_said_with_its_reason) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  ASSERT_EQ(Run({"import", book_, connection}).status, hosts::kExitImported);
  const std::string before = StoredContents(connection);
  // Checked only as the transaction commits.
  gdb::Database::Open(schema.Connection())
      ->Execute(
          "CREATE FUNCTION audit_closed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
          "EXCEPTION 'the survey is closed for its audit'; END $$; CREATE CONSTRAINT TRIGGER "
          "audit AFTER INSERT ON \"Survey_Points\" DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
          "EXECUTE FUNCTION audit_closed()");
  const CommandRun run = Run({"import", book_, connection});
  EXPECT_EQ(run.status, hosts::kExitImportFailed);
  EXPECT_NE(run.err.find("the geodatabase refused the import"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the survey is closed for its audit"), std::string::npos) << run.err;
  EXPECT_EQ(StoredContents(connection), before);
}

// Guards a fault: a failed position pass was taken for success, and on a server its points were
// stored without positions with exit status 0. A failure of the pass, or of the points' write
// once its rows are written, fails the import on either engine, says so, and leaves the
// geodatabase as it was.
TEST_F(SurveyImportCommandTest, a_failed_merge_step_fails_the_import_on_either_engine) {
  const struct Case {
    const char* failing;
    int nth;
    std::string said;
  } cases[] = {
      {"ProvisionalEngine.Run", 1,
       "  DataExchangeMerger, merge survey points: Failed to compute the provisional positions\n"},
      // The coordinates' write is the first, the points' the second.
      {"SurveyDataset.StoreObjects", 2,
       "  The disk is full\n"
       "  DataExchangeMerger, merge survey points: Failed to store survey object\n"},
  };
  std::vector<std::string> geodatabases = {geodatabase_};
  std::optional<gdb::testing::ServerSchema> schema;
  if (gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest()) {
    schema.emplace(*cluster);
    geodatabases.push_back(gdb::ServerConnectionText(schema->Connection()));
  }
  for (const std::string& geodatabase : geodatabases) {
    SCOPED_TRACE(geodatabase);
    ASSERT_EQ(Run({"import", book_, geodatabase}).status, hosts::kExitImported);
    const std::string before = StoredContents(geodatabase);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.failing);
      // Into a new survey beside the first: its point 11 is placed by the pass.
      com::testing::FailCall(c.failing, E_FAIL, c.nth, 1, "The disk is full");
      const CommandRun run = Run({"import", book_, geodatabase});
      com::testing::ClearFailures();
      EXPECT_EQ(run.status, hosts::kExitImportFailed) << run.out;
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_TRUE(
          run.err.ends_with("corvane-survey: the import failed; the geodatabase is as it was\n"))
          << run.err;
      EXPECT_EQ(StoredContents(geodatabase), before);
    }
  }
}

// Shots enough that an import runs for seconds after its window shows.
constexpr int kShotsOfALongImport = 100000;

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
      ui::testing::VirtualDisplay display;
      if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
      const gdb::testing::ScopedEnvironment shownOn("DISPLAY", display.Name());
      const std::string log = dir_.File("display.log");
      const pid_t import = hosts::testing::SpawnOnRegistry(
          CORVANE_SURVEY_PATH, {"import", book, target.geodatabase}, servers_.RegistryRoot(),
          {{}, log, {"WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=", "QT_QPA_PLATFORM"}});
      ASSERT_GT(import, 0);
      int status = 0;
      bool ended = false, due = false;
      for (int wait = 0; wait < 1200 && !due && !ended; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = waitpid(import, &status, WNOHANG) == import;
        due = display.Windows().find("\"Importing shots.raw\"") != std::string::npos &&
              FileBytes(log).find(step) != std::string::npos;
      }
      display.End();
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
      ASSERT_TRUE(WIFEXITED(status)) << said;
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
  EXPECT_EQ(hosts::RunSurveyCommand({"export"}, {out, err}), hosts::kExitUsage);
}

}  // namespace survey_import_command
