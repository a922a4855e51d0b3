// What an import stores of a field book: positions, heights, codes and notes, measured lengths,
// and the map positions in the book's grid or a projected system.
#include "SurveyImportCommandFixture.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "hosts/survey/SurveyCommand.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace survey_import_command {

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
       Sdr33Book(Sdr33Line("02NM", {"S1", "1000", "2000", "10", "1.5"}) +
                 Sdr33Line("09MC", {"S1", "P1", "100", "90", "30"}) +
                 Sdr33Line("08KI", {"P1", "1100", "2100", "11"})),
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

// A computed point is where the book's observations put it, in three dimensions: station height
// plus instrument height, less target height, plus the slope distance's vertical part, worked out
// by hand. Its easting, northing and height are its own values; its lines are 3-D. A station
// or stored point shows its book coordinates in those fields as well.
TEST_F(SurveyImportCommandTest, computed_points_have_their_heights) {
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
       Sdr33Book(Sdr33Line("02NM", {"S1", "1000", "2000", "10", "1.5"}) +
                 Sdr33Line("07TP", {"S1", "B", "30", "10"}) + Sdr33Line("03NM", {"1.3"}) +
                 Sdr33Line("09F1", {"S1", "P1", "100", "80", "70"})),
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
  std::ofstream(dir_.File("codes.sdr"), std::ios::binary)
      << Sdr33Book(Sdr33Line("02NM", {"S1", "1000", "2000", "10", "1.5", "CP"}) +
                   Sdr33Line("09F1", {"S1", "P1", "100", "90", "30", "TREE"}) +
                   Sdr33Line("08KI", {"P2", "1100", "2100", "11", "EDGE OF ROAD"}));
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

}  // namespace survey_import_command
