#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SurveyDatasetFixture.h"
#include "com/ClassRegistry.h"
#include "gdb/Database.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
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
  void MergeSmallBook() {
    ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
    ComPtr<ISurveyObject> c2 = Coordinate(500300.0, 5300100.0);
    ComPtr<ISurveyObject> p1 = Point("P1", c1.Get(), 12.5);
    ComPtr<ISurveyObject> p2 = Point("P2", c2.Get(), 13.0);
    ComPtr<ISurveyObject> m = NewObject(surveycore::kMeasurementKind);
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
  ComPtr<ISurveyObject> Coordinate(double e, double n) {
    ComPtr<ISurveyObject> c = NewObject(surveycore::kCoordinateKind);
    c.As<ITLSurveyCoordinate>()->SetEasting(Variant(e));
    c.As<ITLSurveyCoordinate>()->SetNorthing(Variant(n));
    return c;
  }
  ComPtr<ISurveyObject> Point(const char* name, ISurveyObject* coordinate, double height) {
    ComPtr<ISurveyObject> p = NewObject(surveycore::kSurveyPointKind);
    p.As<ITLSurveyPoint>()->SetName(name);
    p.As<ITLSurveyPoint>()->SetHeight(Variant(height));
    p.As<ISurveyRelationsEdit>()->AddRelated(coordinate, 3, -1);
    return p;
  }
  // The rows of a query as text, columns joined by '|', blobs in hex.
  std::vector<std::string> Rows(const std::string& sql) {
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(path_, false);
    gdb::Statement s = db->Prepare(sql);
    std::vector<std::string> rows;
    while (s.Step()) rows.push_back(s.ColumnCount() ? s.Text(0) : "");
    return rows;
  }
  static std::string Hex(double x, double y) {
    unsigned char bytes[16];
    std::memcpy(bytes, &x, 8);
    std::memcpy(bytes + 8, &y, 8);
    std::string hex;
    for (unsigned char b : bytes)
      hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
    return hex;
  }
  // A file as one written before the layers: no shape column, nothing registered.
  void MakeFileOfBefore() {
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(path_, false);
    for (const char* layer : {"Survey_Points", "Survey_Setups", "Survey_Measurements"})
      db->Execute(std::string("DROP VIEW \"") + layer + "\"");
    db->Execute(
        "DELETE FROM gpkg_geometry_columns WHERE table_name LIKE 'Survey_%';"
        "DELETE FROM gpkg_contents WHERE table_name LIKE 'Survey_%' OR table_name = "
        "'SDB_Surveys';"
        "ALTER TABLE SDB_Objects DROP COLUMN shape");
  }
  // Stores the point of the layer row `fid` at (x, y) through an insert cache.
  void MovePoint(const std::string& fid, double x, double y) {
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
  ComPtr<ISurveyObject> PointAt(double x, double y) {
    ComPtr<ISurveyObject> point = NewObject(surveycore::kSurveyPointKind);
    Place(point.Get(), x, y);
    return point;
  }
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
    std::vector<IUnknown*> all(objects.begin(), objects.end());
    ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()), S_OK);
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(SurveyLayersTest, points_setups_and_measurements_are_feature_layers_in_the_datasets_srs) {
  MergeSmallBook();
  EXPECT_EQ(
      Rows("SELECT table_name || '|' || data_type || '|' || ifnull(srs_id, '') FROM gpkg_contents "
           "WHERE table_name LIKE 'Survey_%' OR table_name = 'SDB_Surveys' ORDER BY 1"),
      (std::vector<std::string>{"SDB_Surveys|attributes|", "Survey_Measurements|features|32632",
                                "Survey_Points|features|32632", "Survey_Setups|features|32632"}));
  EXPECT_EQ(Rows("SELECT table_name || '|' || column_name || '|' || geometry_type_name || '|' || "
                 "srs_id FROM gpkg_geometry_columns ORDER BY 1"),
            (std::vector<std::string>{"Survey_Measurements|geom|LINESTRING|32632",
                                      "Survey_Points|geom|POINT|32632",
                                      "Survey_Setups|geom|POINT|32632"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM gpkg_spatial_ref_sys WHERE srs_id = 32632"),
            (std::vector<std::string>{"1"}));

  const std::string p1 = Hex(500100.5, 5300200.25), p2 = Hex(500300.0, 5300100.0);
  EXPECT_EQ(Rows("SELECT ifnull(name, 'N') || '|' || ifnull(height, 'N') || '|' || "
                 "ifnull(substr(hex(geom), -32), 'N') FROM "
                 "Survey_Points ORDER BY fid"),
            (std::vector<std::string>{"P1|12.5|" + p1, "P2|13.0|" + p2}));
  EXPECT_EQ(Rows("SELECT substr(hex(geom), -32) FROM Survey_Setups"),
            (std::vector<std::string>{p1}));
  // GP, version 0, little endian without envelope, SRS 32632, a line string of two points.
  EXPECT_EQ(Rows("SELECT hex(geom) FROM Survey_Measurements"),
            (std::vector<std::string>{"47500001787F0000010200000002000000" + p1 + p2}));
}

TEST_F(SurveyLayersTest, ogrinfo_lists_the_layers_without_a_warning) {
  if (std::system("command -v ogrinfo > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "ogrinfo is not installed";
  MergeSmallBook();
  // GIS tools expect a GeoPackage to be named so.
  const std::string copy = dir_.File("survey.gpkg");
  std::filesystem::copy_file(path_, copy);
  const std::string out = dir_.File("ogrinfo.txt"), err = dir_.File("ogrinfo-errors.txt");
  ASSERT_EQ(
      std::system(("ogrinfo -so -al '" + copy + "' > '" + out + "' 2> '" + err + "'").c_str()), 0);
  const std::string listing = ReadFile(out);
  EXPECT_EQ(ReadFile(err), "");
  struct Layer {
    const char* name;
    const char* geometry;
    int count;
  };
  for (const Layer& layer : {Layer{"Survey_Points", "Point", 2}, Layer{"Survey_Setups", "Point", 1},
                             Layer{"Survey_Measurements", "Line String", 1}}) {
    const size_t at = listing.find(std::string("Layer name: ") + layer.name + "\n");
    ASSERT_NE(at, std::string::npos) << layer.name;
    const std::string block = listing.substr(at, listing.find("Layer name:", at + 1) - at);
    EXPECT_NE(block.find(std::string("Geometry: ") + layer.geometry + "\n"), std::string::npos)
        << block;
    EXPECT_NE(block.find("Feature Count: " + std::to_string(layer.count) + "\n"), std::string::npos)
        << block;
    EXPECT_NE(block.find("ID[\"EPSG\",32632]]"), std::string::npos) << block;
  }
  EXPECT_EQ(listing.find("Layer name: SDB_Values"), std::string::npos);
}

TEST_F(SurveyLayersTest, a_file_written_before_the_layers_opens_and_gains_them) {
  MergeSmallBook();
  MakeFileOfBefore();
  ASSERT_EQ(Rows("SELECT COUNT(*) FROM gpkg_contents WHERE table_name LIKE 'Survey_%'"),
            (std::vector<std::string>{"0"}));
  Reopen();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM gpkg_contents WHERE table_name LIKE 'Survey_%'"),
            (std::vector<std::string>{"3"}));
  EXPECT_EQ(Rows("SELECT name || '|' || substr(hex(geom), -32) FROM Survey_Points ORDER BY fid"),
            (std::vector<std::string>{"P1|" + Hex(500100.5, 5300200.25),
                                      "P2|" + Hex(500300.0, 5300100.0)}));
  EXPECT_EQ(Rows("SELECT hex(geom) FROM Survey_Measurements"),
            (std::vector<std::string>{"47500001787F0000010200000002000000" +
                                      Hex(500100.5, 5300200.25) + Hex(500300.0, 5300100.0)}));
  // What the store reads back is as before.
  ComPtr<ISurveyObject> point;
  ASSERT_EQ(ClassOfKind(surveycore::kSurveyPointKind)
                ->GetObject(std::stoi(Rows("SELECT MIN(fid) FROM Survey_Points")[0]),
                            point.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0, y = 0;
  ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 500100.5);
  EXPECT_EQ(y, 5300200.25);
}

TEST_F(SurveyLayersTest, a_moved_point_moves_its_setups_and_measurements) {
  MergeSmallBook();
  MovePoint(Rows("SELECT MIN(fid) FROM Survey_Points")[0], 512345.5, 5412345.25);
  const std::string at = Hex(512345.5, 5412345.25);
  EXPECT_EQ(Rows("SELECT substr(hex(geom), -32) FROM Survey_Setups"),
            (std::vector<std::string>{at}));
  EXPECT_EQ(Rows("SELECT substr(hex(geom), 35, 32) FROM Survey_Measurements"),
            (std::vector<std::string>{at}));
}

// A new measurement is drawn from where its ends are once the write is done, whether they were
// stored before it or in it, and whether one of them moves in the same write before or after it.
TEST_F(SurveyLayersTest, a_new_measurements_line_joins_its_ends_as_the_write_leaves_them) {
  struct Case {
    const char* name;
    bool endsStoredBefore;
    int moved;  // 0 for none, 1 for the start, 2 for the end
    bool measurementFirst;
  };
  const Case cases[] = {
      {"ends stored before", true, 0, false},
      {"ends stored with it", false, 0, false},
      {"ends stored with it, after it", false, 0, true},
      {"start moves before it", true, 1, false},
      {"start moves after it", true, 1, true},
      {"end moves before it", true, 2, false},
      {"end moves after it", true, 2, true},
  };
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
      write.clear();
      if (c.moved != 0) {
        ISurveyObject* moved = c.moved == 1 ? from.Get() : to.Get();
        Place(moved, 512345.5, 5412345.25);
        write.push_back(moved);
      }
    }
    write.insert(c.measurementFirst ? write.begin() : write.end(), m.Get());
    StoreAll(write);
    int32_t oid = 0;
    ASSERT_EQ(m->ObjectID(&oid), S_OK);
    const std::string start = c.moved == 1 ? Hex(512345.5, 5412345.25) : Hex(500100.5, 5300200.25);
    const std::string end = c.moved == 2 ? Hex(512345.5, 5412345.25) : Hex(500300.0, 5300100.0);
    EXPECT_EQ(Rows("SELECT hex(geom) FROM Survey_Measurements WHERE fid = " + std::to_string(oid)),
              (std::vector<std::string>{header + start + end}));
  }
}

// Points moved in one write, numbered next to each other and far apart, each take their lines.
TEST_F(SurveyLayersTest, the_lines_of_points_moved_in_one_write_follow_each_of_them) {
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

// Earlier versions redrew the lines by triggers of the file, row by row; the store draws them
// itself, so such triggers would only draw them twice.
TEST_F(SurveyLayersTest,
       the_line_triggers_of_earlier_files_go_and_the_lines_follow_a_moved_target) {
  MergeSmallBook();
  gdb::Database::Open(path_, false)
      ->Execute(
          "CREATE TRIGGER SDB_MeasurementLine_related AFTER INSERT ON SDB_Relations BEGIN "
          "SELECT RAISE(ABORT, 'drawn row by row'); END;"
          "CREATE TRIGGER SDB_MeasurementLine_moved AFTER UPDATE OF shape ON SDB_Objects BEGIN "
          "SELECT RAISE(ABORT, 'drawn row by row'); END;");
  Reopen();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'SDB_%'"),
            (std::vector<std::string>{"0"}));
  MovePoint(Rows("SELECT MAX(fid) FROM Survey_Points")[0], 512345.5, 5412345.25);
  EXPECT_EQ(Rows("SELECT hex(geom) FROM Survey_Measurements"),
            (std::vector<std::string>{"47500001787F0000010200000002000000" +
                                      Hex(500100.5, 5300200.25) + Hex(512345.5, 5412345.25)}));
}

}  // namespace
}  // namespace surveycore_test
