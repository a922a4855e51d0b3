// A second day's book merged into the survey of the first (--merge), on either engine.
#include "SurveyImportCommandFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"
#include "hosts/survey/SurveyCommand.h"

namespace survey_import_command {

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
       Sdr33Book(Sdr33Line("08KI", {"B", "2000.000", "1100.500", ""}) +
                 Sdr33Line("08KI", {"A", "", "", "105.000"})),
       {{"A", "1000.000 2000.000 105.000"}, {"B", "1100.500 2000.000 -"}}},
  };
  const std::vector<std::string> geodatabases = OnBothEngines();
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

// Guards a fault: only a stored coordinate record was compared, so a second day's book moved a
// point the first day's shot placed, and a traverse station its pass placed, without a word. Day
// 1 places 101 by a shot 20 m due south of A, at (1000, 1980), and the traverse station C 50 m
// due north, at (1000, 2050), whose setup places 102 10 m due west of it, at (990, 2050). Day 2
// gives 101 a coordinate 0.6 m east, C one 60 m east and 102 one within 1 cm: the first two are
// said with both positions and the book's line, on either engine, and the book's coordinates place
// them.
TEST_F(SurveyImportCommandTest, a_merge_that_moves_a_computed_point_says_so) {
  std::ofstream(dir_.File("day1.raw"), std::ios::binary)
      << "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNB,N 2000.000,E 1100.000\n"
         "BK,OPA,BPB,BS90.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0000\n"
         "SS,OPA,FP101,AR90.0000,ZE90.0000,SD20.0000\nSS,OPA,FPC,AR270.0000,ZE90.0000,SD50.0000\n"
         "OC,OPC\nBK,OPC,BPA,BS,BC0.0000\nBD,OPC,FPA,AR0.0000,ZE90.0000,SD50.0000\n"
         "SS,OPC,FP102,AR90.0000,ZE90.0000,SD10.0000\n";
  const struct Case {
    const char* dataset;
    const char* file;
    std::string book;
  } cases[] = {
      {"Tds", "day2.raw",
       "MO,UN1,AU0\nSP,PN101,N 1980.000,E 1000.600\nSP,PNC,N 2050.000,E 1060.000\n"
       "SP,PN102,N 2050.004,E 990.000\n"},
      {"Sdr", "day2.sdr",
       Sdr33Book(Sdr33Line("08KI", {"101", "1980.000", "1000.600", ""}) +
                 Sdr33Line("08KI", {"C", "2050.000", "1060.000", ""}) +
                 Sdr33Line("08KI", {"102", "2050.004", "990.000", ""}))},
  };
  const std::vector<std::string> geodatabases = OnBothEngines();
  int runs = 0;
  for (const std::string& geodatabase : geodatabases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(geodatabase + " " + c.file);
      std::ofstream(dir_.File(c.file), std::ios::binary) << c.book;
      const CommandRun day1 = Run({"import", dir_.File("day1.raw"), geodatabase, "--survey", "Job",
                                   "--dataset", c.dataset});
      ASSERT_EQ(day1.status, hosts::kExitImported) << day1.err;
      ASSERT_EQ(StoredPointValues(geodatabase, c.dataset)["C"], "1000.000 2050.000 -") << day1.out;
      // Both are told in one group, and each in the warnings file.
      const std::string listed = dir_.File("warnings" + std::to_string(++runs) + ".txt");
      const CommandRun run = Run({"import", dir_.File(c.file), geodatabase, "--survey", "Job",
                                  "--dataset", c.dataset, "--merge", "--warnings", listed});
      ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
      const std::string moved101 =
          "The point 101 the survey holds at N 1980.000, E 1000.000, no height is given "
          "N 1980.000, E 1000.600, no height by the book, 0.600 m apart in position: the book's "
          "coordinate places it.\n";
      EXPECT_NE(run.out.find("  2 warnings at lines 2, 3, of 101, C; the first: " + moved101),
                std::string::npos)
          << run.out;
      const std::string file = FileBytes(listed);
      for (const std::string& said :
           {"warning at line 2: " + moved101,
            std::string("warning at line 3: The point C the survey holds at N 2050.000, "
                        "E 1000.000, no height is given N 2050.000, E 1060.000, no height by "
                        "the book, 60.000 m apart in position: the book's coordinate places "
                        "it.\n")})
        EXPECT_NE(file.find(said), std::string::npos) << said << file;
      EXPECT_EQ(file.find("The point 102"), std::string::npos) << file;
      std::map<std::string, std::string> stored = StoredPointValues(geodatabase, c.dataset);
      EXPECT_EQ(stored["101"], "1000.600 1980.000 -");
      EXPECT_EQ(stored["C"], "1060.000 2050.000 -");
    }
  }
}

// Guards a fault: a second day's height of a point the first day's shot placed neither counted
// nor was said, as the point kept the height computed for it. Day 1 places 101 by a level shot
// from A (height 100, instrument and target at 1.5): height 100. Day 2 gives it 101.5 where it
// lies: said, and it counts, on either engine.
TEST_F(SurveyImportCommandTest, a_merge_that_changes_a_computed_height_says_so) {
  std::ofstream(dir_.File("day1.raw"), std::ios::binary)
      << "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000,EL100.000\n"
         "SP,PNB,N 2000.000,E 1100.000,EL100.000\nLS,HI1.500,HR1.500\n"
         "BK,OPA,BPB,BS90.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0000\n"
         "SS,OPA,FP101,AR90.0000,ZE90.0000,SD20.0000\n";
  std::ofstream(dir_.File("day2.raw"), std::ios::binary)
      << "MO,UN1,AU0\nSP,PN101,N 1980.000,E 1000.000,EL101.500\n";
  const std::vector<std::string> geodatabases = OnBothEngines();
  for (const std::string& geodatabase : geodatabases) {
    SCOPED_TRACE(geodatabase);
    const CommandRun day1 =
        Run({"import", dir_.File("day1.raw"), geodatabase, "--survey", "Job", "--dataset", "Z"});
    ASSERT_EQ(day1.status, hosts::kExitImported) << day1.err;
    ASSERT_EQ(StoredPointValues(geodatabase, "Z")["101"], "1000.000 1980.000 100.000") << day1.out;
    const CommandRun run = Run({"import", dir_.File("day2.raw"), geodatabase, "--survey", "Job",
                                "--dataset", "Z", "--merge"});
    ASSERT_EQ(run.status, hosts::kExitImported) << run.err;
    EXPECT_NE(run.out.find("  warning at line 2: The point 101 the survey holds at height 100.000 "
                           "is given height 101.500 by the book, 1.500 m apart: the book's "
                           "height counts.\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(StoredPointValues(geodatabase, "Z")["101"], "1000.000 1980.000 101.500");
  }
}

}  // namespace survey_import_command
