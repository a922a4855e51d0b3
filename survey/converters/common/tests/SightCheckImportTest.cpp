// Every sight of a point that has a position is a check, through the import of TDS and SDR
// books: a point number reused for a topo shot, a station the book places whose backsight the
// import places, a loop that does not close (a keyed distance, a keyed angle), an azimuth
// without its backsight's, and a traverse station whose backsight gives only an azimuth. A
// sight that disagrees is said with its point and the size of the disagreement, and orients
// nothing after it; the shots land where the checked backsight puts them, or nowhere. The
// warning names the line of the sight. A blank angle is none, and is said. A sight that
// disagrees in height with its point leaves its setup's shots without heights.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hosts/survey/SurveyCommand.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/GeneratedBookImport.h"
#include "survey/converters/testing/SdrBooks.h"
#include "win/testing/ScopedTempDir.h"

namespace survey_sight_checks {

using Position = std::pair<double, double>;  // easting, northing

using survey::sdr::testing::Sdr33Book;
using survey::sdr::testing::Sdr33Line;

// From `from`, `distance` along `azimuth` degrees.
Position Along(Position from, double azimuth, double distance) {
  const double a = azimuth * std::numbers::pi / 180.0;
  return {from.first + distance * std::sin(a), from.second + distance * std::cos(a)};
}

class SightCheckImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
  }

  // Imports `book` as the field file `name` into a geodatabase of its own: the summary, and the
  // map position of each point by name (none for a point without geometry).
  std::string Import(const std::string& name, const std::string& book) {
    std::ofstream(dir_.File(name), std::ios::binary) << book;
    std::ostringstream out, err;
    const std::string geodatabase = dir_.File(name + ".gpkg");
    const int status = hosts::RunSurveyCommand({"import", dir_.File(name), geodatabase},
                                               {out, err, false, nullptr});
    EXPECT_EQ(status, hosts::kExitImported) << err.str();
    positions_.clear();
    heights_.clear();
    for (const auto& [name, placed] :
         survey::converters::testing::generated::PlacedPoints(geodatabase)) {
      positions_[name] =
          placed ? std::optional(Position{placed->easting, placed->northing}) : std::nullopt;
      if (placed) heights_[name] = placed->height;
    }
    return out.str();
  }
  void ExpectAt(const std::string& point, Position expected, const std::string& summary) {
    ASSERT_TRUE(positions_[point]) << point << " is not placed\n" << summary;
    EXPECT_NEAR(positions_[point]->first, expected.first, 1e-3) << point << "\n" << summary;
    EXPECT_NEAR(positions_[point]->second, expected.second, 1e-3) << point << "\n" << summary;
  }
  void ExpectUnplaced(const std::string& point, const std::string& summary) {
    EXPECT_FALSE(positions_[point]) << point << " is placed\n" << summary;
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
  std::map<std::string, std::optional<Position>> positions_;
  std::map<std::string, double> heights_;  // of the placed points: NaN for none
};

bool Says(const std::string& summary, const std::string& text) {
  return summary.find(text) != std::string::npos;
}

// S's backsight A lies due east, read 0; K, a control point 100 m due north, is given the number
// of a topo shot read at 45 degrees, 30 m. K orients nothing: 20 (read 90, 100 m) lies due south
// of S and 21 (read 180, 50 m) due west, where the checked backsight puts them.
TEST_F(SightCheckImportTest, a_reused_point_number_orients_nothing) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNS,N 2000.000,E 1000.000\nSP,PNA,N 2000.000,E 1100.000\n"
      "SP,PNK,N 2100.000,E 1000.000\nOC,OPS,N 2000.000,E 1000.000\nBK,OPS,BPA,BS,BC0\n"
      "BD,OPS,FPA,AR0,ZE90,SD100\nSS,OPS,FPK,AR45,ZE90,SD30\nSS,OPS,FP20,AR90,ZE90,SD100\n"
      "SS,OPS,FP21,AR180,ZE90,SD50\n";
  const std::string sdr = Sdr33Book(Sdr33Line("08KI", {"S", "2000", "1000", "0"}) +
                                    Sdr33Line("08KI", {"A", "2000", "1100", "0"}) +
                                    Sdr33Line("08KI", {"K", "2100", "1000", "0"}) +
                                    Sdr33Line("02NM", {"S", "2000", "1000", "0", "0"}) +
                                    Sdr33Line("07TP", {"S", "A", "", "0"}) +
                                    Sdr33Line("09F1", {"S", "A", "100", "90", "0"}) +
                                    Sdr33Line("09F1", {"S", "K", "30", "90", "45"}) +
                                    Sdr33Line("09F1", {"S", "20", "100", "90", "90"}) +
                                    Sdr33Line("09F1", {"S", "21", "50", "90", "180"}));
  for (const auto& [file, book] : {std::pair{"reused.raw", tds}, std::pair{"reused.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    ExpectAt("K", {1000.0, 2100.0}, summary);
    ExpectAt("20", {1000.0, 1900.0}, summary);
    ExpectAt("21", {950.0, 2000.0}, summary);
    EXPECT_TRUE(Says(summary,
                     "warning at line 8: The setup on S does not close on K: oriented by its "
                     "backsight A, its sight "
                     "misses its position by 123.055"))
        << summary;
    // In the book's angle unit and format: a TDS book's packed degrees, minutes and seconds, an
    // SDR book's decimal degrees.
    const std::string angle =
        std::string(file).ends_with(".raw") ? "135°00'00\"" : "135.0000 degrees";
    EXPECT_TRUE(Says(summary, "misclosure -70.000 m in distance, " + angle + " in angle)"))
        << summary;
  }
}

// A setup that places nothing still checks: on A, backsight B due north, K (due east) read at 95
// degrees misses by 8.7 m and L (due west, level with A) is seen 1.745 m higher.
TEST_F(SightCheckImportTest, a_setup_that_places_nothing_checks_its_sights) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000,E 1000,EL100\nSP,PNB,N 2100,E 1000,EL100\n"
      "SP,PNK,N 2000,E 1100,EL100\nSP,PNL,N 2000,E 900,EL100\nOC,OPA\nLS,HI1.5,HR1.5\n"
      "BK,OPA,BPB,BS0,BC0\nBD,OPA,FPB,AR0,ZE90,SD100\nSS,OPA,FPK,AR95,ZE90,SD100\n"
      "SS,OPA,FPL,AR270,ZE89,SD100\n";
  const std::string sdr = Sdr33Book(
      Sdr33Line("08KI", {"A", "2000", "1000", "100"}) +
      Sdr33Line("08KI", {"B", "2100", "1000", "100"}) +
      Sdr33Line("08KI", {"K", "2000", "1100", "100"}) +
      Sdr33Line("08KI", {"L", "2000", "900", "100"}) +
      Sdr33Line("02NM", {"A", "2000", "1000", "100", "1.5"}) + Sdr33Line("03NM", {"1.5"}) +
      Sdr33Line("07TP", {"A", "B", "0", "0"}) + Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
      Sdr33Line("09F1", {"A", "K", "100", "90", "95"}) +
      Sdr33Line("09F1", {"A", "L", "100", "89", "270"}));
  for (const auto& [file, book] : {std::pair{"checks.raw", tds}, std::pair{"checks.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    EXPECT_TRUE(Says(summary,
                     ": The setup on A does not close on K: oriented by its backsight B, "
                     "its sight misses its position by 8.724"))
        << summary;
    EXPECT_TRUE(Says(summary,
                     ": The setup on A does not agree in height with L: its sight gives "
                     "it the height 101.745, but it lies at 100.000"))
        << summary;
    ExpectAt("K", {1100.0, 2000.0}, summary);
    ExpectAt("L", {900.0, 2000.0}, summary);
  }
}

// B is given by the book; its backsight P is placed by A's shot at (1000, 1950), 111.803 from
// B. Measured 200 away it orients nothing and 25 is not placed; measured as it lies, 25 lies 90
// degrees right of P, 100 m from B.
TEST_F(SightCheckImportTest, a_book_station_is_checked_once_its_backsight_is_placed) {
  const auto tds = [](const std::string& toP) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNB,N 2000.000,E 1100.000\n"
           "BK,OPA,BPB,BS90.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0000\n"
           "SS,OPA,FPP,AR90,ZE90,SD50\nOC,OPB,N 2000.000,E 1100.000\nBK,OPB,BPP,BS,BC0\n"
           "BD,OPB,FPP,AR0,ZE90,SD" +
           toP + "\nSS,OPB,FP25,AR90,ZE90,SD100\n";
  };
  const auto sdr = [](const std::string& toP) {
    return Sdr33Book(
        Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
        Sdr33Line("08KI", {"B", "2000", "1100", "0"}) +
        Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) +
        Sdr33Line("07TP", {"A", "B", "90", "0"}) + Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
        Sdr33Line("09F1", {"A", "P", "50", "90", "90"}) +
        Sdr33Line("02NM", {"B", "2000", "1100", "0", "0"}) +
        Sdr33Line("07TP", {"B", "P", "", "0"}) + Sdr33Line("09F1", {"B", "P", toP, "90", "0"}) +
        Sdr33Line("09F1", {"B", "25", "100", "90", "90"}));
  };
  const double toP = std::atan2(-100.0, -50.0) * 180.0 / std::numbers::pi;
  struct Case {
    std::string file, book;
    bool agrees;
  };
  const std::vector<Case> cases = {{"keyed.raw", tds("200"), false},
                                   {"keyed.sdr", sdr("200"), false},
                                   {"agrees.raw", tds("111.8034"), true},
                                   {"agrees.sdr", sdr("111.8034"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string summary = Import(c.file, c.book);
    ExpectAt("P", {1000.0, 1950.0}, summary);
    if (c.agrees) {
      ExpectAt("25", Along({1100.0, 2000.0}, toP + 90.0, 100.0), summary);
      EXPECT_FALSE(Says(summary, "not oriented")) << summary;
      continue;
    }
    ExpectUnplaced("25", summary);
    EXPECT_TRUE(Says(summary,
                     "The setup on B is not oriented: its backsight P was measured 200.000 away "
                     "but lies 111.803 away by the coordinates. Its shots are not placed."))
        << summary;
  }
}

// A square loop of 50 m: A (book) and its backsight X due north, B due east of A, C south of B,
// D west of C, and D's sight back to A closes it. Each station is oriented on the one before,
// read 0; D also shoots 60, 20 m along its backsight's reading 180. With C to D keyed 60 for 50,
// D lies 10 m west of its place and its sight of A misses A: the misclosure is said and 60 is
// placed from D's checked backsight C, not turned onto A. A's closing setup measures D at 50,
// where D lies 50.990 away: it is not oriented and 62 is not placed. With C's angle keyed 280 for
// 270, D's sight of A is said the same way (D lies 41.325 from A, at 11.05 degrees from the
// direction the sight gives) and 60 lies along D's backsight C again.
TEST_F(SightCheckImportTest, a_loop_that_does_not_close_says_its_misclosure) {
  struct Leg {
    std::string cToD, cAngle;
  };
  const auto tds = [](const Leg& leg) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNX,N 2100.000,E 1000.000\n"
           "OC,OPA,N 2000.000,E 1000.000\nBK,OPA,BPX,BS0,BC0\nBD,OPA,FPX,AR0,ZE90,SD100\n"
           "SS,OPA,FPB,AR90,ZE90,SD50\n"
           "OC,OPB\nBK,OPB,BPA,BS,BC0\nBD,OPB,FPA,AR0,ZE90,SD50\nSS,OPB,FPC,AR270,ZE90,SD50\n"
           "OC,OPC\nBK,OPC,BPB,BS,BC0\nBD,OPC,FPB,AR0,ZE90,SD50\nSS,OPC,FPD,AR" +
           leg.cAngle + ",ZE90,SD" + leg.cToD +
           "\n"
           "OC,OPD\nBK,OPD,BPC,BS,BC0\nSS,OPD,FPA,AR270,ZE90,SD50\nSS,OPD,FP60,AR180,ZE90,SD20\n"
           "OC,OPA,N 2000.000,E 1000.000\nBK,OPA,BPD,BS,BC0\nBD,OPA,FPD,AR0,ZE90,SD50\n"
           "SS,OPA,FP62,AR90,ZE90,SD10\n";
  };
  const auto sdr = [](const Leg& leg) {
    return Sdr33Book(
        Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
        Sdr33Line("08KI", {"X", "2100", "1000", "0"}) +
        Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) +
        Sdr33Line("07TP", {"A", "X", "0", "0"}) + Sdr33Line("09F1", {"A", "X", "100", "90", "0"}) +
        Sdr33Line("09F1", {"A", "B", "50", "90", "90"}) +
        Sdr33Line("02NM", {"B", "", "", "", "0"}) + Sdr33Line("07TP", {"B", "A", "", "0"}) +
        Sdr33Line("09F1", {"B", "A", "50", "90", "0"}) +
        Sdr33Line("09F1", {"B", "C", "50", "90", "270"}) +
        Sdr33Line("02NM", {"C", "", "", "", "0"}) + Sdr33Line("07TP", {"C", "B", "", "0"}) +
        Sdr33Line("09F1", {"C", "B", "50", "90", "0"}) +
        Sdr33Line("09F1", {"C", "D", leg.cToD, "90", leg.cAngle}) +
        Sdr33Line("02NM", {"D", "", "", "", "0"}) + Sdr33Line("07TP", {"D", "C", "", "0"}) +
        Sdr33Line("09F1", {"D", "A", "50", "90", "270"}) +
        Sdr33Line("09F1", {"D", "60", "20", "90", "180"}) +
        Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) +
        Sdr33Line("07TP", {"A", "D", "", "0"}) + Sdr33Line("09F1", {"A", "D", "50", "90", "0"}) +
        Sdr33Line("09F1", {"A", "62", "10", "90", "90"}));
  };
  struct Case {
    std::string file;
    Leg leg;
    const char* misclosure;
  };
  const std::vector<Case> cases = {
      {"closes.raw", {"50", "270"}, nullptr},
      {"closes.sdr", {"50", "270"}, nullptr},
      {"distance.raw", {"60", "270"}, "misclosure -0.990 m in distance, -11°18'36\" in angle)"},
      {"distance.sdr",
       {"60", "270"},
       "misclosure -0.990 m in distance, -11.3099 degrees in angle)"},
      {"angle.raw", {"50", "280"}, "misclosure 8.675 m in distance, 11°03'12\" in angle)"},
      {"angle.sdr", {"50", "280"}, "misclosure 8.675 m in distance, 11.0532 degrees in angle)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string summary = Import(c.file, c.file.ends_with(".raw") ? tds(c.leg) : sdr(c.leg));
    // D as C's shot places it; 60 along D's backsight C, turned 180.
    const Position d = Along({1050.0, 1950.0}, std::stod(c.leg.cAngle), std::stod(c.leg.cToD));
    const double toC = std::atan2(1050.0 - d.first, 1950.0 - d.second) * 180.0 / std::numbers::pi;
    ExpectAt("D", d, summary);
    ExpectAt("60", Along(d, toC + 180.0, 20.0), summary);
    if (!c.misclosure) {
      ExpectAt("62", {990.0, 2000.0}, summary);
      EXPECT_FALSE(Says(summary, "does not close")) << summary;
      EXPECT_FALSE(Says(summary, "not oriented")) << summary;
      continue;
    }
    EXPECT_TRUE(Says(summary,
                     "warning at line 18: The setup on D does not close on A: oriented by its "
                     "backsight C, its sight misses its position by "))
        << summary;
    EXPECT_TRUE(Says(summary, c.misclosure)) << summary;
    if (c.leg.cToD == "60") {
      ExpectUnplaced("62", summary);
      EXPECT_TRUE(Says(summary,
                       "The setup on A is not oriented: its backsight D was measured 50.000 away "
                       "but lies 50.990 away by the coordinates."))
          << summary;
    }
  }
}

// A reads azimuths, and its backsight gives none (a blank BS, a blank 07 azimuth). The book
// places X, due east of A: the azimuth to it stands for the blank one, and 60 lies where the
// azimuth 90 given for a backsight Y without a position puts it (at azimuth 45 in TDS). Y
// without an azimuth: no azimuth is turned into a direction on a guess, and 60 is not placed.
TEST_F(SightCheckImportTest, an_azimuth_takes_its_backsight_azimuth_or_places_nothing) {
  const auto tds = [](const std::string& backsight, const std::string& azimuth) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNX,N 2000.000,E 1100.000\n"
           "OC,OPA,N 2000.000,E 1000.000\nBK,OPA,BP" +
           backsight + ",BS" + azimuth + ",BC0\nSS,OPA,FP60,AZ45,ZE90,SD10\n";
  };
  const auto sdr = [](const std::string& backsight, const std::string& azimuth) {
    return Sdr33Book(Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
                     Sdr33Line("08KI", {"X", "2000", "1100", "0"}) +
                     Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) +
                     Sdr33Line("07TP", {"A", backsight, azimuth, "0"}) +
                     Sdr33Line("09MC", {"A", "60", "10", "90", "45"}));
  };
  for (const auto& [format, book] : {std::pair{std::string("raw"), std::function(tds)},
                                     std::pair{std::string("sdr"), std::function(sdr)}}) {
    SCOPED_TRACE(format);
    std::string summary = Import("given." + format, book("Y", "90"));
    ASSERT_TRUE(positions_["60"]) << summary;
    const Position given = *positions_["60"];
    if (format == "raw") ExpectAt("60", Along({1000.0, 2000.0}, 45.0, 10.0), summary);
    summary = Import("placed." + format, book("X", ""));
    ExpectAt("60", given, summary);
    EXPECT_FALSE(Says(summary, "reads azimuths")) << summary;
    summary = Import("unknown." + format, book("Y", ""));
    ExpectUnplaced("60", summary);
    EXPECT_TRUE(Says(summary, "The setup on A reads azimuths, but its backsight gives none ("))
        << summary;
    EXPECT_TRUE(Says(summary, "): they orient nothing and its shots are not placed.")) << summary;
  }
}

// C is placed by A's shot at (1000, 1950); its backsight X has no position, only the azimuth 45
// the book gives: C is oriented by it as a station the book places is, and 20, read 0 at 10 m,
// lies at azimuth 45 from C.
TEST_F(SightCheckImportTest, a_traverse_station_is_oriented_by_its_backsight_azimuth) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000\nSP,PNB,N 2000.000,E 1100.000\n"
      "BK,OPA,BPB,BS90.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.0000\n"
      "SS,OPA,FPC,AR90,ZE90,SD50\nOC,OPC\nBK,OPC,BPX,BS45,BC0\nSS,OPC,FP20,AR0,ZE90,SD10\n";
  const std::string sdr = Sdr33Book(
      Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
      Sdr33Line("08KI", {"B", "2000", "1100", "0"}) +
      Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) +
      Sdr33Line("07TP", {"A", "B", "90", "0"}) + Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
      Sdr33Line("09F1", {"A", "C", "50", "90", "90"}) + Sdr33Line("02NM", {"C", "", "", "", "0"}) +
      Sdr33Line("07TP", {"C", "X", "45", "0"}) + Sdr33Line("09F1", {"C", "20", "10", "90", "0"}));
  for (const auto& [file, book] : {std::pair{"azimuth.raw", tds}, std::pair{"azimuth.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    ExpectAt("C", {1000.0, 1950.0}, summary);
    ExpectAt("20", Along({1000.0, 1950.0}, 45.0, 10.0), summary);
    ExpectUnplaced("X", summary);
  }
}

// A blank angle is unknown, not 0: A's shot of 10 with a blank horizontal angle (TDS "AR,", SDR
// blank in 09F1) would lie along the backsight B; it is not placed. With a blank zenith it would
// lie straight above A: it is taken as level, as any sight without a zenith, and 10 lies 30 m due
// east (a horizontal distance as it is). Each is said with its field and line; 11, read 90 at
// 50 m, lies due east.
TEST_F(SightCheckImportTest, a_blank_angle_is_none) {
  const auto tds = [](const std::string& shot) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000,EL100.000\n"
           "SP,PNB,N 2100.000,E 1000.000,EL100.000\nOC,OPA\nLS,HI1.500,HR1.500\n"
           "BK,OPA,BPB,BS0.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.000\nSS,OPA,FP10," +
           shot + "\nSS,OPA,FP11,AR90,ZE90,SD50\n";
  };
  const auto sdr = [](const std::string& zenith, const std::string& horizontal) {
    return Sdr33Book(Sdr33Line("08KI", {"A", "2000", "1000", "100"}) +
                     Sdr33Line("08KI", {"B", "2100", "1000", "100"}) +
                     Sdr33Line("02NM", {"A", "2000", "1000", "100", "1.5"}) +
                     Sdr33Line("07TP", {"A", "B", "0", "0"}) +
                     Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
                     Sdr33Line("09F1", {"A", "10", "30", zenith, horizontal}) +
                     Sdr33Line("09F1", {"A", "11", "50", "90", "90"}));
  };
  struct Case {
    std::string file, book, said;
  };
  const std::vector<Case> cases = {
      {"angle.raw", tds("AR,ZE90,SD30"),
       "warning at line 8: The horizontal angle field is empty: the measurement is stored "
       "without it and places no point."},
      {"zenith.raw", tds("AR90,ZE,SD30"),
       "warning at line 8: The vertical angle field is empty: the measurement is stored "
       "without it, as a level sight that gives no height."},
      {"level.raw", tds("AR90,ZE,HD30"), "The vertical angle field is empty"},
      {"angle.sdr", sdr("90", ""),
       "The horizontal angle field is empty: the measurement is stored without it and places "
       "no point."},
      {"zenith.sdr", sdr("", "90"),
       "The vertical angle field is empty: the measurement is stored without it, as a level "
       "sight that gives no height."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string summary = Import(c.file, c.book);
    if (c.file.starts_with("angle"))
      ExpectUnplaced("10", summary);
    else
      ExpectAt("10", {1030.0, 2000.0}, summary);
    ExpectAt("11", {1050.0, 2000.0}, summary);
    EXPECT_TRUE(Says(summary, c.said)) << summary;
  }
}

// A and its backsight B, 100 m due north, both at height 100; B is measured level (zenith 90)
// from an instrument height of 1.5 to a target height of 1.5, and 10 (read 90, 50 m) lies level
// with A. A keyed instrument height of 2.5, or target height of 0.5, puts B 1 m higher than it
// lies: the setup is said and 10 is placed without a height.
TEST_F(SightCheckImportTest, a_sight_that_disagrees_in_height_gives_its_setup_no_heights) {
  const auto tds = [](const std::string& hi, const std::string& hr) {
    return "MO,UN1,AU0\nSP,PNA,N 2000.000,E 1000.000,EL100.000\n"
           "SP,PNB,N 2100.000,E 1000.000,EL100.000\nOC,OPA\nLS,HI" +
           hi + ",HR" + hr +
           "\nBK,OPA,BPB,BS0.0000,BC0.0000\nBD,OPA,FPB,AR0.0000,ZE90.0000,SD100.000\n"
           "SS,OPA,FP10,AR90.0000,ZE90.0000,SD50.000\n";
  };
  const auto sdr = [](const std::string& hi, const std::string& hr) {
    return Sdr33Book(Sdr33Line("08KI", {"A", "2000", "1000", "100"}) +
                     Sdr33Line("08KI", {"B", "2100", "1000", "100"}) +
                     Sdr33Line("02NM", {"A", "2000", "1000", "100", hi}) + Sdr33Line("03NM", {hr}) +
                     Sdr33Line("07TP", {"A", "B", "0", "0"}) +
                     Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
                     Sdr33Line("09F1", {"A", "10", "50", "90", "90"}));
  };
  struct Case {
    std::string file, book;
    bool agrees;
  };
  const std::vector<Case> cases = {
      {"level.raw", tds("1.500", "1.500"), true}, {"level.sdr", sdr("1.5", "1.5"), true},
      {"hi.raw", tds("2.500", "1.500"), false},   {"hi.sdr", sdr("2.5", "1.5"), false},
      {"hr.raw", tds("1.500", "0.500"), false},   {"hr.sdr", sdr("1.5", "0.5"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string summary = Import(c.file, c.book);
    ExpectAt("10", {1050.0, 2000.0}, summary);
    if (c.agrees) {
      EXPECT_NEAR(heights_["10"], 100.0, 1e-3) << summary;
      EXPECT_FALSE(Says(summary, "agree in height")) << summary;
      continue;
    }
    EXPECT_TRUE(std::isnan(heights_["10"])) << heights_["10"] << "\n" << summary;
    EXPECT_TRUE(Says(summary,
                     "The setup on A does not agree in height with B: its sight gives it the "
                     "height 101.000, but it lies at 100.000 (misclosure 1.000 m). Its 1 shot is "
                     "given no height."))
        << summary;
  }
}

// A refused setup places nothing for the rest of the import: B's backsight A is measured 60 m
// away where it lies 50, so B's shot of 40 gives 40 no position against which A's later shot of
// it (read 120 from R, due north, 40 m) would be judged.
TEST_F(SightCheckImportTest, a_refused_setup_places_nothing_for_later_setups) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000,E 1000\nSP,PNR,N 2100,E 1000\nOC,OPA\nBK,OPA,BPR,BS0,BC0\n"
      "BD,OPA,FPR,AR0,ZE90,SD100\nFD,OPA,FPB,AR90,ZE90,SD50\nOC,OPB\nBK,OPB,BPA,BS,BC0\n"
      "BD,OPB,FPA,AR0,ZE90,SD60\nSS,OPB,FP40,AR90,ZE90,SD30\nOC,OPA\nBK,OPA,BPR,BS0,BC0\n"
      "BD,OPA,FPR,AR0,ZE90,SD100\nSS,OPA,FP40,AR120,ZE90,SD40\n";
  const std::string sdr = Sdr33Book(
      Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
      Sdr33Line("08KI", {"R", "2100", "1000", "0"}) +
      Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) + Sdr33Line("07TP", {"A", "R", "0", "0"}) +
      Sdr33Line("09F1", {"A", "R", "100", "90", "0"}) +
      Sdr33Line("09F1", {"A", "B", "50", "90", "90"}) + Sdr33Line("02NM", {"B", "", "", "", "0"}) +
      Sdr33Line("07TP", {"B", "A", "", "0"}) + Sdr33Line("09F1", {"B", "A", "60", "90", "0"}) +
      Sdr33Line("09F1", {"B", "40", "30", "90", "90"}) +
      Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) + Sdr33Line("07TP", {"A", "R", "0", "0"}) +
      Sdr33Line("09F1", {"A", "R", "100", "90", "0"}) +
      Sdr33Line("09F1", {"A", "40", "40", "90", "120"}));
  for (const auto& [file, book] : {std::pair{"refused.raw", tds}, std::pair{"refused.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    EXPECT_TRUE(Says(summary, "The setup on B is not oriented: its backsight A")) << summary;
    ExpectAt("40", {1034.641, 1980.0}, summary);
    EXPECT_FALSE(Says(summary, "does not close on 40")) << summary;
  }
}

// K1's backsight K3 lies due east; its circle is set at 0 but read at 2 degrees with the
// distance. Where K4 (due south, read 90) is sighted later, it agrees with the circle, and 300
// (read 10) and 301 (read 20) are placed by the circle; without it the reading orients both.
TEST_F(SightCheckImportTest, a_circle_and_reading_that_disagree_give_one_orientation) {
  const auto tds = [](bool checked) {
    return std::string(
               "MO,UN1,AU0\nSP,PNK1,N 2000,E 1000\nSP,PNK3,N 2000,E 1100\nSP,PNK4,N 1900,E 1000\n"
               "OC,OPK1\nBK,OPK1,BPK3,BS,BC0\nBD,OPK1,FPK3,AR2,ZE90,SD100\n"
               "SS,OPK1,FP300,AR10,ZE90,SD30\n") +
           (checked ? "SS,OPK1,FPK4,AR90,ZE90,SD100\n" : "") + "SS,OPK1,FP301,AR20,ZE90,SD30\n";
  };
  const auto sdr = [](bool checked) {
    return Sdr33Book(Sdr33Line("08KI", {"K1", "2000", "1000", "0"}) +
                     Sdr33Line("08KI", {"K3", "2000", "1100", "0"}) +
                     Sdr33Line("08KI", {"K4", "1900", "1000", "0"}) +
                     Sdr33Line("02NM", {"K1", "2000", "1000", "0", "0"}) +
                     Sdr33Line("07TP", {"K1", "K3", "", "0"}) +
                     Sdr33Line("09F1", {"K1", "K3", "100", "90", "2"}) +
                     Sdr33Line("09F1", {"K1", "300", "30", "90", "10"}) +
                     (checked ? Sdr33Line("09F1", {"K1", "K4", "100", "90", "90"}) : "") +
                     Sdr33Line("09F1", {"K1", "301", "30", "90", "20"}));
  };
  struct Case {
    std::string file, book;
    bool byCircle;
  };
  const std::vector<Case> cases = {{"circle.raw", tds(true), true},
                                   {"circle.sdr", sdr(true), true},
                                   {"reading.raw", tds(false), false},
                                   {"reading.sdr", sdr(false), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string summary = Import(c.file, c.book);
    const double turn = c.byCircle ? 0.0 : -2.0;
    ExpectAt("300", Along({1000.0, 2000.0}, 100.0 + turn, 30.0), summary);
    ExpectAt("301", Along({1000.0, 2000.0}, 110.0 + turn, 30.0), summary);
    const std::string angles = c.file.ends_with(".raw")
                                   ? "is set at 0°00'00\" but read at 2°00'00\""
                                   : "is set at 0.0000 degrees but read at 2.0000 degrees";
    EXPECT_TRUE(Says(summary, "The backsight K3 of the setup on K1 " + angles)) << summary;
    EXPECT_TRUE(Says(summary, c.byCircle ? "the circle holds" : "the reading orients")) << summary;
    EXPECT_FALSE(Says(summary, "does not close on K4")) << summary;
  }
}

// A (height 100) sights its backsight B level, as it lies. K, level with A, is seen 1.745 m
// higher: only K's sight is refused its height. 11 is shot twice, the second time to a target
// height 1 m higher: it gets no height. 10 keeps its height.
TEST_F(SightCheckImportTest, a_height_disagreement_is_blamed_on_its_sight) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000,E 1000,EL100\nSP,PNB,N 2100,E 1000,EL100\n"
      "SP,PNK,N 2000,E 1100,EL100\nOC,OPA\nLS,HI1.5,HR1.5\nBK,OPA,BPB,BS0,BC0\n"
      "BD,OPA,FPB,AR0,ZE90,SD100\nSS,OPA,FPK,AR90,ZE89,SD100\nSS,OPA,FP10,AR180,ZE90,SD50\n"
      "SS,OPA,FP11,AR270,ZE90,SD30\nLS,HR2.5\nSS,OPA,FP11,AR270,ZE90,SD30\n";
  const std::string sdr = Sdr33Book(
      Sdr33Line("08KI", {"A", "2000", "1000", "100"}) +
      Sdr33Line("08KI", {"B", "2100", "1000", "100"}) +
      Sdr33Line("08KI", {"K", "2000", "1100", "100"}) +
      Sdr33Line("02NM", {"A", "2000", "1000", "100", "1.5"}) + Sdr33Line("03NM", {"1.5"}) +
      Sdr33Line("07TP", {"A", "B", "0", "0"}) + Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
      Sdr33Line("09F1", {"A", "K", "100", "89", "90"}) +
      Sdr33Line("09F1", {"A", "10", "50", "90", "180"}) +
      Sdr33Line("09F1", {"A", "11", "30", "90", "270"}) + Sdr33Line("03NM", {"2.5"}) +
      Sdr33Line("09F1", {"A", "11", "30", "90", "270"}));
  for (const auto& [file, book] : {std::pair{"blame.raw", tds}, std::pair{"blame.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    ExpectAt("10", {1000.0, 1950.0}, summary);
    ExpectAt("11", {970.0, 2000.0}, summary);
    EXPECT_NEAR(heights_["10"], 100.0, 1e-3) << summary;
    EXPECT_NEAR(heights_["K"], 100.0, 1e-3) << summary;
    EXPECT_TRUE(std::isnan(heights_["11"])) << heights_["11"] << "\n" << summary;
    EXPECT_TRUE(Says(summary,
                     "The setup on A does not agree in height with K: its sight gives it the "
                     "height 101.745, but it lies at 100.000 (misclosure 1.745 m). The sight "
                     "gives K no height."))
        << summary;
    EXPECT_TRUE(Says(summary, "The setup on A does not agree in height with 11")) << summary;
    EXPECT_FALSE(Says(summary, "Its shots are given no height")) << summary;
  }
}

// A (height 100) sights only its backsight B, 91 m due north and level with it, 0.322 m higher
// than it lies: beyond the 0.282 m the distance allows, the setup is said.
TEST_F(SightCheckImportTest, a_setup_that_sights_only_its_backsight_is_compared_in_height) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000,E 1000,EL100\nSP,PNB,N 2091,E 1000,EL100\nOC,OPA\n"
      "LS,HI1.5,HR1.5\nBK,OPA,BPB,BS0,BC0\nBD,OPA,FPB,AR0,ZE89.4750143,SD91.0006\n";
  const std::string sdr =
      Sdr33Book(Sdr33Line("08KI", {"A", "2000", "1000", "100"}) +
                Sdr33Line("08KI", {"B", "2091", "1000", "100"}) +
                Sdr33Line("02NM", {"A", "2000", "1000", "100", "1.5"}) +
                Sdr33Line("03NM", {"1.5"}) + Sdr33Line("07TP", {"A", "B", "0", "0"}) +
                Sdr33Line("09F1", {"A", "B", "91.0006", "89.797262", "0"}));
  for (const auto& [file, book] : {std::pair{"alone.raw", tds}, std::pair{"alone.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    EXPECT_TRUE(Says(summary, "The setup on A does not agree in height with B")) << summary;
    EXPECT_TRUE(Says(summary, "(misclosure 0.322 m).")) << summary;
    EXPECT_FALSE(Says(summary, "given no height")) << summary;
  }
}

// T, 100 m due south of A along the traverse, sights A; its instrument is set up again 0.5 m
// higher after its shot of 10: the shots after it stay oriented on A, and 11 (read 180, level,
// 50 m) lies due south of T, 0.5 m higher, as 12 (read 270) due west. 11, shot again to a target
// 1 m higher, gets no height, and is no backsight: 12 keeps its height. 13, shot level before
// and after the change, is seen 0.5 m apart: which height holds nothing tells, and it gets none.
TEST_F(SightCheckImportTest, an_instrument_set_up_again_at_another_height_stays_oriented) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000,E 1000,EL100\nSP,PNB,N 2100,E 1000,EL100\nOC,OPA\n"
      "LS,HI1.5,HR1.5\nBK,OPA,BPB,BS,BC0\nBD,OPA,FPB,AR0,ZE90,SD100\n"
      "TR,OPA,FPT,AR180,ZE90,SD100\nOC,OPT\nBK,OPT,BPA,BS,BC0\nBD,OPT,FPA,AR0,ZE90,SD100\n"
      "SS,OPT,FP10,AR90,ZE90,SD50\nSS,OPT,FP13,AR45,ZE90,SD50\nLS,HI2.0\n"
      "SS,OPT,FP11,AR180,ZE90,SD50\nSS,OPT,FP12,AR270,ZE90,SD50\nSS,OPT,FP13,AR45,ZE90,SD50\n"
      "LS,HR2.5\nSS,OPT,FP11,AR180,ZE90,SD50\n";
  const std::string summary = Import("again.raw", tds);
  ExpectAt("10", {1050.0, 1900.0}, summary);
  ExpectAt("11", {1000.0, 1850.0}, summary);
  ExpectAt("12", {950.0, 1900.0}, summary);
  EXPECT_NEAR(heights_["12"], 100.5, 1e-3) << summary;
  EXPECT_TRUE(std::isnan(heights_["11"])) << heights_["11"] << "\n" << summary;
  EXPECT_TRUE(std::isnan(heights_["13"])) << heights_["13"] << "\n" << summary;
  // Said of 13 (line 17) and of 11 (line 19), the summary giving the first in full.
  EXPECT_TRUE(Says(summary,
                   "2 warnings at lines 17, 19, of T; the first: The setup on T does not "
                   "agree in height with 13"))
      << summary;
  EXPECT_TRUE(Says(summary, "The setup's sights give 13 no height.")) << summary;
  EXPECT_FALSE(Says(summary, "not oriented")) << summary;
}

// F, a station the book gives no coordinates, sights K1 due north (100 m) and K2 (north-east,
// 141.421 m): it is placed at (1000, 1900) in plan, and its shot of 20 (read 180, 50 m) due
// south of it, neither with a height, which is said.
TEST_F(SightCheckImportTest, a_free_station_says_it_gives_no_heights) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNK1,N 2000,E 1000,EL100\nSP,PNK2,N 2000,E 1100,EL100\nOC,OPF\n"
      "LS,HI1.5,HR1.5\nBK,OPF,BPK1,BS,BC0\nBD,OPF,FPK1,AR0,ZE90,SD100\n"
      "SS,OPF,FPK2,AR45,ZE90,SD141.4214\nSS,OPF,FP20,AR180,ZE90,SD50\n";
  const std::string sdr = Sdr33Book(
      Sdr33Line("08KI", {"K1", "2000", "1000", "100"}) +
      Sdr33Line("08KI", {"K2", "2000", "1100", "100"}) +
      Sdr33Line("02NM", {"F", "", "", "", "1.5"}) + Sdr33Line("03NM", {"1.5"}) +
      Sdr33Line("07TP", {"F", "K1", "", "0"}) + Sdr33Line("09F1", {"F", "K1", "100", "90", "0"}) +
      Sdr33Line("09F1", {"F", "K2", "141.4214", "90", "45"}) +
      Sdr33Line("09F1", {"F", "20", "50", "90", "180"}));
  for (const auto& [file, book] : {std::pair{"free.raw", tds}, std::pair{"free.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    ExpectAt("F", {1000.0, 1900.0}, summary);
    ExpectAt("20", {1000.0, 1850.0}, summary);
    EXPECT_TRUE(Says(summary,
                     "The setup on F is placed in plan only: its station has no height, nor has "
                     "its shot."))
        << summary;
  }
}

// K lies 0.05 m from S, its station, but is shot 30 m away: the misclosure has a distance but no
// angle, as no direction from S to K means anything.
TEST_F(SightCheckImportTest, a_misclosure_on_its_station_gives_no_angle) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNS,N 2000,E 1000\nSP,PNA,N 2000,E 1100\nSP,PNK,N 2000.05,E 1000\n"
      "OC,OPS\nBK,OPS,BPA,BS,BC0\nBD,OPS,FPA,AR0,ZE90,SD100\nSS,OPS,FPK,AR45,ZE90,SD30\n";
  const std::string summary = Import("station.raw", tds);
  EXPECT_TRUE(Says(summary, "(misclosure 29.950 m in distance). The sight orients")) << summary;
}

// A's check of C (due east) is keyed 30' off; its traverse shot to T1 after it, due south, is
// good, and T1 sights A and C again: only the check is said, and T1's shot of 20 (read 90 from
// A) lands due east of T1.
TEST_F(SightCheckImportTest, a_keyed_check_turns_no_sight_after_it) {
  const std::string tds =
      "MO,UN1,AU0\nSP,PNA,N 2000,E 1000\nSP,PNB,N 2100,E 1000\nSP,PNC,N 2000,E 1100\n"
      "OC,OPA\nBK,OPA,BPB,BS,BC0\nBD,OPA,FPB,AR0,ZE90,SD100\nSS,OPA,FPC,AR90.3000,ZE90,SD100\n"
      "TR,OPA,FPT1,AR180,ZE90,SD100\nOC,OPT1\nBK,OPT1,BPA,BS,BC0\nBD,OPT1,FPA,AR0,ZE90,SD100\n"
      "SS,OPT1,FPC,AR45,ZE90,SD141.4214\nSS,OPT1,FP20,AR90,ZE90,SD50\n";
  const std::string sdr = Sdr33Book(
      Sdr33Line("08KI", {"A", "2000", "1000", "0"}) +
      Sdr33Line("08KI", {"B", "2100", "1000", "0"}) +
      Sdr33Line("08KI", {"C", "2000", "1100", "0"}) +
      Sdr33Line("02NM", {"A", "2000", "1000", "0", "0"}) + Sdr33Line("07TP", {"A", "B", "", "0"}) +
      Sdr33Line("09F1", {"A", "B", "100", "90", "0"}) +
      Sdr33Line("09F1", {"A", "C", "100", "90", "90.5"}) +
      Sdr33Line("09F1", {"A", "T1", "100", "90", "180"}) +
      Sdr33Line("02NM", {"T1", "", "", "", "0"}) + Sdr33Line("07TP", {"T1", "A", "", "0"}) +
      Sdr33Line("09F1", {"T1", "A", "100", "90", "0"}) +
      Sdr33Line("09F1", {"T1", "C", "141.4214", "90", "45"}) +
      Sdr33Line("09F1", {"T1", "20", "50", "90", "90"}));
  for (const auto& [file, book] : {std::pair{"keyed.raw", tds}, std::pair{"keyed.sdr", sdr}}) {
    SCOPED_TRACE(file);
    const std::string summary = Import(file, book);
    EXPECT_TRUE(Says(summary, "The setup on A does not close on C")) << summary;
    EXPECT_FALSE(Says(summary, "does not close on T1")) << summary;
    ExpectAt("T1", {1000.0, 1900.0}, summary);
    ExpectAt("20", {1050.0, 1900.0}, summary);
  }
}

}  // namespace survey_sight_checks
