/*
 * Checks that a survey dataset kept in a GeoPackage file shows its points, setups and measurements
 * as feature tables, and that rows changed there by other programs come back as survey objects.
 * Tests write in one direction through the merger or an insert cache and read the raw rows by SQL.
 * In the other direction they change rows by SQL or GDAL and read them through the object
 * interfaces. The shared state is the file at path_ and the fixture's survey_, dataset_ and
 * workspace_, which hold it open. Tests that rewrite the file behind the dataset mostly reset
 * these three first, and Reopen() must come before objects are read again. Further tests cover
 * files of an earlier table layout, refused writes and the spatial indexes after large writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../src/SurveyLayers.h"
#include "SurveyDatasetFixture.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageGeometry.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore_test {
namespace {

using com::ComPtr;
using com::Variant;

// Two points with coordinates, a measurement from the first to the second and a setup on the
// first, all merged.
class SurveyLayersTest : public SurveyDatasetFixture {
 protected:
  // Merges in four steps so that whatever an object relates to is stored before it: coordinates,
  // points, measurement, setup. The ids follow that order, 1 and 2 for the coordinates, 3 and 4
  // for P1 and P2, 5 for the measurement and 6 for the setup, and some tests name the row "4"
  // outright. A failed ASSERT here ends this helper, not the test that called it.
  void MergeSmallBook() {
    ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
    ComPtr<ISurveyObject> c2 = Coordinate(500300.0, 5300100.0);
    // P2's height is its coordinate's, as the readers store it.
    c2.As<ITLSurveyCoordinate>()->SetHeight(Variant(13.0));
    // P1 gets a height of its own while its coordinate has none, and P2 the reverse, so the two
    // points cover both sources of a height.
    ComPtr<ISurveyObject> p1 = Point("P1", c1.Get(), 12.5);
    ComPtr<ISurveyObject> p2 = Point("P2", c2.Get(), std::nullopt);
    ComPtr<ISurveyObject> m = NewObject(surveycore::kMeasurementKind);
    // The second argument is the role of the relation. For a measurement, role 1 becomes its
    // station and role 2 its target; a setup also has its station in role 1, and a point has its
    // coordinate in role 3.
    m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
    m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
    ComPtr<ISurveyObject> s = NewObject(surveycore::kSetupKind);
    s.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
    s.As<ISurveyRelationsEdit>()->AddRelated(m.Get(), 2, -1);
    ASSERT_EQ(MergeAll({c1.Get(), c2.Get()}), S_OK);
    ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
    ASSERT_EQ(MergeAll({m.Get()}), S_OK);
    ASSERT_EQ(MergeAll({s.Get()}), S_OK);
  }
  // Builds an unsaved point related to its coordinate. With no height given, SetHeight is not
  // called at all, so the point has no height of its own and shows its coordinate's once stored.
  ComPtr<ISurveyObject> Point(const char* name, ISurveyObject* coordinate,
                              std::optional<double> height) {
    ComPtr<ISurveyObject> p = NewObject(surveycore::kSurveyPointKind);
    p.As<ITLSurveyPoint>()->SetName(name);
    if (height) p.As<ITLSurveyPoint>()->SetHeight(Variant(*height));
    p.As<ISurveyRelationsEdit>()->AddRelated(coordinate, 3, -1);
    return p;
  }
  // The rows of a query as text, columns joined by '|', blobs in hex.
  std::vector<std::string> Rows(const std::string& sql) {
    // Reads through a connection of its own, so what comes back is what was written to the file
    // and not what the open dataset holds in memory.
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(path_, false);
    gdb::Statement s = db->Prepare(sql);
    // Just the first column of a row is taken, so a query joins its columns itself with ||. In SQL
    // one NULL operand makes the whole joined text NULL, which is why columns that may be empty
    // are wrapped in ifnull.
    std::vector<std::string> rows;
    while (s.Step()) rows.push_back(s.ColumnCount() ? s.Text(0) : "");
    return rows;
  }
  static std::string Hex(double x, double y) { return Hex(x) + Hex(y); }
  // Gives the eight bytes of the number in memory order and in capitals, as SQLite's hex() writes
  // them. On a little-endian machine 12.5 becomes 0000000000002940. The expected blobs are marked
  // little endian, so the comparisons need such a machine.
  static std::string Hex(double v) {
    unsigned char bytes[8];
    std::memcpy(bytes, &v, 8);
    std::string hex;
    for (unsigned char b : bytes)
      hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
    return hex;
  }
  // GP, version 0, little endian without envelope, SRS 32632; then a point with Z.
  static std::string PointZ(double x, double y, double z) {
    return "47500001787F000001E9030000" + Hex(x, y) + Hex(z);
  }
  static std::string Point2(double x, double y) { return "47500001787F00000101000000" + Hex(x, y); }
  // A line string with Z of two points.
  static std::string LineZ(double x1, double y1, double z1, double x2, double y2, double z2) {
    return "47500001787F000001EA03000002000000" + Hex(x1, y1) + Hex(z1) + Hex(x2, y2) + Hex(z2);
  }
  // Turns the file into one of the earlier layout: every object a row of SDB_Objects, every
  // value a row of SDB_Values, and the layers views over them. The objects are those of
  // MergeSmallBook, numbered 1 to 6, with a value no column holds and `more` rows after them.
  void MakeFileOfEarlierLayout(const std::string& more = "") {
    // The fixture lets go of the file, from the survey up to the workspace, before another
    // connection drops the tables they work on.
    survey_.Reset(), dataset_.Reset(), workspace_.Reset();
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(path_, false);
    std::vector<std::string> tables;
    // Lists the layer tables and their R*Tree tables. The last condition leaves out the R*Tree's
    // shadow tables, such as those ending in _geom_node, because SQLite drops them together with
    // the virtual table they belong to.
    gdb::Statement ours = db->Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'Survey_%' OR name "
        "LIKE 'rtree_Survey_%') AND name NOT LIKE 'rtree_%_geom_%'");
    while (ours.Step()) tables.push_back(ours.Text(0));
    // SQLite refuses to drop a table while a read is still open on the connection, so the names
    // are gathered first and the query is ended before the drops begin.
    ours.Reset();
    for (const std::string& table : tables)
      db->Execute("DROP TABLE IF EXISTS " + gdb::Database::QuoteIdentifier(table));
    // The bookkeeping rows go first, then the earlier tables are filled with the same six objects
    // and the same relations. Kind 3 is a coordinate, 0 a point, 1 a measurement and 2 a setup; a
    // value's vt is 5 for numbers and 8 for text. No object has a shape, so a conversion has to
    // draw each geometry from the values. The trigger aborts an update of a shape in SDB_Objects,
    // which would make a conversion that redraws there fail. There are 13 value rows, a number a
    // later test relies on.
    db->Execute(
        "DELETE FROM gpkg_extensions WHERE table_name LIKE 'Survey_%';"
        "DELETE FROM gpkg_geometry_columns WHERE table_name LIKE 'Survey_%';"
        "DELETE FROM gpkg_contents WHERE table_name LIKE 'Survey_%';"
        "DELETE FROM sqlite_sequence WHERE name LIKE 'Survey_%';"
        "CREATE TABLE SDB_Objects(SDB_OID INTEGER PRIMARY KEY AUTOINCREMENT, dataset TEXT NOT NULL,"
        " SDB_SURVEYID INTEGER NOT NULL, SDB_KIND INTEGER NOT NULL, x REAL, y REAL, shape "
        "GEOMETRY);"
        "CREATE TABLE SDB_Values(oid INTEGER NOT NULL, name TEXT NOT NULL, vt INTEGER NOT NULL,"
        " value, PRIMARY KEY(oid, name)) WITHOUT ROWID;"
        "CREATE TABLE SDB_Relations(oid INTEGER NOT NULL, position INTEGER NOT NULL,"
        " related INTEGER NOT NULL, role INTEGER NOT NULL, PRIMARY KEY(oid, position));"
        "CREATE INDEX SDB_Relations_related ON SDB_Relations(related, role);"
        "INSERT INTO SDB_Objects VALUES (1, 'Survey', 1, 3, NULL, NULL, NULL),"
        " (2, 'Survey', 1, 3, NULL, NULL, NULL), (3, 'Survey', 1, 0, 500100.5, 5300200.25, NULL),"
        " (4, 'Survey', 1, 0, 500300.0, 5300100.0, NULL), (5, 'Survey', 1, 1, NULL, NULL, NULL),"
        " (6, 'Survey', 1, 2, NULL, NULL, NULL);"
        "INSERT INTO SDB_Values VALUES (1, 'Easting', 5, 500100.5), (1, 'Northing', 5, 5300200.25),"
        " (2, 'Easting', 5, 500300.0), (2, 'Northing', 5, 5300100.0), (2, 'Height', 5, 13.0),"
        " (3, 'Own.Name', 8, 'P1'), (3, 'Height', 5, 12.5), (3, 'Own.Colour', 8, 'red'),"
        " (3, 'Own.Code', 8, 'TREE'), (3, 'Own.Description', 8, 'oak'),"
        " (4, 'Own.Name', 8, 'P2'), (5, 'HzAngle', 5, 1.25), (6, 'Own.Name', 8, 'S1');"
        "INSERT INTO SDB_Relations VALUES (3, 0, 1, 3), (4, 0, 2, 3), (5, 0, 3, 1), (5, 1, 4, 2),"
        " (6, 0, 3, 1), (6, 1, 5, 2);"
        "CREATE VIEW Survey_Points AS SELECT SDB_OID AS fid, shape AS geom FROM SDB_Objects"
        " WHERE SDB_KIND = 0;"
        "INSERT INTO gpkg_contents(table_name, data_type, identifier, srs_id)"
        " VALUES ('Survey_Points', 'features', 'Survey_Points', 32632);"
        "INSERT INTO gpkg_geometry_columns VALUES ('Survey_Points', 'geom', 'POINT', 32632, 0, 0);"
        // Earlier versions redrew the lines by triggers of the file, row by row.
        "CREATE TRIGGER SDB_MeasurementLine_moved AFTER UPDATE OF shape ON SDB_Objects BEGIN "
        "SELECT RAISE(ABORT, 'drawn row by row'); END;" +
        more);
  }
  // Runs SQL through GDAL on the file, as a GIS would, with everything here released; GDAL's
  // messages.
  std::string EditWithGdal(const std::string& sql) {
    // Nothing of the fixture may hold the file here, as it is overwritten by the edited copy
    // below.
    survey_.Reset(), dataset_.Reset(), workspace_.Reset();
    // GIS tools expect a GeoPackage to be named so.
    const std::string copy = dir_.File("edited.gpkg"), err = dir_.File("gdal-errors.txt");
    // A test may edit several times under the same copy name, so an earlier copy is overwritten.
    std::filesystem::copy_file(path_, copy, std::filesystem::copy_options::overwrite_existing);
    // The SQL stands between double quotes in the shell command, so it must not contain a double
    // quote, a dollar sign or a backtick; single quotes and X'...' blobs pass unchanged. The exit
    // status is not looked at: callers judge the edit by the messages returned, and an empty text
    // means GDAL had nothing to say.
    std::system(
        ("ogrinfo '" + copy + "' -sql \"" + sql + "\" > /dev/null 2> '" + err + "'").c_str());
    // The copy goes back even when GDAL refused the statement, and before Reopen(), so that the
    // dataset is opened on the edited rows.
    std::filesystem::copy_file(copy, path_, std::filesystem::copy_options::overwrite_existing);
    Reopen();
    return ReadFile(err);
  }
  // The shell's command -v ends with 0 just when it finds the program, and both output streams are
  // discarded to keep the test log quiet.
  static bool GdalInstalled() { return std::system("command -v ogrinfo > /dev/null 2>&1") == 0; }
  std::string NameOf(ISurveyObject* point) {
    com::Bstr name;
    EXPECT_EQ(ComPtr<ISurveyObject>(point).As<ITLSurveyPoint>()->Name(&name), S_OK);
    return name.str();
  }
  // The description of the error the last failing call left.
  static std::string LastError() {
    // Gives an empty text when no error information is set. It has to be asked right after the
    // failing call, before another call can leave an error of its own.
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK) return {};
    com::Bstr description;
    info->GetDescription(&description);
    return description.str();
  }
  // GP, version 0, little endian with an XYZ envelope, as GIS tools write; a point with Z.
  static std::string PointZWithEnvelope(double x, double y, double z) {
    // The envelope stores a minimum and a maximum for each axis, which for a single point are the
    // same number, hence each value twice before the geometry itself.
    return "47500005787F0000" + Hex(x, x) + Hex(y, y) + Hex(z, z) + "01E9030000" + Hex(x, y) +
           Hex(z);
  }
  // The stored object of a kind with this id.
  ComPtr<ISurveyObject> Stored(int32_t kind, const std::string& fid) {
    // Googletest allows ASSERT only in functions that return void, so a failed read is recorded
    // with EXPECT and a null object is returned. Callers that go on to use the object have to
    // allow for that. The fid goes through std::stoi, so it must fit in an int.
    ComPtr<ISurveyObject> object;
    EXPECT_EQ(ClassOfKind(kind)->GetObject(std::stoi(fid), object.ReleaseAndGetAddressOf()), S_OK)
        << LastError();
    return object;
  }
  // Returns the point's own height. The result is empty when the height is its coordinate's, as
  // for P2, and also when the point could not be read, in which case Stored has already recorded
  // the failure.
  Variant HeightOf(const std::string& fid) {
    Variant height;
    if (ComPtr<ISurveyObject> point = Stored(surveycore::kSurveyPointKind, fid))
      point.As<ITLSurveyPoint>()->Height(&height);
    return height;
  }
  // Stores the point of the layer row `fid` at (x, y) through an insert cache.
  void MovePoint(const std::string& fid, double x, double y) {
    // The new shape has x and y only. The point's height is left alone, so a point with a height
    // is still drawn with its old Z after the move.
    ComPtr<ISurveyObject> point;
    ASSERT_EQ(ClassOfKind(surveycore::kSurveyPointKind)
                  ->GetObject(std::stoi(fid), point.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<IPoint> moved;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &moved), S_OK);
    moved->PutCoords(x, y);
    ASSERT_EQ(point.As<ISurveyGraphicsObject>()->SetShape(moved.As<IGeometry>().Get()), S_OK);
    ComPtr<IInsertCache> cache;
    ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(cache->Store(point.Get()), S_OK);
  }
  // An unsaved point without name, height or coordinate object: its position comes from its shape
  // alone, so it is drawn 2-D.
  ComPtr<ISurveyObject> PointAt(double x, double y) {
    ComPtr<ISurveyObject> point = NewObject(surveycore::kSurveyPointKind);
    Place(point.Get(), x, y);
    return point;
  }
  // Changes the object in memory only. The row and the lines drawn from the point follow when the
  // object is next stored.
  static void Place(ISurveyObject* point, double x, double y) {
    ComPtr<IPoint> at;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &at), S_OK);
    at->PutCoords(x, y);
    ASSERT_EQ(ComPtr<ISurveyObject>(point).As<ISurveyGraphicsObject>()->SetShape(
                  at.As<IGeometry>().Get()),
              S_OK);
  }
  // Stores the objects in one write of an insert cache.
  void StoreAll(const std::vector<ISurveyObject*>& objects) {
    ComPtr<IInsertCache> cache;
    ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
    // StoreAll takes an array of IUnknown pointers, so the pointers are converted one by one
    // instead of casting the array. They are raw pointers, and the caller's ComPtrs must keep the
    // objects alive until the call returns.
    std::vector<IUnknown*> all(objects.begin(), objects.end());
    ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()), S_OK);
  }
  // A file that cannot be opened reads as an empty text, the same as an empty file.
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Looks at the raw tables after a small merge: the GeoPackage registrations first, then the
// spatial index, then the values and geometries of each layer row by row.
TEST_F(SurveyLayersTest, points_setups_and_measurements_are_feature_tables_in_the_datasets_srs) {
  MergeSmallBook();
  // The tables without geometry, the coordinates and the surveys, are registered as attributes and
  // have no SRS, which ifnull turns into an empty text.
  EXPECT_EQ(
      Rows("SELECT table_name || '|' || data_type || '|' || ifnull(srs_id, '') FROM gpkg_contents "
           "WHERE table_name LIKE 'Survey_%' OR table_name = 'SDB_Surveys' ORDER BY 1"),
      (std::vector<std::string>{"SDB_Surveys|attributes|", "Survey_Coordinates|attributes|",
                                "Survey_Measurements|features|32632",
                                "Survey_Points|features|32632", "Survey_Setups|features|32632"}));
  // In this GeoPackage table a z of 2 means that Z is optional. The layers need that, since a
  // point without any height is stored 2-D next to points with Z.
  EXPECT_EQ(Rows("SELECT table_name || '|' || column_name || '|' || geometry_type_name || '|' || "
                 "srs_id || '|' || z FROM gpkg_geometry_columns ORDER BY 1"),
            (std::vector<std::string>{"Survey_Measurements|geom|LINESTRING|32632|2",
                                      "Survey_Points|geom|POINT|32632|2",
                                      "Survey_Setups|geom|POINT|32632|2"}));
  EXPECT_EQ(Rows("SELECT table_name || '|' || extension_name FROM gpkg_extensions ORDER BY 1"),
            (std::vector<std::string>{"Survey_Measurements|gpkg_rtree_index",
                                      "Survey_Points|gpkg_rtree_index",
                                      "Survey_Setups|gpkg_rtree_index"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM gpkg_spatial_ref_sys WHERE srs_id = 32632"),
            (std::vector<std::string>{"1"}));
  // The R*Tree keeps 32-bit floats rounded outwards, so the box is asked to enclose the easting
  // instead of being equal to it. P2, at 500300.0, lies outside, which leaves one row.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Survey_Points p JOIN rtree_Survey_Points_geom r ON r.id = "
                 "p.fid WHERE r.minx <= 500100.5 AND r.maxx >= 500100.5"),
            (std::vector<std::string>{"1"}));

  // Every height reaches its point's row: its own, else its coordinate's; the easting, northing
  // and height fields show the position and height in effect.
  EXPECT_EQ(Rows("SELECT name || '|' || ifnull(height, 'N') || '|' || ifnull(elevation, 'N') || "
                 "'|' || easting || '|' || northing || '|' || hex(geom) FROM Survey_Points "
                 "ORDER BY fid"),
            (std::vector<std::string>{
                "P1|12.5|12.5|500100.5|5300200.25|" + PointZ(500100.5, 5300200.25, 12.5),
                "P2|13.0|13.0|500300.0|5300100.0|" + PointZ(500300.0, 5300100.0, 13.0)}));
  // The first coordinate stays without a height although P1 has one: a point's own height is not
  // passed on to its coordinate.
  EXPECT_EQ(Rows("SELECT easting || '|' || northing || '|' || ifnull(height, 'N') FROM "
                 "Survey_Coordinates ORDER BY fid"),
            (std::vector<std::string>{"500100.5|5300200.25|N", "500300.0|5300100.0|13.0"}));
  // The setup has no position of its own here; its geometry is that of its station P1, Z included.
  EXPECT_EQ(Rows("SELECT station || '|' || hex(geom) FROM Survey_Setups"),
            (std::vector<std::string>{"P1|" + PointZ(500100.5, 5300200.25, 12.5)}));
  // A line string of two points, 3-D as both have heights; its ends by their names.
  EXPECT_EQ(Rows("SELECT station || '|' || target || '|' || hex(geom) FROM Survey_Measurements"),
            (std::vector<std::string>{
                "P1|P2|" + LineZ(500100.5, 5300200.25, 12.5, 500300.0, 5300100.0, 13.0)}));
  // The relations, in order, and no value outside the tables' columns but P1's own height: its
  // fields show its coordinate's position.
  EXPECT_EQ(
      Rows("SELECT COUNT(*) FROM Survey_Relations r JOIN Survey_Points p ON p.fid = r.related "
           "WHERE r.role = 1 AND p.name = 'P1'"),
      (std::vector<std::string>{"2"}));
  // P2 has no row here, because the height its field shows belongs to its coordinate. A row of
  // this kind is what tells an own height from a shown one.
  EXPECT_EQ(Rows("SELECT name || '|' || value FROM Survey_Values"),
            (std::vector<std::string>{"Height|12.5"}));
}

// Asks GDAL itself how it sees the file, since correct registration rows alone do not prove that a
// GIS accepts the layers.
TEST_F(SurveyLayersTest, ogrinfo_lists_the_tables_as_layers_with_typed_fields_without_a_warning) {
  if (!GdalInstalled()) GTEST_SKIP() << "ogrinfo is not installed";
  MergeSmallBook();
  // GIS tools expect a GeoPackage to be named so.
  const std::string copy = dir_.File("survey.gpkg");
  std::filesystem::copy_file(path_, copy);
  const std::string out = dir_.File("ogrinfo.txt"), err = dir_.File("ogrinfo-errors.txt");
  // A warning does not make ogrinfo fail, so a zero exit status and an empty error stream are both
  // required.
  ASSERT_EQ(
      std::system(("ogrinfo -so -al '" + copy + "' > '" + out + "' 2> '" + err + "'").c_str()), 0);
  const std::string listing = ReadFile(out);
  EXPECT_EQ(ReadFile(err), "");
  struct Layer {
    const char* name;
    const char* geometry;
    int count;
    std::vector<const char*> fields;
  };
  // The counts are those of the small book. A field is written as the start of its line in the
  // listing, with the colon, so that hz_angle cannot be satisfied by the line of hz_angle_type.
  const Layer layers[] = {
      {"Survey_Points",
       "3D Point",
       2,
       {"name: String", "height: Real", "date: DateTime", "elevation: Real", "code: String"}},
      {"Survey_Setups", "3D Point", 1, {"station: String", "instrument_height: Real"}},
      {"Survey_Measurements",
       "3D Line String",
       1,
       {"station: String", "target: String", "hz_angle: Real", "hz_angle_type: Integer",
        "compensator_on: Integer(Int16)"}},
  };
  for (const Layer& layer : layers) {
    const size_t at = listing.find(std::string("Layer name: ") + layer.name + "\n");
    ASSERT_NE(at, std::string::npos) << layer.name;
    // Cuts out the part of the listing from this layer's heading to the next one. For the last
    // layer find returns npos, and the very large length that results makes substr run to the end
    // of the text.
    const std::string block = listing.substr(at, listing.find("Layer name:", at + 1) - at);
    EXPECT_NE(block.find(std::string("Geometry: ") + layer.geometry + "\n"), std::string::npos)
        << block;
    EXPECT_NE(block.find("Feature Count: " + std::to_string(layer.count) + "\n"), std::string::npos)
        << block;
    // The second closing bracket ends the whole reference system, so the match is the id of the
    // system itself and not that of a part nested deeper in it.
    EXPECT_NE(block.find("ID[\"EPSG\",32632]]"), std::string::npos) << block;
    // The leading line break ties the match to the start of a line, so a field name inside another
    // one does not count.
    for (const char* field : layer.fields)
      EXPECT_NE(block.find(std::string("\n") + field), std::string::npos) << field << "\n" << block;
  }
}

// Goes through the edits a GIS can make in turn, changing, adding and deleting rows, and after
// each one reads the affected object through the survey interfaces.
TEST_F(SurveyLayersTest, what_a_gis_edits_adds_and_deletes_is_what_the_survey_reads) {
  if (!GdalInstalled()) GTEST_SKIP() << "ogrinfo is not installed";
  MergeSmallBook();
  const int32_t p1 = std::stoi(Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0]);
  const int32_t p2 = std::stoi(Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0]);
  const int32_t m = std::stoi(Rows("SELECT fid FROM Survey_Measurements")[0]);
  EXPECT_EQ(EditWithGdal("UPDATE Survey_Points SET name = 'P1b', height = 99.5 WHERE fid = " +
                         std::to_string(p1)),
            "");
  ComPtr<ISurveyObject> point;
  ASSERT_EQ(
      ClassOfKind(surveycore::kSurveyPointKind)->GetObject(p1, point.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_EQ(NameOf(point.Get()), "P1b");
  Variant height;
  point.As<ITLSurveyPoint>()->Height(&height);
  EXPECT_EQ(height, Variant(99.5));
  // Let go before the next edit, so that the test holds no object of a dataset that is about to be
  // released and whose file is replaced.
  point.Reset();

  // A row added without a fid takes one no other object holds; one given a taken fid is refused.
  EXPECT_EQ(EditWithGdal("INSERT INTO Survey_Points(survey, name) VALUES (1, 'P9')"), "");
  const int32_t added = std::stoi(Rows("SELECT fid FROM Survey_Points WHERE name = 'P9'")[0]);
  // Fids are unique over all the survey's tables, not just within one. Counting in Survey_Points
  // alone would give 5 after P1 and P2 with 3 and 4, and that is already the measurement.
  EXPECT_GT(added, m);
  ASSERT_EQ(
      ClassOfKind(surveycore::kSurveyPointKind)->GetObject(added, point.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_EQ(NameOf(point.Get()), "P9");
  point.Reset();
  // Here the measurement's fid is given on purpose. It is free within Survey_Points, so the
  // refusal has to come from a check over the whole dataset, and its message reaches the user
  // through GDAL.
  EXPECT_NE(EditWithGdal("INSERT INTO Survey_Points(fid, survey, name) VALUES (" +
                         std::to_string(m) + ", 1, 'P10')")
                .find("Another object of the survey dataset has this fid"),
            std::string::npos);
  // The survey numbers its own objects after the added row.
  ComPtr<ISurveyObject> later = NewObject(surveycore::kCoordinateKind);
  ASSERT_EQ(MergeAll({later.Get()}), S_OK);
  int32_t laterId = 0;
  later->ObjectID(&laterId);
  // The number the GIS took for its row is used up for the survey too; otherwise the new
  // coordinate would share an id with P9.
  EXPECT_GT(laterId, added);
  later.Reset();

  // A deleted target leaves its measurement without it.
  EXPECT_EQ(EditWithGdal("DELETE FROM Survey_Points WHERE fid = " + std::to_string(p2)), "");
  ComPtr<ISurveyObject> measurement;
  ASSERT_EQ(
      ClassOfKind(surveycore::kMeasurementKind)->GetObject(m, measurement.ReleaseAndGetAddressOf()),
      S_OK);
  // The measurement began with two relations, to its station and to its target. Deleting P2's row
  // removes the second, so the object still reads and has one.
  int32_t count = 0;
  measurement.As<ISurveyRelationsEdit>()->RelatedCount(&count);
  EXPECT_EQ(count, 1);
}

// Rows another program left inconsistent are refused by name, one at a time; the others read.
TEST_F(SurveyLayersTest, a_row_left_unreadable_is_refused_naming_its_table_and_row) {
  MergeSmallBook();
  const std::string p1 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0];
  const std::string p2 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0];
  const std::string c1 = Rows("SELECT MIN(fid) FROM Survey_Coordinates")[0];
  struct Case {
    const char* name;
    std::string sql;
    std::string message;
  };
  // SQLite stores text in a numeric column without complaint, so such rows can really occur. Each
  // case damages one field. The last one damages P1's coordinate instead of P1: reading the point
  // reads the coordinate with it, and the message has to name the coordinate's row.
  const Case cases[] = {
      {"text in a number's field", "UPDATE Survey_Points SET height = 'high' WHERE fid = " + p1,
       "The row " + p1 +
           " of the table 'Survey_Points' holds 'high', not a number, in its field "
           "'height'"},
      {"no date in a date's field", "UPDATE Survey_Points SET date = 'soon' WHERE fid = " + p1,
       "The row " + p1 +
           " of the table 'Survey_Points' holds 'soon', not a date, in its field "
           "'date'"},
      {"a line for a point",
       "UPDATE Survey_Points SET geom = (SELECT geom FROM Survey_Measurements) WHERE fid = " + p1,
       "The row " + p1 + " of the table 'Survey_Points' holds a geometry that is not a point"},
      {"text in the elevation", "UPDATE Survey_Points SET elevation = 'low' WHERE fid = " + p1,
       "The row " + p1 +
           " of the table 'Survey_Points' holds 'low', not a number, in its field 'elevation'"},
      {"text in its coordinate's number",
       "UPDATE Survey_Coordinates SET easting = 'far' WHERE fid = " + c1,
       "The row " + c1 +
           " of the table 'Survey_Coordinates' holds 'far', not a number, in its field "
           "'easting'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gdb::Database::Open(path_, false)->Execute(c.sql);
    // Opened again so that the point is read from the changed row and not served from an object
    // read earlier.
    Reopen();
    ComPtr<ISurveyObject> point;
    EXPECT_EQ(ClassOfKind(surveycore::kSurveyPointKind)
                  ->GetObject(std::stoi(p1), point.ReleaseAndGetAddressOf()),
              E_FAIL);
    // Read directly after the failed call, since the read of P2 that follows may replace the
    // error.
    EXPECT_EQ(LastError(), c.message);
    // One bad row must not block its neighbours. This is an ASSERT because NameOf uses the object.
    ASSERT_EQ(ClassOfKind(surveycore::kSurveyPointKind)
                  ->GetObject(std::stoi(p2), point.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(NameOf(point.Get()), "P2");
    point.Reset();
    Reopen();
    // Clears each field that a case may have damaged and puts the easting back, so the next case
    // starts with its own damage alone. P1 is left without a geometry, which the check after the
    // loop builds on.
    gdb::Database::Open(path_, false)
        ->Execute(
            "UPDATE Survey_Points SET height = NULL, date = NULL, geom = NULL, elevation = "
            "NULL WHERE fid = " +
            p1 + "; UPDATE Survey_Coordinates SET easting = 500100.5 WHERE fid = " + c1);
  }
  // A point without a geometry reads as one without a position.
  Reopen();
  ComPtr<ISurveyObject> point;
  ASSERT_EQ(ClassOfKind(surveycore::kSurveyPointKind)
                ->GetObject(std::stoi(p1), point.ReleaseAndGetAddressOf()),
            S_OK);
  // P1 is still related to a coordinate with an easting and a northing, but its shape is read from
  // the geometry of its own row. That is NULL now, so the call succeeds and gives no shape.
  ComPtr<IGeometry> shape;
  ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(shape);
}

// A point whose height is its coordinate's shows it again, with its setups, as soon as the
// coordinate alone is written with another height; a point's own height stays.
TEST_F(SurveyLayersTest,
       a_coordinates_new_height_redraws_the_points_that_show_it_and_their_setups) {
  // The small book has a setup on P1 only, so a second one is put on P2 to see that setups follow
  // a coordinate's height through the point.
  MergeSmallBook();
  const std::string p2 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0];
  ComPtr<ISurveyObject> setup = NewObject(surveycore::kSetupKind);
  setup.As<ISurveyRelationsEdit>()->AddRelated(Stored(surveycore::kSurveyPointKind, p2).Get(), 1,
                                               -1);
  StoreAll({setup.Get()});
  const std::vector<std::string> coordinates =
      Rows("SELECT fid FROM Survey_Coordinates ORDER BY fid");
  ComPtr<ISurveyObject> c1 = Stored(surveycore::kCoordinateKind, coordinates[0]);
  ComPtr<ISurveyObject> c2 = Stored(surveycore::kCoordinateKind, coordinates[1]);
  // Both coordinates get new heights and neither point is stored. P1 has to stay at its own 12.5
  // although its coordinate now says 40.0, while P2 has to go from 13.0 to 14.5.
  ASSERT_EQ(c1.As<ITLSurveyCoordinate>()->SetHeight(Variant(40.0)), S_OK);
  ASSERT_EQ(c2.As<ITLSurveyCoordinate>()->SetHeight(Variant(14.5)), S_OK);
  StoreAll({c1.Get(), c2.Get()});
  EXPECT_EQ(Rows("SELECT name || '|' || ifnull(height, 'N') || '|' || elevation || '|' || "
                 "hex(geom) FROM Survey_Points ORDER BY fid"),
            (std::vector<std::string>{"P1|12.5|12.5|" + PointZ(500100.5, 5300200.25, 12.5),
                                      "P2|14.5|14.5|" + PointZ(500300.0, 5300100.0, 14.5)}));
  EXPECT_EQ(Rows("SELECT station || '|' || hex(geom) FROM Survey_Setups ORDER BY fid"),
            (std::vector<std::string>{"P1|" + PointZ(500100.5, 5300200.25, 12.5),
                                      "P2|" + PointZ(500300.0, 5300100.0, 14.5)}));
  // A height taken away leaves the point 2-D.
  ASSERT_EQ(c2.As<ITLSurveyCoordinate>()->SetHeight(Variant()), S_OK);
  StoreAll({c2.Get()});
  EXPECT_EQ(Rows("SELECT ifnull(elevation, 'N') || '|' || hex(geom) FROM Survey_Points WHERE fid "
                 "= " +
                 p2),
            (std::vector<std::string>{"N|" + Point2(500300.0, 5300100.0)}));
}

// The store writes a point's Z and elevation alike; a GIS that changes one of them (or its
// height field) changes the point's height. P1 holds its own height 12.5, P2 its coordinate's 13.
TEST_F(SurveyLayersTest, a_height_a_gis_gives_a_point_by_its_z_or_elevation_is_read_back) {
  // Edits P1 and P2 together in each case, because the same change has to give the right height
  // whether or not the point had one of its own.
  MergeSmallBook();
  const std::string p1 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0];
  const std::string p2 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0];
  // Builds one SQL text with an UPDATE for each point, the first set clause for P1 and the second
  // for P2.
  auto both = [&](const std::string& set1, const std::string& set2) {
    return "UPDATE Survey_Points SET " + set1 + " WHERE fid = " + p1 +
           "; UPDATE Survey_Points SET " + set2 + " WHERE fid = " + p2;
  };
  auto z = [](double x, double y, double height) {
    return "geom = X'" + PointZ(x, y, height) + "'";
  };
  const std::string z1 = z(500100.5, 5300200.25, 20.0), z2 = z(500300.0, 5300100.0, 21.0);
  struct Case {
    const char* name;
    std::string sql;
    Variant p1, p2;
  };
  // Z and elevation are compared with each other. If they differ, a GIS changed one of them: with
  // Z 20 and elevation 12.5 the height is 20, with Z 12.5 and elevation 22 it is 22, and when both
  // changed, to 20 and 22, Z wins. If they are equal, or one is missing, the height field decides,
  // which gives P1 12.5. An empty Variant for P2 means it has no height of its own, whatever its
  // coordinate says.
  const Case cases[] = {
      {"a Z changed", both(z1, z2), Variant(20.0), Variant(21.0)},
      {"an elevation changed", both("elevation = 22", "elevation = 23"), Variant(22.0),
       Variant(23.0)},
      {"Z and elevation changed apart", both(z1 + ", elevation = 22", z2 + ", elevation = 23"),
       Variant(20.0), Variant(21.0)},
      {"the height field changed", both("height = 24", "height = 25"), Variant(24.0),
       Variant(25.0)},
      // Alike, they are taken for the store's: the height field holds.
      {"Z and elevation changed alike", both(z1 + ", elevation = 20", z2 + ", elevation = 21"),
       Variant(12.5), Variant()},
      {"a Z taken away",
       both("geom = X'" + Point2(500100.5, 5300200.25) + "'",
            "geom = X'" + Point2(500300.0, 5300100.0) + "'"),
       Variant(12.5), Variant()},
      {"an elevation taken away", both("elevation = NULL", "elevation = NULL"), Variant(12.5),
       Variant()},
  };
  // Brings both rows back after a case, with Z and elevation alike again. P2's height field is set
  // to NULL and not to the 13 it showed, so later cases start with no height in that field.
  const std::string undo = both("height = 12.5, elevation = 12.5, " + z(500100.5, 5300200.25, 12.5),
                                "height = NULL, elevation = 13, " + z(500300.0, 5300100.0, 13.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dataset is released before the rows change and opened after it, for the edit and again
    // for the undo, so each case is read from the file.
    survey_.Reset(), dataset_.Reset(), workspace_.Reset();
    gdb::Database::Open(path_, false)->Execute(c.sql);
    Reopen();
    // Here c.p1 and c.p2 are the expected heights, while p1 and p2 are the fids of the two rows.
    EXPECT_EQ(HeightOf(p1), c.p1);
    EXPECT_EQ(HeightOf(p2), c.p2);
    survey_.Reset(), dataset_.Reset(), workspace_.Reset();
    gdb::Database::Open(path_, false)->Execute(undo);
    Reopen();
  }

  // Through GDAL, a geometry with an envelope; the point's coordinate written again keeps it, and
  // the point written again writes it into its fields.
  if (!GdalInstalled()) GTEST_SKIP() << "ogrinfo is not installed";
  // Unlike the blobs the store writes, this one has an envelope before the point, so the reader
  // has to skip it to find the Z.
  EXPECT_EQ(EditWithGdal("UPDATE Survey_Points SET geom = X'" +
                         PointZWithEnvelope(500300.0, 5300100.0, 31.5) + "' WHERE fid = " + p2),
            "");
  EXPECT_EQ(HeightOf(p2), Variant(31.5));
  // A row a GIS adds with a Z has that height.
  EXPECT_EQ(EditWithGdal("INSERT INTO Survey_Points(survey, name, geom) VALUES (1, 'P9', X'" +
                         PointZWithEnvelope(500200.0, 5300150.0, 7.25) + "')"),
            "");
  EXPECT_EQ(HeightOf(Rows("SELECT fid FROM Survey_Points WHERE name = 'P9'")[0]), Variant(7.25));
  // The highest fid among the coordinates is that of P2's coordinate, as the point added through
  // GDAL came without one.
  ComPtr<ISurveyObject> c2 =
      Stored(surveycore::kCoordinateKind, Rows("SELECT MAX(fid) FROM Survey_Coordinates")[0]);
  // P2 now has the height a GIS gave it, so a new height of its coordinate must no longer reach
  // it.
  ASSERT_EQ(c2.As<ITLSurveyCoordinate>()->SetHeight(Variant(14.0)), S_OK);
  StoreAll({c2.Get()});
  EXPECT_EQ(HeightOf(p2), Variant(31.5));
  ComPtr<ISurveyObject> point = Stored(surveycore::kSurveyPointKind, p2);
  // Any change will do here. What counts is that the point is stored again, which writes the 31.5
  // into its height and elevation fields and its geometry.
  ASSERT_EQ(point.As<ITLSurveyPoint>()->SetName("P2b"), S_OK);
  StoreAll({point.Get()});
  EXPECT_EQ(Rows("SELECT height || '|' || elevation || '|' || hex(geom) FROM Survey_Points WHERE "
                 "fid = " +
                 p2),
            (std::vector<std::string>{"31.5|31.5|" + PointZ(500300.0, 5300100.0, 31.5)}));
}

// A file written before a point's fields showed its position: P1's own height is in its height
// field alone, and no field of P2 shows its coordinate's. Each reads as it did, and the next
// write of a point fills its fields.
TEST_F(SurveyLayersTest, a_point_written_before_its_fields_showed_its_position_reads_as_it_did) {
  MergeSmallBook();
  const std::string p1 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0];
  const std::string p2 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0];
  survey_.Reset(), dataset_.Reset(), workspace_.Reset();
  // Recreates such a file from a current one: positions are emptied for both points, P2 loses the
  // height it showed, and the rows that mark own heights go. Z and elevation stay and are equal,
  // so they are not mistaken for a GIS's edit.
  gdb::Database::Open(path_, false)
      ->Execute(
          "UPDATE Survey_Points SET easting = NULL, northing = NULL; UPDATE Survey_Points "
          "SET height = NULL WHERE fid = " +
          p2 + "; DELETE FROM Survey_Values");
  Reopen();
  EXPECT_EQ(HeightOf(p1), Variant(12.5));
  EXPECT_EQ(HeightOf(p2), Variant());
  // The temporary ComPtrs live until the end of the whole statement, so the raw pointers in the
  // list are valid while they are stored.
  StoreAll({Stored(surveycore::kSurveyPointKind, p1).Get(),
            Stored(surveycore::kSurveyPointKind, p2).Get()});
  EXPECT_EQ(Rows("SELECT easting || '|' || northing || '|' || height FROM Survey_Points ORDER BY "
                 "fid"),
            (std::vector<std::string>{"500100.5|5300200.25|12.5", "500300.0|5300100.0|13.0"}));
  // P2's height field now shows 13.0, yet it must still read as having none of its own. Filling
  // the fields must not turn a shown height into an own one.
  EXPECT_EQ(HeightOf(p1), Variant(12.5));
  EXPECT_EQ(HeightOf(p2), Variant());
}

// A relation left to a row another program deleted without the file's triggers: the object is
// refused naming both rows, each time it is asked for; the others read, and so do objects whose
// side rows are gone.
TEST_F(SurveyLayersTest, an_object_related_to_a_deleted_row_is_refused_naming_both) {
  MergeSmallBook();
  const std::string p1 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0];
  const std::string p2 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0];
  const std::string m = Rows("SELECT fid FROM Survey_Measurements")[0];
  const std::string s = Rows("SELECT fid FROM Survey_Setups")[0];
  survey_.Reset(), dataset_.Reset(), workspace_.Reset();
  // The trigger is dropped first because with it the deletion of P2 would also remove the
  // relation, and the measurement would merely read with one relation fewer. The setup loses its
  // relations but keeps its row, to show the opposite case.
  gdb::Database::Open(path_, false)
      ->Execute("DROP TRIGGER Survey_Points_deleted; DELETE FROM Survey_Points WHERE fid = " + p2 +
                "; DELETE FROM Survey_Relations WHERE oid = " + s);
  Reopen();
  // Asked twice on the same dataset, because a half-read measurement left over from the first
  // attempt could otherwise be handed out by the second.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ComPtr<ISurveyObject> measurement;
    EXPECT_EQ(ClassOfKind(surveycore::kMeasurementKind)
                  ->GetObject(std::stoi(m), measurement.ReleaseAndGetAddressOf()),
              E_FAIL);
    EXPECT_EQ(LastError(), "The row " + m +
                               " of the table 'Survey_Measurements' is related in "
                               "'Survey_Relations' to the object " +
                               p2 + ", which the survey dataset does not hold");
  }
  EXPECT_EQ(HeightOf(p1), Variant(12.5));
  // The setup's relations are gone: it reads without them.
  ComPtr<ISurveyObject> setup = Stored(surveycore::kSetupKind, s);
  int32_t count = -1;
  // Stored returns null on failure, so this has to stop the test before the object is used.
  ASSERT_TRUE(setup);
  setup.As<ISurveyRelationsEdit>()->RelatedCount(&count);
  EXPECT_EQ(count, 0);
}

// SQLite takes any fid another program gives a row; the survey's ids are 32-bit.
TEST_F(SurveyLayersTest, a_row_given_a_fid_the_survey_cannot_hold_is_refused_naming_it) {
  MergeSmallBook();
  survey_.Reset(), dataset_.Reset(), workspace_.Reset();
  // The largest 32-bit id is 2147483647, well below 5000000000, while SQLite's own row ids have 64
  // bits.
  gdb::Database::Open(path_, false)
      ->Execute("INSERT INTO Survey_Points(fid, survey, name) VALUES (5000000000, 1, 'P9')");
  Reopen();
  ComPtr<IEnumSurveyObject> points;
  // No 32-bit id can name this row, so it is met by listing the class. The listing as a whole is
  // refused instead of leaving the row out or cutting its fid short.
  EXPECT_EQ(
      ClassOfKind(surveycore::kSurveyPointKind)->Objects(nullptr, points.ReleaseAndGetAddressOf()),
      E_FAIL);
  EXPECT_EQ(LastError(),
            "The row 5000000000 of the table 'Survey_Points' has a fid the survey cannot hold");
}

// A merge that meets a row another program left unreadable is refused with its message, and
// leaves the file as it was.
TEST_F(SurveyLayersTest, a_merge_that_meets_an_unreadable_row_is_refused_and_writes_nothing) {
  MergeSmallBook();
  const std::string p1 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0];
  const std::string p2 = Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0];
  // Both points are read while their rows are still in order. The damage to P2's row comes after
  // that, so it is the merge that runs into it.
  ComPtr<ISurveyObject> from = Stored(surveycore::kSurveyPointKind, p1);
  ComPtr<ISurveyObject> to = Stored(surveycore::kSurveyPointKind, p2);
  gdb::Database::Open(path_, false)
      ->Execute(
          "UPDATE Survey_Points SET geom = (SELECT geom FROM Survey_Measurements) WHERE "
          "fid = " +
          p2);
  // The sequences record the highest ids given out. They are compared after the merge to see that
  // a refused merge uses up no id.
  const std::vector<std::string> before = Rows(
      "SELECT COUNT(*) || '|' || MAX(seq) FROM "
      "sqlite_sequence WHERE name LIKE 'Survey_%'");
  // A new point that has nothing to do with the damaged row. It goes in ahead of the measurement,
  // so leaving it out of the file shows that the merge is refused as a whole.
  ComPtr<ISurveyObject> extra = PointAt(500200.0, 5300150.0);
  ComPtr<ISurveyObject> m = NewObject(surveycore::kMeasurementKind);
  m.As<ISurveyRelationsEdit>()->AddRelated(from.Get(), 1, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(to.Get(), 2, -1);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  for (ISurveyObject* object : {extra.Get(), m.Get()}) {
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(object, &handle), S_OK);
  }
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), E_FAIL);
  int32_t errors = 0;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&errors, &text), S_OK);
  EXPECT_EQ(text.str(),
            "The row " + p2 + " of the table 'Survey_Points' holds a geometry that is not a point");
  // Starts at -1 so that the 0 expected below must have been written by the call. A measurement
  // that was not stored has no id.
  int32_t oid = -1;
  m->ObjectID(&oid);
  EXPECT_EQ(oid, 0);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Survey_Points"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Survey_Measurements"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) || '|' || MAX(seq) FROM sqlite_sequence WHERE name LIKE "
                 "'Survey_%'"),
            before);
}

// Opens a file with the earlier tables and checks that the new tables hold the same six objects
// under their old ids, that nothing of the old layout remains, and that the survey can go on
// writing to it.
TEST_F(SurveyLayersTest, a_file_of_the_earlier_layout_is_converted_at_its_first_opening) {
  MergeSmallBook();
  MakeFileOfEarlierLayout();
  Reopen();
  // Counts the old tables together with the index on the relations and the trigger for the lines,
  // whose names start alike.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'SDB_Objects' OR name LIKE "
                 "'SDB_Values' OR name LIKE 'SDB_Relations%' OR name LIKE 'SDB_MeasurementLine%'"),
            (std::vector<std::string>{"0"}));
  // In the earlier file this name belonged to a view, so its type shows that it was replaced by a
  // real table.
  EXPECT_EQ(Rows("SELECT type FROM sqlite_master WHERE name = 'Survey_Points'"),
            (std::vector<std::string>{"table"}));
  // Ids, values, heights and lines as the objects held them; a value no column holds kept.
  EXPECT_EQ(Rows("SELECT fid || '|' || name || '|' || ifnull(height, 'N') || '|' || elevation || "
                 "'|' || hex(geom) FROM Survey_Points ORDER BY fid"),
            (std::vector<std::string>{"3|P1|12.5|12.5|" + PointZ(500100.5, 5300200.25, 12.5),
                                      "4|P2|13.0|13.0|" + PointZ(500300.0, 5300100.0, 13.0)}));
  // P1's own height beside its coordinate's position, which its fields show.
  EXPECT_EQ(Rows("SELECT oid || '|' || name || '|' || vt || '|' || value FROM Survey_Values"),
            (std::vector<std::string>{"3|Height|5|12.5", "3|Own.Colour|8|red"}));
  // A point's code and description are fields of its row.
  EXPECT_EQ(Rows("SELECT code || '|' || description FROM Survey_Points WHERE fid = 3"),
            (std::vector<std::string>{"TREE|oak"}));
  // The earlier file held no shape for the measurement. The line, with the Z of both ends, is
  // drawn during the conversion from the points and their heights.
  EXPECT_EQ(Rows("SELECT fid || '|' || station || '|' || target || '|' || hz_angle || '|' || "
                 "hex(geom) FROM Survey_Measurements"),
            (std::vector<std::string>{
                "5|P1|P2|1.25|" + LineZ(500100.5, 5300200.25, 12.5, 500300.0, 5300100.0, 13.0)}));
  EXPECT_EQ(Rows("SELECT fid || '|' || name || '|' || station FROM Survey_Setups"),
            (std::vector<std::string>{"6|S1|P1"}));
  ComPtr<ISurveyObject> point;
  ASSERT_EQ(ClassOfKind(surveycore::kSurveyPointKind)->GetObject(3, point.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(NameOf(point.Get()), "P1");
  ComPtr<IGeometry> shape;
  ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0, y = 0;
  ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 500100.5);
  EXPECT_EQ(y, 5300200.25);
  point.Reset();
  // The earlier ids are not given again, and the lines follow a moved point.
  ComPtr<ISurveyObject> next = NewObject(surveycore::kCoordinateKind);
  ASSERT_EQ(MergeAll({next.Get()}), S_OK);
  int32_t nextId = 0;
  next->ObjectID(&nextId);
  // The highest id in the earlier file was 6, so a new object gets 7 even though the new tables
  // were created and filled just now.
  EXPECT_EQ(nextId, 7);
  MovePoint("4", 512345.5, 5412345.25);
  // The first 34 hex digits, 17 bytes, are the header, geometry type and point count, so the text
  // from position 35 on is just the coordinates. Row 4 is P2, the end of the line: its x and y
  // change and its Z stays 13.0.
  EXPECT_EQ(Rows("SELECT substr(hex(geom), 35) FROM Survey_Measurements"),
            (std::vector<std::string>{Hex(500100.5, 5300200.25) + Hex(12.5) +
                                      Hex(512345.5, 5412345.25) + Hex(13.0)}));
}

// An earlier version made the measurements 2-D: opened again, the layer takes the heights of its
// points.
TEST_F(SurveyLayersTest, measurements_made_2d_take_z_when_the_file_is_opened_again) {
  MergeSmallBook();
  ReleaseDataset();
  workspace_.Reset();
  // A z of 0 forbids Z in the layer, which is how the file is made to look like one in which the
  // measurements were 2-D.
  gdb::Database::Open(path_, false)
      ->Execute("UPDATE gpkg_geometry_columns SET z = 0 WHERE table_name = 'Survey_Measurements'");
  Reopen();
  EXPECT_EQ(Rows("SELECT z FROM gpkg_geometry_columns WHERE table_name = 'Survey_Measurements'"),
            (std::vector<std::string>{"2"}));
  // Row 4 is P2 in the small book. Moving it makes the store draw the line again, and the line
  // must come out with Z at both ends.
  MovePoint("4", 512345.5, 5412345.25);
  EXPECT_EQ(Rows("SELECT substr(hex(geom), 35) FROM Survey_Measurements"),
            (std::vector<std::string>{Hex(500100.5, 5300200.25) + Hex(12.5) +
                                      Hex(512345.5, 5412345.25) + Hex(13.0)}));
}

// The conversion either succeeds completely or changes nothing: one object it cannot place must
// leave the old tables, views, indexes and triggers as they were.
TEST_F(SurveyLayersTest, a_conversion_that_fails_leaves_the_earlier_file_as_it_was) {
  MergeSmallBook();
  // An object of a kind no table holds.
  MakeFileOfEarlierLayout("INSERT INTO SDB_Objects VALUES (7, 'Survey', 1, 9, NULL, NULL, NULL);");
  // Names and types of everything in the schema, so that a new table left behind would show as
  // well as an old one lost.
  const std::vector<std::string> before =
      Rows("SELECT type || '|' || name FROM sqlite_master ORDER BY name");
  workspace_ = gdb::OpenWorkspace(path_);
  EXPECT_THROW(surveycore::OpenSurveyDataset(workspace_.Get(), "Survey"), com::ComError);
  workspace_.Reset();
  EXPECT_EQ(Rows("SELECT type || '|' || name FROM sqlite_master ORDER BY name"), before);
  // The 13 rows are those MakeFileOfEarlierLayout writes; the extra object brings none.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM SDB_Values"), (std::vector<std::string>{"13"}));
}

// A conversion needs to write. When the file does not allow it, opening has to fail with a message
// that says so, and the old tables stay in place.
TEST_F(SurveyLayersTest, a_file_of_the_earlier_layout_that_cannot_be_written_is_refused_as_it_is) {
  MergeSmallBook();
  MakeFileOfEarlierLayout();
  // Root writes any file it may open: an immutable one it may not.
  struct ReadOnly {
    // For an ordinary user, taking away the write permission is enough. Root is not bound by
    // permissions, so the file is made immutable, which not every file system or container allows;
    // made records whether it worked.
    explicit ReadOnly(const std::string& path) : path(path) {
      if (geteuid() != 0)
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
      else
        made = std::system(("chattr +i '" + path + "' 2> /dev/null").c_str()) == 0;
    }
    // Takes the immutable flag off again when the test ends, even through the skip or a failed
    // check, as otherwise the file could not be removed.
    ~ReadOnly() {
      if (geteuid() == 0 && made) std::system(("chattr -i '" + path + "'").c_str());
    }
    std::string path;
    // Initialised before the constructor's body runs: true for an ordinary user, false for root
    // until chattr has succeeded.
    bool made = geteuid() != 0;
  } readOnly(path_);
  if (!readOnly.made) GTEST_SKIP() << "the file cannot be made read-only here";
  workspace_ = gdb::OpenWorkspace(path_);
  // Written as try and catch instead of EXPECT_THROW because the text of the error is checked too.
  // Reaching the line after the call means that the file was opened, which is a failure.
  try {
    surveycore::OpenSurveyDataset(workspace_.Get(), "Survey");
    ADD_FAILURE() << "opened";
  } catch (const com::ComError& e) {
    EXPECT_NE(std::string(e.what()).find("converted when it is first opened for writing"),
              std::string::npos)
        << e.what();
  }
  workspace_.Reset();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM SDB_Objects"), (std::vector<std::string>{"6"}));
}

// Setups and measurements repeat the position and name of their points in their own rows. Storing
// just the point has to bring those rows up to date.
TEST_F(SurveyLayersTest, a_moved_or_renamed_point_redraws_its_setups_and_measurements) {
  MergeSmallBook();
  MovePoint(Rows("SELECT fid FROM Survey_Points WHERE name = 'P1'")[0], 512345.5, 5412345.25);
  EXPECT_EQ(Rows("SELECT hex(geom) FROM Survey_Setups"),
            (std::vector<std::string>{PointZ(512345.5, 5412345.25, 12.5)}));
  // Takes 32 hex digits from position 35, which are the 16 bytes of x and y of the line's start.
  // The moved point is P1, the station.
  EXPECT_EQ(Rows("SELECT substr(hex(geom), 35, 32) FROM Survey_Measurements"),
            (std::vector<std::string>{Hex(512345.5, 5412345.25)}));
  ComPtr<ISurveyObject> point;
  ASSERT_EQ(ClassOfKind(surveycore::kSurveyPointKind)
                ->GetObject(std::stoi(Rows("SELECT fid FROM Survey_Points WHERE name = 'P2'")[0]),
                            point.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(point.As<ITLSurveyPoint>()->SetName("P2b"), S_OK);
  StoreAll({point.Get()});
  EXPECT_EQ(Rows("SELECT station || '|' || target FROM Survey_Measurements"),
            (std::vector<std::string>{"P1|P2b"}));
}

// A new measurement is drawn from where its ends are once the write is done, whether they were
// stored before it or in it, and whether one of them moves in the same write before or after it.
TEST_F(SurveyLayersTest, a_new_measurements_line_joins_its_ends_as_the_write_leaves_them) {
  // A case with a moved end must also have its ends stored before: the move is made in that branch
  // alone, while the expected line below follows the moved field in either case.
  struct Case {
    const char* name;
    bool endsStoredBefore;
    int moved;  // 0 for none, 1 for the start, 2 for the end
    bool measurementFirst;
    int linesFirst = 0;  // other lines between the same ends, first in the write
  };
  // The last case puts 300 other lines ahead of the moved start, so they are met while the start's
  // old position is still the stored one. The line under test must nevertheless begin at the new
  // one.
  const Case cases[] = {
      {"ends stored before", true, 0, false},
      {"ends stored with it", false, 0, false},
      {"ends stored with it, after it", false, 0, true},
      {"start moves before it", true, 1, false},
      {"start moves after it", true, 1, true},
      {"end moves before it", true, 2, false},
      {"end moves after it", true, 2, true},
      {"start moves after hundreds of lines drawn from it", true, 1, false, 300},
  };
  // The points here have no heights, so the expected line is 2-D and starts differently from what
  // LineZ gives.
  const std::string header = "47500001787F0000010200000002000000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<ISurveyObject> from = PointAt(500100.5, 5300200.25);
    ComPtr<ISurveyObject> to = PointAt(500300.0, 5300100.0);
    ComPtr<ISurveyObject> m = NewObject(surveycore::kMeasurementKind);
    m.As<ISurveyRelationsEdit>()->AddRelated(from.Get(), 1, -1);
    m.As<ISurveyRelationsEdit>()->AddRelated(to.Get(), 2, -1);
    std::vector<ISurveyObject*> write{from.Get(), to.Get()};
    if (c.endsStoredBefore) {
      StoreAll(write);
      // The ends are in the file now. Only an end that moves goes into the second write, so an end
      // that stays has to be looked up from its row.
      write.clear();
      if (c.moved != 0) {
        ISurveyObject* moved = c.moved == 1 ? from.Get() : to.Get();
        Place(moved, 512345.5, 5412345.25);
        write.push_back(moved);
      }
    }
    // Puts the measurement before or after its ends in the write. The result must not depend on
    // that order.
    write.insert(c.measurementFirst ? write.begin() : write.end(), m.Get());
    // Keeps the extra lines alive, since the write list holds raw pointers only.
    std::vector<ComPtr<ISurveyObject>> lines;
    for (int i = 0; i < c.linesFirst; ++i) {
      lines.push_back(NewObject(surveycore::kMeasurementKind));
      lines.back().As<ISurveyRelationsEdit>()->AddRelated(from.Get(), 1, -1);
      lines.back().As<ISurveyRelationsEdit>()->AddRelated(to.Get(), 2, -1);
      // Inserting at position i keeps the extra lines together at the front in the order they were
      // made, with the moved end and the measurement after them.
      write.insert(write.begin() + i, lines.back().Get());
    }
    StoreAll(write);
    int32_t oid = 0;
    ASSERT_EQ(m->ObjectID(&oid), S_OK);
    const std::string start = c.moved == 1 ? Hex(512345.5, 5412345.25) : Hex(500100.5, 5300200.25);
    const std::string end = c.moved == 2 ? Hex(512345.5, 5412345.25) : Hex(500300.0, 5300100.0);
    // All cases write into the same dataset, so the line is looked up by the id it was given.
    EXPECT_EQ(Rows("SELECT hex(geom) FROM Survey_Measurements WHERE fid = " + std::to_string(oid)),
              (std::vector<std::string>{header + start + end}));
  }
}

// Points moved in one write, numbered next to each other and far apart, each take their lines.
TEST_F(SurveyLayersTest, the_lines_of_points_moved_in_one_write_follow_each_of_them) {
  // Three lines run from points of their own to one shared end. Storing only the moved starts must
  // give each line its own start again.
  ComPtr<ISurveyObject> end = PointAt(500300.0, 5300100.0);
  std::vector<ComPtr<ISurveyObject>> starts, others;
  for (int i = 0; i < 3; ++i) {
    if (i == 2)
      for (int j = 0; j < 10; ++j) others.push_back(PointAt(500000.0 + j, 5300000.0));
    starts.push_back(PointAt(500100.0 + i, 5300200.0));
  }
  std::vector<ISurveyObject*> write{end.Get()};
  for (const auto& object : others) write.push_back(object.Get());
  for (const auto& object : starts) write.push_back(object.Get());
  StoreAll(write);
  std::vector<ComPtr<ISurveyObject>> measurements;
  write.clear();
  for (const auto& start : starts) {
    measurements.push_back(NewObject(surveycore::kMeasurementKind));
    measurements.back().As<ISurveyRelationsEdit>()->AddRelated(start.Get(), 1, -1);
    measurements.back().As<ISurveyRelationsEdit>()->AddRelated(end.Get(), 2, -1);
    write.push_back(measurements.back().Get());
  }
  StoreAll(write);
  write.clear();
  // The points are stored in another order than the one they were made in, and each gets a
  // different easting: 512347.5, 512345.5 and 512346.5. Lines assigned to the wrong point would
  // therefore show.
  for (int i : {2, 0, 1}) {
    Place(starts[i].Get(), 512345.5 + i, 5412345.25);
    write.push_back(starts[i].Get());
  }
  StoreAll(write);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    int32_t oid = 0;
    ASSERT_EQ(measurements[i]->ObjectID(&oid), S_OK);
    EXPECT_EQ(Rows("SELECT substr(hex(geom), 35) FROM Survey_Measurements WHERE fid = " +
                   std::to_string(oid)),
              (std::vector<std::string>{Hex(512345.5 + i, 5412345.25) + Hex(500300.0, 5300100.0)}));
  }
}

// A write of many objects builds the spatial indexes anew in one pass rather than row by row:
// they answer as the triggers' would, and the triggers keep them after it. Some points have no
// position, so that the indexed ids have gaps.
TEST_F(SurveyLayersTest, a_large_write_builds_the_spatial_indexes_in_one_pass_and_keeps_triggers) {
  constexpr int kPoints = 1200;
  std::vector<ComPtr<ISurveyObject>> objects;
  std::vector<ISurveyObject*> write;
  int inBox = 0, unplaced = 0;
  for (int i = 0; i < kPoints; ++i) {
    // Points 7, 107, up to 1107 get no position, 12 out of 1200, so 1188 points belong in the
    // index.
    if (i % 100 == 7) {
      objects.push_back(NewObject(surveycore::kSurveyPointKind));
      ++unplaced;
      continue;
    }
    // Steps of 0.75 and whole numbers of this size are held exactly in the index's 32-bit floats,
    // so the count made here can be compared with the index's answer without allowing for
    // rounding. Point 5, for example, lies at 500003.75, 5300185.
    const double x = 500000.0 + i * 0.75, y = 5300000.0 + (i * 37) % 1000;
    objects.push_back(PointAt(x, y));
    // Adds 1 for a point inside the box and 0 otherwise. The limits must be the same as in the
    // query on the index further down.
    inBox += x <= 500300.0 && y >= 5300200.0 && y <= 5300600.0;
  }
  // Lines from the first point to each other one, drawn as the write ends.
  for (int i = 1; i < kPoints; ++i) {
    objects.push_back(NewObject(surveycore::kMeasurementKind));
    objects.back().As<ISurveyRelationsEdit>()->AddRelated(objects[0].Get(), 1, -1);
    objects.back().As<ISurveyRelationsEdit>()->AddRelated(objects[i].Get(), 2, -1);
  }
  for (const auto& object : objects) write.push_back(object.Get());
  StoreAll(write);
  // SQLite's rtreecheck answers ok when the tree is consistent. The setups are checked too,
  // although this write contains none, as their index must also be intact after it.
  for (const char* table : {"Points", "Measurements", "Setups"})
    EXPECT_EQ(Rows(std::string("SELECT rtreecheck('rtree_Survey_") + table + "_geom')"),
              (std::vector<std::string>{"ok"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM rtree_Survey_Points_geom"),
            (std::vector<std::string>{std::to_string(kPoints - unplaced)}));
  // There are 1199 measurements, one to each point after the first. The 12 whose end has no
  // position cannot be drawn, which leaves 1187 in the index.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM rtree_Survey_Measurements_geom r JOIN Survey_Measurements m"
                 " ON m.fid = r.id"),
            (std::vector<std::string>{std::to_string(kPoints - 1 - unplaced)}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM rtree_Survey_Points_geom WHERE minx <= 500300.0 AND "
                 "miny >= 5300200.0 AND maxy <= 5300600.0"),
            (std::vector<std::string>{std::to_string(inBox)}));
  // Counts the triggers of the three layers' indexes together. Building an index in one pass must
  // leave them in place, or later row by row writes would no longer reach it.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                 "'rtree_Survey_%'"),
            (std::vector<std::string>{"18"}));
  // The index of the relations by related object, made again after the write, finds them all.
  int32_t first = 0;
  ASSERT_EQ(objects[0]->ObjectID(&first), S_OK);
  // INDEXED BY makes SQLite use this very index or fail, so a missing one cannot go unnoticed. All
  // 1199 measurements count here, including those without a geometry.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Survey_Relations INDEXED BY Survey_Relations_related"
                 " WHERE related = " +
                 std::to_string(first) + " AND role = 1"),
            (std::vector<std::string>{std::to_string(kPoints - 1)}));
  EXPECT_EQ(Rows("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));

  // A small write after it is kept by the triggers.
  int32_t oid = 0;
  ASSERT_EQ(objects[5]->ObjectID(&oid), S_OK);
  MovePoint(std::to_string(oid), 450000.5, 5500000.25);
  // The northing 5500000.25 does not fit exactly in a 32-bit float, so the query asks for boxes
  // that enclose the point. Finding this id alone shows that the triggers carried the move into
  // the index.
  EXPECT_EQ(Rows("SELECT id FROM rtree_Survey_Points_geom WHERE minx <= 450000.5 AND maxx >= "
                 "450000.5 AND miny <= 5500000.25 AND maxy >= 5500000.25"),
            (std::vector<std::string>{std::to_string(oid)}));
  EXPECT_EQ(Rows("SELECT rtreecheck('rtree_Survey_Points_geom')"),
            (std::vector<std::string>{"ok"}));
}

// The first write into an empty table builds the index from the rows it inserts; a later one
// from the whole table, so the earlier rows stay found.
TEST_F(SurveyLayersTest, a_second_large_write_keeps_the_rows_of_the_first_in_the_spatial_index) {
  constexpr int kPoints = 1000;
  // Two writes of 1000 points each, 100 km apart, so that each group can be counted on its own.
  // The first meets an empty table, the second one that already has rows.
  for (double west : {500000.0, 600000.0}) {
    std::vector<ComPtr<ISurveyObject>> objects;
    std::vector<ISurveyObject*> write;
    for (int i = 0; i < kPoints; ++i) objects.push_back(PointAt(west + i, 5300000.0 + i % 7));
    for (const auto& object : objects) write.push_back(object.Get());
    StoreAll(write);
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM rtree_Survey_Points_geom"),
            (std::vector<std::string>{std::to_string(2 * kPoints)}));
  // The eastings of a group run from its western limit to 999 more, all below the upper bound, so
  // each range holds exactly one of the two writes.
  for (const char* west : {"500000.0", "600000.0"})
    EXPECT_EQ(Rows(std::string("SELECT COUNT(*) FROM rtree_Survey_Points_geom WHERE minx >= ") +
                   west + " AND maxx < " + west + " + 1000.0"),
              (std::vector<std::string>{std::to_string(kPoints)}));
  EXPECT_EQ(Rows("SELECT rtreecheck('rtree_Survey_Points_geom')"),
            (std::vector<std::string>{"ok"}));
}

// A large write may take triggers and indexes away while it runs, so a failure in the middle must
// bring them back along with the rows.
TEST_F(SurveyLayersTest, a_large_write_that_fails_leaves_the_spatial_indexes_and_their_triggers) {
  std::vector<ComPtr<ISurveyObject>> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(PointAt(500000.0 + i, 5300000.0));
  // Its station is stored nowhere: the write is refused there.
  ComPtr<ISurveyObject> stray = PointAt(500000.0, 5300000.0);
  objects.push_back(NewObject(surveycore::kMeasurementKind));
  objects.back().As<ISurveyRelationsEdit>()->AddRelated(stray.Get(), 1, -1);
  objects.back().As<ISurveyRelationsEdit>()->AddRelated(objects[0].Get(), 2, -1);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  for (const auto& object : objects) {
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(object.Get(), &handle), S_OK);
  }
  EXPECT_TRUE(FAILED(merger->Merge(VARIANT_TRUE, -1, nullptr)));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                 "'rtree_Survey_%'"),
            (std::vector<std::string>{"18"}));
  // The index on the relations is also part of what must be there again, just as after a write
  // that succeeds.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = "
                 "'Survey_Relations_related'"),
            (std::vector<std::string>{"1"}));
  // None of the 1000 points stays behind, although nothing was wrong with them.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Survey_Points"), (std::vector<std::string>{"0"}));
  // A write after it is kept by the triggers.
  StoreAll({objects[0].Get()});
  // One of the refused points can be stored afterwards, and the index then holds that row alone,
  // with no entries left from the failed write.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM rtree_Survey_Points_geom"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Rows("SELECT rtreecheck('rtree_Survey_Points_geom')"),
            (std::vector<std::string>{"ok"}));
}

// The envelope a large write gives the spatial index without reading the geometry back is the
// one read back from it, bit for bit: a zero's sign, ends without a number, lines either way.
TEST(DrawnEnvelopeTest, is_the_envelope_read_back_from_the_geometry_drawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Heights are mixed in to show that they have no effect on the x and y envelope. Besides plain
  // positions there are zeros of either sign, missing numbers in x, in y or in both, infinities,
  // and numbers too small or too large for a 32-bit float.
  const std::vector<gdb::PointCoordinates> points = {{500100.5, 5300200.25, std::nullopt},
                                                     {-0.0, 0.0, 12.5},
                                                     {0.0, -0.0, std::nullopt},
                                                     {-3.25, -7.5, -1.0},
                                                     {nan, 4.0, 1.0},
                                                     {4.0, nan, std::nullopt},
                                                     {nan, nan, std::nullopt},
                                                     {inf, -inf, nan},
                                                     {1e-310, -1e300, 0.0}};
  // Compares the bit patterns because == on doubles takes -0.0 for 0.0 and never finds a NaN equal
  // to itself. No envelope gives an empty list, which differs from the four numbers of any
  // envelope.
  auto bits = [](const std::optional<gdb::GeometryEnvelope>& e) {
    std::vector<uint64_t> b;
    if (e)
      for (double d : {e->minX, e->maxX, e->minY, e->maxY}) {
        uint64_t u = 0;
        std::memcpy(&u, &d, sizeof u);
        b.push_back(u);
      }
    return b;
  };
  auto readBack = [](const std::vector<uint8_t>& g) {
    return gdb::EnvelopeOfGeoPackageBinary(g.data(), g.size());
  };
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    const gdb::PointCoordinates& a = points[i];
    const std::optional<gdb::GeometryEnvelope> point = surveycore::DrawnEnvelope({&a});
    EXPECT_EQ(bits(point), bits(readBack(surveycore::PointGeometry(32632, a))));
    // A single point has an envelope exactly when both x and y are numbers. An infinity counts as
    // one, and a missing height does not matter.
    EXPECT_EQ(point.has_value(), !std::isnan(a.x) && !std::isnan(a.y));
    // Runs over the full list again for each start, so a pair is tried in both directions and a
    // point is also joined to itself. With nine points that makes 81 lines.
    for (size_t j = 0; j < points.size(); ++j) {
      SCOPED_TRACE(j);
      const gdb::PointCoordinates& b = points[j];
      EXPECT_EQ(bits(surveycore::DrawnEnvelope({&a, &b})),
                bits(readBack(surveycore::LineGeometry(32632, a, b))));
    }
  }
}

}  // namespace
}  // namespace surveycore_test
