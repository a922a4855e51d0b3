// How an import orients a setup and places its shots: the backsight azimuth, the checks of a
// backsight against the coordinates, unknown values and a point given twice.
#include "SurveyImportCommandFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gdb/Database.h"
#include "hosts/survey/SurveyCommand.h"
#include "survey/converters/testing/GeneratedBookImport.h"

namespace survey_import_command {

// A setup whose backsight point has no position is oriented by the azimuth its book gives for
// the backsight (circle reading 10 where one is given): its shots are placed where the azimuth
// and the readings put them, worked out by hand.
TEST_F(SurveyImportCommandTest, a_setup_is_oriented_by_its_backsight_azimuth) {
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
       Sdr33Book(Sdr33Line("02NM", {"S", "5000", "3000", "", "1.5"}) +
                 Sdr33Line("07TP", {"S", "B", "30", "10"}) +
                 Sdr33Line("09F1", {"S", "11", "100", "90", "70"}) +
                 Sdr33Line("09F1", {"S", "12", "50", "90", "100"})),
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
       "SS,OPB,FP2,AR30.0000,ZE90.0000,SD50.5000\n"
       "SP,PNZ,N 1010.000,E 2020.000,EL5.000\n"
       "SP,PNZ,N ,E ,EL7.000\n",
       {2000 - 25.0, 1100 - 50 * std::sqrt(3.0) / 2},
       {"  warning at line 8: The point 2 is shot twice from one setup, at lines 7 and 8, which "
        "place it 0.500 m apart in position and 0.000 m in height: the first shot places it.\n",
        "  warning at line 10: The point Z is given two heights, at lines 9 and 10, 2.000 m "
        "apart: the later one counts.\n"}},
      {"twice.sdr",
       Sdr33Book(Sdr33Line("02NM", {"S1", "1000", "2000", "0", "0"}) +
                 Sdr33Line("07TP", {"S1", "B", "0", "0"}) +
                 Sdr33Line("09F1", {"S1", "2", "50", "90", "30"}) +
                 Sdr33Line("09F1", {"S1", "2", "50.5", "90", "30"}) +
                 Sdr33Line("08KI", {"Z", "1010", "2020", "5"}) +
                 Sdr33Line("08KI", {"Z", "", "", "7"})),
       {2000 + 25.0, 1000 + 50 * std::sqrt(3.0) / 2},
       {"  warning at line 5: The point 2 is shot twice from one setup, at lines 4 and "
        "5, which place it 0.500 m apart in position and 0.000 m in height: the first shot "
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
  const std::string book = Sdr33Book(Sdr33Line("08KI", {"CP1", "1400000", "0", "10"}) +
                                     Sdr33Line("02NM", {"S1", "0", "0", "10", "1.5"}) +
                                     Sdr33Line("09F1", {"S1", "CP1", "46.6", "90", "0"}) +
                                     Sdr33Line("09F1", {"S1", "P2", "50", "90", "60"}) +
                                     Sdr33Line("02NM", {"S2", "1000", "1000", "10", "1.5"}) +
                                     Sdr33Line("09F1", {"S2", "P3", "50", "90", "60"}) +
                                     Sdr33Line("08KI", {"CP3", "5100", "3000", "10"}) +
                                     Sdr33Line("02NM", {"S3", "5000", "3000", "10", "1.5"}) +
                                     Sdr33Line("09F1", {"S3", "CP3", "100.02", "90", "0"}) +
                                     Sdr33Line("09F1", {"S3", "P4", "50", "90", "90"}));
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
  EXPECT_NE(
      run.out.find("  warning at line 4: The setup on S1 is not oriented: its backsight CP1 was "
                   "measured 46.600 away but lies 1400000.000 away by the coordinates. Its "
                   "shots are not placed.\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  warning at line 7: The setup on S2 is not oriented: it sights no "
                         "point with a "
                         "position and its book gives no backsight azimuth. Its shots are not "
                         "placed.\n"),
            std::string::npos)
      << run.out;
  // S3 sees CP3 1.5 higher than it lies (an instrument height, no target height): said, but
  // its orientation stands.
  EXPECT_EQ(run.out.find("The setup on S3 is not oriented"), std::string::npos) << run.out;
}

// Guards faults: the backsight was checked on the BK or 07 record, which has no distance, so a
// backsight measured 0.5 m longer than its coordinates allow (the tolerance is 0.301 m) still
// oriented its setup; a backsight measured by angle alone was said to be "measured 0.000 away".
// The first measurement of the backsight that has a distance is checked, whether a BK or 07
// record came before it. By hand: from A (2000, 1000) B lies 100 m due north;
// 10, read 90 degrees right of it at 10 m, lies due east at (2010, 1000).
TEST_F(SurveyImportCommandTest, a_backsight_is_checked_by_its_measurement_with_a_distance) {
  const std::string tdsStart =
      "MO,UN1,AU0\nSP,PNA,N 1000.000,E 2000.000,EL0\nSP,PNB,N 1100.000,E 2000.000,EL0\n"
      "OC,OPA,N 1000.000,E 2000.000,EL0\nBK,OPA,BPB,BS0.0000,BC0.0000\n";
  const std::string sdrStart = Sdr33Book(Sdr33Line("08KI", {"A", "1000", "2000", "0"}) +
                                         Sdr33Line("08KI", {"B", "1100", "2000", "0"}) +
                                         Sdr33Line("02NM", {"A", "1000", "2000", "0", "1.5"}) +
                                         Sdr33Line("07TP", {"A", "B", "0", "0"}));
  const std::string shot10 = "SS,OPA,FP10,AR90.0000,ZE90.0000,SD10.0000\n";
  const std::string sdrShot10 = Sdr33Line("09F1", {"A", "10", "10", "90", "90"});
  struct Case {
    const char* file;
    std::string book;
    bool agrees;
  };
  const std::vector<Case> cases = {
      {"bd.raw", tdsStart + "BD,OPA,FPB,AR0.0000,ZE90.0000,SD100.5000\n" + shot10, false},
      {"ss.raw", tdsStart + "SS,OPA,FPB,AR0.0000,ZE90.0000,SD100.5000\n" + shot10, false},
      {"f1.sdr", sdrStart + Sdr33Line("09F1", {"A", "B", "100.5", "90", "0"}) + sdrShot10, false},
      // Within the tolerance: placed as before.
      {"agrees.raw", tdsStart + "BD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0500\n" + shot10, true},
      {"agrees.sdr", sdrStart + Sdr33Line("09F1", {"A", "B", "100.05", "90", "0"}) + sdrShot10,
       true},
      // Measured by angle alone: nothing to check, and no distance of 0 said.
      {"angle.raw", tdsStart + "BD,OPA,FPB,AR0.0000,ZE90.0000\n" + shot10, true},
      {"angle.sdr", sdrStart + Sdr33Line("09F1", {"A", "B", "", "90", "0"}) + sdrShot10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    const std::string geodatabase = GeodatabaseOf(c.file);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(geodatabase);
    // The line of the measurement with the distance: the sixth in each book.
    const std::string warning =
        "  warning at line 6: The setup on A is not oriented: its backsight B was measured 100.500 "
        "away but lies 100.000 away by the coordinates. Its shots are not placed.\n";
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
  const auto tds = [](const std::string& toA) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNB,N 2000.000,E 1100.000\n"
           "BK,OPA,BPB,BS90.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0000\n"
           "SS,OPA,FPC,AR90.0000,ZE90.0000,SD50.0000\nOC,OPC,N ,E ,EL\nBK,OPC,BPA,BS,BC0\n"
           "BD,OPC,FPA,AR0,ZE90,SD" +
           toA + "\nSS,OPC,FP20,AR90,ZE90,SD10\n";
  };
  const auto sdr = [&](const std::string& toA) {
    return Sdr33Book(
        Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
        Sdr33Line("08KI", {"B", "2000", "1100", "0"}) +
        Sdr33Line("02NM", {"A", "2000", "1000", "0", "1.5"}) +
        Sdr33Line("07TP", {"A", "B", "90", "0"}) + Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
        Sdr33Line("09F1", {"A", "C", "50", "90", "90"}) +
        Sdr33Line("02NM", {"C", "", "", "", "1.5"}) + Sdr33Line("07TP", {"C", "A", "", "0"}) +
        Sdr33Line("09F1", {"C", "A", toA, "90", "0"}) +
        Sdr33Line("09F1", {"C", "20", "10", "90", "90"}));
  };
  struct Case {
    const char* file;
    std::string book;
    int disagreeing;  // the line of C's measurement of A where it disagrees; 0 where it agrees
  };
  const std::vector<Case> cases = {
      {"traverse.raw", tds("111.8034"), 9},
      {"traverse.sdr", sdr("111.8034"), 10},
      {"agrees.raw", tds("50.0000"), 0},
      {"agrees.sdr", sdr("50.0000"), 0},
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
    if (c.disagreeing > 0) {
      EXPECT_FALSE(positions["20"]) << run.out;
      EXPECT_NE(run.out.find("  warning at line " + std::to_string(c.disagreeing) +
                             ": The setup on C is not oriented: its backsight A was "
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
  const auto tds = [](const std::string& azimuth) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nBK,OPA,BPX,BS" + azimuth +
           ",BC0.0000\nBD,OPA,FPX,AR0.0000,ZE90.0000,SD30.0000\n"
           "SS,OPA,FP1,AR90.0000,ZE90.0000,SD10.0000\n";
  };
  const auto sdr = [&](const std::string& azimuth) {
    return Sdr33Book(Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
                     Sdr33Line("02NM", {"A", "2000", "1000", "0", "1.5"}) +
                     Sdr33Line("07TP", {"A", "X", azimuth, "0"}) +
                     Sdr33Line("09F1", {"A", "X", "30", "90", "0"}) +
                     Sdr33Line("09F1", {"A", "1", "10", "90", "90"}));
  };
  struct Case {
    const char* file;
    std::string book;
    bool oriented;
    int line;  // of the backsight's record
  };
  const std::vector<Case> cases = {
      {"blank.raw", tds(""), false, 3},
      {"blank.sdr", sdr(""), false, 4},
      {"given.raw", tds("0.0000"), true, 3},
      {"given.sdr", sdr("0"), true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(GeodatabaseOf(c.file));
    const std::string warning =
        "  warning at line " + std::to_string(c.line) +
        ": The setup on A is not oriented: it sights no point with a position and its book gives "
        "no backsight azimuth. Its shots are not placed.\n";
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

// Guards a fault: a setup left unplaced was never named, only its points were. T is neither
// given coordinates nor sighted; C is sighted only from A, which has no backsight and so places
// none of its shots: each setup is named with its reason, in TDS and SDR alike.
TEST_F(SurveyImportCommandTest, a_setup_left_unplaced_is_named_with_its_reason) {
  const struct Case {
    const char* file;
    std::string book;
  } cases[] = {
      {"unplaced.raw",
       "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nOC,OPA\n"
       "SS,OPA,FPC,AR90.0000,ZE90.0000,SD50.0000\nOC,OPC\nBK,OPC,BPA,BS,BC0.0000\n"
       "SS,OPC,FP20,AR90.0000,ZE90.0000,SD10.0000\nOC,OPT\n"
       "SS,OPT,FP14,AR45.0000,ZE90.0000,SD10.0000\n"},
      {"unplaced.sdr", Sdr33Book(Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
                                 Sdr33Line("02NM", {"A", "2000", "1000", "0", "1.5"}) +
                                 Sdr33Line("09F1", {"A", "C", "50", "90", "90"}) +
                                 Sdr33Line("02NM", {"C", "", "", "", "1.5"}) +
                                 Sdr33Line("07TP", {"C", "A", "", "0"}) +
                                 Sdr33Line("09F1", {"C", "20", "10", "90", "90"}) +
                                 Sdr33Line("02NM", {"T", "", "", "", "1.5"}) +
                                 Sdr33Line("09F1", {"T", "14", "10", "90", "45"}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    auto positions = MapPositions(GeodatabaseOf(c.file));
    for (const char* unplaced : {"C", "20", "T", "14"})
      EXPECT_FALSE(positions[unplaced]) << unplaced;
    for (const char* said :
         {"  warning: The setup on C is not placed: the book gives its station no coordinates, and "
          "no sight of it placed it. Its shots are not placed.\n",
          "  warning: The setup on T is not placed: the book gives its station no coordinates, and "
          "no setup sights it. Its shots are not placed.\n"})
      EXPECT_NE(run.out.find(said), std::string::npos) << said << run.out;
    EXPECT_EQ(run.out.find("The setup on A is not placed"), std::string::npos) << run.out;
  }
}

// The one warning of a book whose backsight X, given only by its azimuth, has no position.
constexpr const char* kOnlyBacksightUnplaced =
    "Warnings: 1\n  warning: A point got no map geometry. Point: X\n";

// Guards faults: a header's angle code 3 (mils) was read as degrees, and 09MC azimuths
// counter-clockwise. By hand: in mils, the backsight X lies at azimuth 1600 (east), 60 at 1600
// right of it, due south of A, level with it (zenith 1600); the 09MC azimuth 90 is due east.
TEST_F(SurveyImportCommandTest, an_sdr_book_is_read_in_its_angle_unit_and_azimuths_clockwise) {
  struct Case {
    const char* file;
    std::string book;
    std::string point;
    double easting, northing, height;
  };
  const std::string station =
      Sdr33Line("02NM", {"A", "2000", "1000", "100", "1.5"}) + Sdr33Line("03NM", {"1.5"});
  const Case cases[] = {
      {"mils.sdr",
       "00NMSDR33 V04-04.02     01-Jan-26 12:00 313111\r\n" + station +
           Sdr33Line("07TP", {"A", "X", "1600", "0"}) +
           Sdr33Line("09F1", {"A", "60", "10", "1600", "1600"}),
       "60", 1000.0, 1990.0, 100.0},
      {"azimuths.sdr",
       Sdr33Book(station + Sdr33Line("07TP", {"A", "X", "90", "0"}) +
                 Sdr33Line("09MC", {"A", "60", "10", "90", "90"})),
       "60", 1010.0, 2000.0, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandRun run = ImportAsFile(c.file, c.book);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    EXPECT_NE(run.out.find(kOnlyBacksightUnplaced), std::string::npos) << run.out;
    const auto placed = survey::converters::testing::generated::PlacedPoints(GeodatabaseOf(c.file));
    ASSERT_TRUE(placed.count(c.point) && placed.at(c.point)) << run.out;
    EXPECT_NEAR(placed.at(c.point)->easting, c.easting, 1e-3) << run.out;
    EXPECT_NEAR(placed.at(c.point)->northing, c.northing, 1e-3) << run.out;
    EXPECT_NEAR(placed.at(c.point)->height, c.height, 1e-3) << run.out;
  }
}

// Guards a fault: a face pair was said to be shot twice, its two faces 1 cm apart at 250 m, where
// the instrument's noise reaches 0.6 m. By hand: P lies 250 m due east of A.
TEST_F(SurveyImportCommandTest, a_face_pair_within_the_noise_is_silent) {
  const std::pair<const char*, std::string> books[] = {
      {"faces.raw",
       "MO,UN1,AU0\nSP,PNA,N 2000,E 1000,EL100\nOC,OPA\nLS,HI1.5,HR1.5\nBK,OPA,BPX,BS0,BC0\n"
       "FD,OPA,FPP,AR90,ZE90,SD250\nFR,OPA,FPP,AR270.0009,ZE270,SD250.002\n"},
      {"faces.sdr", Sdr33Book(Sdr33Line("02NM", {"A", "2000", "1000", "100", "1.5"}) +
                              Sdr33Line("03NM", {"1.5"}) + Sdr33Line("07TP", {"A", "X", "0", "0"}) +
                              Sdr33Line("09F1", {"A", "P", "250", "90", "90"}) +
                              Sdr33Line("09F1", {"A", "P", "250.002", "270", "270.0025"}))},
  };
  for (const auto& [file, book] : books) {
    SCOPED_TRACE(file);
    const CommandRun run = ImportAsFile(file, book);
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    EXPECT_NE(run.out.find(kOnlyBacksightUnplaced), std::string::npos) << run.out;
    auto positions = MapPositions(GeodatabaseOf(file));
    ASSERT_TRUE(positions["P"]) << run.out;
    EXPECT_NEAR(positions["P"]->first, 1250.0, 1e-3);
    EXPECT_NEAR(positions["P"]->second, 2000.0, 1e-3);
  }
}

}  // namespace survey_import_command
