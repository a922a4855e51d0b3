// A whole field book, and the reductions and conversions a record goes through, checked by hand.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "TdsImport.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using namespace survey::tds;
using survey::tds::testing::kFieldBook;
using survey::tds::testing::TdsImportTest;

class TdsFieldBookTest : public TdsImportTest {
 protected:
  // `line`: the caller's (clang 14's library has no std::source_location).
  com::ComPtr<IDataObject> Only(const std::vector<com::ComPtr<IDataObject>>& objects,
                                int line = __builtin_LINE()) {
    EXPECT_EQ(objects.size(), 1u) << "line " << line;
    return objects.empty() ? nullptr : objects.front();
  }
  static double Value(IUnknown* object, HRESULT (IPolarMeasurement::*get)(com::Variant*)) {
    com::ComPtr<IPolarMeasurement> polar;
    EXPECT_EQ(com::QueryTo(object, &polar), S_OK);
    com::Variant value;
    if (polar) (polar.Get()->*get)(&value);
    return Number(value);
  }
  // The one measurement read from a book of the units `mode` and the record `record`.
  com::ComPtr<IDataObject> Measure(const std::string& mode, const std::string& record) {
    ResetState();
    EXPECT_EQ(Read(mode + "\nOC,OPA\n" + record + "\n"), S_OK);
    EXPECT_EQ(Count(kKindMeasurement), 1);
    return Item(kKindMeasurement, 0);
  }
};

TEST_F(TdsFieldBookTest, a_field_book_gives_points_coordinates_setups_measurements_and_features) {
  ASSERT_EQ(Read(kFieldBook), S_OK);
  EXPECT_EQ(state_.lineNumber, 15);
  EXPECT_TRUE(Logged("The Job data are not used. Line: 2", 1));
  EXPECT_TRUE(Logged("The command code/ note data are not used. Line: 6", 0));

  for (const char* name : {"S", "10", "11", "12", "S_Temp_12", "20", "30", "40"})
    EXPECT_TRUE(Point(name)) << name;
  EXPECT_EQ(Count(kKindPoint), 8);

  // Coordinates in the target's metres: 5000 US survey feet are 6,000,000/3937 m.
  EXPECT_EQ(Count(kKindCoordinate), 5);
  auto station = Point("S");
  auto coordinate =
      Only(Children(kKindCoordinate, station.Get(), kRoleOwner)).As<ISurveyCoordinate>();
  com::Variant value;
  coordinate->Northing(&value);
  EXPECT_NEAR(Number(value), 6'000'000.0 / 3937, 1e-9);
  EXPECT_NEAR(Number(value), 1524.0030480, 1e-7);
  // 12's empty northing is unknown, not 0: the coordinate has its easting only, and a warning
  // names the line.
  auto coordinate12 =
      Only(Children(kKindCoordinate, Point("12").Get(), kRoleOwner)).As<ISurveyCoordinate>();
  coordinate12->Northing(&value);
  EXPECT_TRUE(value.IsEmpty());
  coordinate12->Easting(&value);
  EXPECT_NEAR(Number(value), 3300 * 1200.0 / 3937, 1e-9);
  coordinate12->Height(&value);
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_TRUE(
      Logged("The northing field is empty: the point is stored without it. Line: 10, Type: N ", 1));

  // The setup at S took the LS instrument height; the traverse left a setup at its foresight.
  EXPECT_EQ(Count(kKindSetup), 2);
  auto setupS = Only(Children(kKindSetup, station.Get(), kRoleStation));
  setupS.As<IInstrumentSetup>()->InstrumentHeight(&value);
  EXPECT_EQ(Number(value), 1.5);
  auto point30 = Point("30");
  auto setup30 = Only(Children(kKindSetup, point30.Get(), kRoleStation));

  // BK, SS, TR and the new setup's backsight.
  EXPECT_EQ(Count(kKindMeasurement), 4);
  auto backsight = Only(Children(kKindMeasurement, Point("S_Temp_12").Get(), kRoleObservation));
  auto backsightOf = Parents(backsight.Get(), kRoleObservation);  // its setup, then its target
  ASSERT_EQ(backsightOf.size(), 2u);
  EXPECT_EQ(backsightOf[0].Get(), setupS.Get());
  auto sideshot = Only(Children(kKindMeasurement, Point("20").Get(), kRoleObservation));
  EXPECT_EQ(Only(Parents(sideshot.Get(), kRoleStation)).Get(), station.Get());
  EXPECT_NEAR(Value(sideshot.Get(), &IPolarMeasurement::HzAngle), 45.5041666667, 1e-9);
  EXPECT_EQ(Value(sideshot.Get(), &IPolarMeasurement::SlopeDistance), 25.0);
  EXPECT_EQ(Value(sideshot.Get(), &IPolarMeasurement::RodHeight), 1.8);
  auto measuredAtS = Children(kKindMeasurement, setupS.Get(), kRoleObservation);
  EXPECT_EQ(measuredAtS.size(), 3u);

  // The new setup looks back at S at 0.
  auto newBacksight = Only(Children(kKindMeasurement, setup30.Get(), kRoleObservation));
  EXPECT_EQ(Only(Parents(newBacksight.Get(), kRoleStation)).Get(), point30.Get());
  auto targets = Parents(newBacksight.Get(), kRoleObservation);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[1].Get(), station.Get());
  EXPECT_EQ(Value(newBacksight.Get(), &IPolarMeasurement::HzAngle), 0.0);

  // The note "TREE oak 20 m" is a feature of the set TREE at point 20.
  com::ComPtr<IEnumDataObjectSet> named;
  ASSERT_EQ(state_.container->DataSetsByName("TREE", named.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IDataObjectSet> trees;
  ASSERT_EQ(named->Next(trees.ReleaseAndGetAddressOf()), S_OK);
  int32_t kind = 0, shapeType = 0, count = 0;
  trees->Kind(&kind);
  trees.As<ISvyFeatureDataSet>()->ShapeType(&shapeType);
  trees->Count(&count);
  EXPECT_EQ(kind, survey::kDataSetKindSurveyFeature);
  EXPECT_EQ(shapeType, 1);
  ASSERT_EQ(count, 1);
  com::ComPtr<IDataObject> tree;
  trees->Item(0, tree.ReleaseAndGetAddressOf());
  auto point20 = Point("20");
  EXPECT_EQ(Only(Parents(tree.Get(), kRoleOwner)).Get(), point20.Get());
  com::ComPtr<IGeometry> shape;
  ASSERT_EQ(tree.As<ISurveyFeatureData>()->Geometry(shape.ReleaseAndGetAddressOf()), S_OK);
  int32_t shapeId = 0, pointId = 0;
  shape.As<IPoint>()->ID(&shapeId);
  point20->ObjectID(&pointId);
  EXPECT_EQ(shapeId, pointId);
  int32_t info = -1;
  ASSERT_EQ(trees.As<IDataSetSchema>()->FindField("Info", &info), S_OK);
  tree->GetValue(info, &value);
  EXPECT_EQ(value, com::Variant("oak 20 m"));
}

TEST_F(TdsFieldBookTest, in_note_storage_mode_0_a_note_is_the_measurements_remarks) {
  state_.noteStorageMode = kNoteAsRemarks;
  ASSERT_EQ(Read(kFieldBook), S_OK);
  auto sideshot = Only(Children(kKindMeasurement, Point("20").Get(), kRoleObservation));
  com::Bstr remarks;
  sideshot.As<IQMXObjectInfo>()->Remarks(&remarks);
  EXPECT_EQ(remarks, "TREE oak 20 m");
  com::ComPtr<IEnumDataObjectSet> named;
  state_.container->DataSetsByName("TREE", named.ReleaseAndGetAddressOf());
  com::ComPtr<IDataObjectSet> none;
  EXPECT_NE(named ? named->Next(none.ReleaseAndGetAddressOf()) : S_FALSE, S_OK);
}

TEST_F(TdsFieldBookTest, every_note_of_a_record_is_kept) {
  const std::string book = "MO,UN1,AU0\nOC,OPA\nSS,OPA,FPB,AR10,SD10,--TREE oak,--FENCE\n";
  ASSERT_EQ(Read(book), S_OK);
  auto point = Point("B");
  for (const char* code : {"TREE", "FENCE"}) {
    SCOPED_TRACE(code);
    com::ComPtr<IEnumDataObjectSet> named;
    ASSERT_EQ(state_.container->DataSetsByName(code, named.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDataObjectSet> set;
    ASSERT_EQ(named->Next(set.ReleaseAndGetAddressOf()), S_OK);
    int32_t count = 0;
    set->Count(&count);
    ASSERT_EQ(count, 1);
    com::ComPtr<IDataObject> feature;
    set->Item(0, feature.ReleaseAndGetAddressOf());
    EXPECT_EQ(Only(Parents(feature.Get(), kRoleOwner)).Get(), point.Get());
  }

  ResetState();
  state_.noteStorageMode = kNoteAsRemarks;
  ASSERT_EQ(Read(book), S_OK);
  com::Bstr remarks;
  Item(kKindMeasurement, 0).As<IQMXObjectInfo>()->Remarks(&remarks);
  EXPECT_EQ(remarks, "TREE oak; FENCE");
}

TEST_F(TdsFieldBookTest, the_notes_of_one_code_go_into_one_set_each_with_its_own_info) {
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA\nSS,OPA,FPB,AR10,SD10,--TREE oak\n"
                 "SS,OPA,FPC,AR20,SD10,--POLE\nSS,OPA,FPD,AR30,SD10,--TREE ash\n"),
            S_OK);
  struct Case {
    const char* code;
    std::vector<std::pair<const char*, const char*>> features;  // point, Info ("" for none)
  };
  const Case cases[] = {{"TREE", {{"B", "oak"}, {"D", "ash"}}}, {"POLE", {{"C", ""}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    com::ComPtr<IEnumDataObjectSet> named;
    ASSERT_EQ(state_.container->DataSetsByName(c.code, named.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDataObjectSet> set, another;
    ASSERT_EQ(named->Next(set.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(named->Next(another.ReleaseAndGetAddressOf()), S_OK);
    int32_t count = 0, info = -1;
    set->Count(&count);
    ASSERT_EQ(count, static_cast<int32_t>(c.features.size()));
    const bool hasInfo = set.As<IDataSetSchema>()->FindField("Info", &info) == S_OK;
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IDataObject> feature;
      set->Item(i, feature.ReleaseAndGetAddressOf());
      EXPECT_EQ(Only(Parents(feature.Get(), kRoleOwner)).Get(), Point(c.features[i].first).Get());
      com::Variant value;
      if (hasInfo) feature->GetValue(info, &value);
      EXPECT_EQ(value, *c.features[i].second ? com::Variant(c.features[i].second) : com::Variant());
    }
  }
}

TEST_F(TdsFieldBookTest, a_point_measured_again_keeps_the_code_and_text_of_its_last_note) {
  struct Case {
    const char* name;
    const char* shots;  // at point B
    const char* code;
    const char* description;
  };
  const Case cases[] = {
      {"one code again", "--TREE oak\n--TREE ash", "TREE", "ash"},
      {"another code, no text", "--TREE oak\n--POLE", "POLE", "oak"},
      {"back to the first code", "--TREE oak\n--POLE wood\n--TREE", "TREE", "wood"},
      {"two notes of one record", "--POLE,--TREE elm", "TREE", "elm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    std::string book = "MO,UN1,AU0\nOC,OPA\nSS,OPA,FPC,AR5,SD10,--TREE\n";
    std::string shots = c.shots;
    for (size_t at = 0; at != std::string::npos;) {
      const size_t end = shots.find('\n', at);
      book += "SS,OPA,FPB,AR10,SD10," + shots.substr(at, end - at) + "\n";
      at = end == std::string::npos ? end : end + 1;
    }
    ASSERT_EQ(Read(book), S_OK);
    com::ComPtr<ISurveyPointDescription> described = Point("B").As<ISurveyPointDescription>();
    ASSERT_TRUE(described);
    com::Bstr code, description;
    described->Code(&code);
    described->Description(&description);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(description, c.description);
  }
}

// The warnings that name `point` given twice.
std::vector<std::string> SaidTwice(const surveycore::MessageLog& log, const std::string& point) {
  std::vector<std::string> said;
  for (const auto& entry : log.Entries())
    if (entry.text.starts_with("The point " + point + " is "))
      said.push_back(std::to_string(entry.level) + " " + entry.text);
  return said;
}

// Guards a fault: a record giving a point only a height again was kept without a word, and the
// height in effect stayed the first.
TEST_F(TdsFieldBookTest, a_height_given_again_is_kept_and_said_where_it_differs) {
  ASSERT_EQ(Read("MO,UN1,AU0\n"
                 "SP,PNZ,N 1010.000,E 2020.000,EL5.000\nSP,PNZ,N ,E ,EL7.000\n"
                 "SP,PNY,N 1010.000,E 2020.000,EL5.000\nSP,PNY,N ,E ,EL5.005\n"
                 "SP,PNX,N ,E ,EL1.000\nSP,PNX,N 10.000,E 20.000,EL1.500\n"
                 "SP,PNZ,N ,E ,EL7.000\n"),
            S_OK);
  // Every record is kept: the merge takes the height by its rule.
  EXPECT_EQ(Children(kKindCoordinate, Point("Z").Get(), kRoleOwner).size(), 3u);
  EXPECT_EQ(Children(kKindCoordinate, Point("Y").Get(), kRoleOwner).size(), 2u);
  EXPECT_EQ(SaidTwice(*log_, "Z"),
            (std::vector<std::string>{"1 The point Z is given two heights, at lines 2 and 3, "
                                      "2.000 m apart: the later one counts. Line: 3"}));
  // Within 1 cm it is silent; a later position is compared with the height given before it.
  EXPECT_TRUE(SaidTwice(*log_, "Y").empty());
  EXPECT_EQ(SaidTwice(*log_, "X"),
            (std::vector<std::string>{"1 The point X is given two heights, at lines 6 and 7, "
                                      "0.500 m apart: the later one counts. Line: 7"}));
}

// Guards faults: a point shot twice was placed by its first shot without a word; one that a later
// OC record positions was said to be placed by its first shot; two shots within the instrument's
// noise at 50 m (0.1 and 2 parts in a thousand, 0.2 m) were said. By hand: the second shot is
// 0.5 m longer along the same line, or 0.5 m lower through its rod.
TEST_F(TdsFieldBookTest, a_point_shot_twice_from_one_setup_is_said_where_the_shots_differ) {
  struct Case {
    const char* name;
    const char* second;  // the second shot of point 2, on line 5
    const char* said;    // "" for nothing
  };
  const Case cases[] = {
      {"farther", "SS,OPA,FP2,AR30.0000,ZE90.0000,SD50.5000",
       "1 The point 2 is shot twice from one setup, at lines 4 and 5, which place it 0.500 m "
       "apart in position and 0.000 m in height: the first shot places it. Line: 5"},
      {"within the noise", "SS,OPA,FP2,AR30.0010,ZE90.0000,SD50.1500", ""},
      {"lower", "LS,HR1.500\nSS,OPA,FP2,AR30.0000,ZE90.0000,SD50.0000",
       "1 The point 2 is shot twice from one setup, at lines 4 and 6, which place it 0.000 m "
       "apart in position and 0.500 m in height: the first shot places it. Line: 6"},
      {"the other face", "SS,OPA,FP2,AR210.0000,ZE270.0000,SD50.0000", ""},
      {"counter-clockwise", "SS,OPA,FP2,AL330.0000,ZE90.0000,SD50.0000", ""},
      {"as a horizontal distance", "SS,OPA,FP2,AR30.0000,ZE60.0000,HD50.0000",
       "1 The point 2 is shot twice from one setup, at lines 4 and 5, which place it 0.000 m "
       "apart in position and 28.868 m in height: the first shot places it. Line: 5"},
      {"from another setup", "OC,OPB,N 1000.000,E 2000.000,EL0\nSS,OPB,FP2,AR0,ZE90,SD1", ""},
      {"without a distance", "SS,OPA,FP2,AR31.0000,ZE90.0000,SD", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    ASSERT_EQ(Read(std::string("MO,UN1,AU0\nOC,OPA,N 1000.000,E 2000.000,EL0\nLS,HR1.000\n"
                               "SS,OPA,FP2,AR30.0000,ZE90.0000,SD50.0000\n") +
                   c.second + "\n"),
              S_OK);
    EXPECT_EQ(SaidTwice(*log_, "2"),
              *c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
  }
  // A point the book gives a position is placed by it, not by its shots: whether the position
  // comes before the shots or after them (a traverse's next station, occupied later).
  for (const char* book : {"MO,UN1,AU0\nSP,PN2,N 0,E 0\nOC,OPA,N 1000.000,E 2000.000,EL0\n"
                           "SS,OPA,FP2,AR30,ZE90,SD50\nSS,OPA,FP2,AR30,ZE90,SD51\n",
                           "MO,UN1,AU0\nOC,OPA,N 1000.000,E 2000.000,EL0\n"
                           "SS,OPA,FP2,AR30,ZE90,SD50\nSS,OPA,FP2,AR30,ZE90,SD51\n"
                           "OC,OP2,N 1043.301,E 2025.000,EL0\n"}) {
    SCOPED_TRACE(book);
    ResetState();
    ASSERT_EQ(Read(book), S_OK);
    EXPECT_TRUE(SaidTwice(*log_, "2").empty());
  }
}

// Guards a fault: the note of the backsight's shot replaced the code and description of the
// point it sights, and the book's "STN" was gone.
TEST_F(TdsFieldBookTest, a_shot_leaves_the_description_a_points_own_record_gives_it) {
  const std::string book =
      "MO,UN1,AU0\nSP,PNA,N 1000.000,E 2000.000,EL0,--STN\n"
      "SP,PNB,N 1100.000,E 2000.000,EL0\nOC,OPB,N 1100.000,E 2000.000,EL0\n"
      "BK,OPB,BPA,BS180.0000,BC0.0000\n"
      "BD,OPB,FPA,AR0.0000,ZE90.0000,SD100.2500,--bs 0.25m off\n"
      "SS,OPB,FPC,AR90.0000,ZE90.0000,SD10.0000,--TREE oak\n";
  ASSERT_EQ(Read(book), S_OK);
  // The point's code and description, "<null>" for none.
  auto text = [&](const char* name, HRESULT (ISurveyPointDescription::*get)(com::Bstr*)) {
    com::Bstr value;
    (Point(name).As<ISurveyPointDescription>().Get()->*get)(&value);
    return value.IsNull() ? std::string("<null>") : value.str();
  };
  EXPECT_EQ(text("A", &ISurveyPointDescription::Description), "STN");
  EXPECT_EQ(text("A", &ISurveyPointDescription::Code), "<null>");
  // A point without a note of its own takes its shot's, as before.
  EXPECT_EQ(text("C", &ISurveyPointDescription::Code), "TREE");
  EXPECT_EQ(text("C", &ISurveyPointDescription::Description), "oak");
  // The shot keeps its note, which is still A's feature.
  std::vector<com::ComPtr<IDataObject>> shots =
      Children(kKindMeasurement, Point("A").Get(), kRoleObservation);
  ASSERT_EQ(shots.size(), 2u);  // the BK and the BD
  com::Bstr remarks;
  shots[1].As<IQMXObjectInfo>()->Remarks(&remarks);
  EXPECT_EQ(remarks, "bs 0.25m off");
  com::ComPtr<IEnumDataObjectSet> named;
  ASSERT_EQ(state_.container->DataSetsByName("bs", named.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(named->Next(set.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IDataObject> feature;
  ASSERT_EQ(set->Item(0, feature.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Only(Parents(feature.Get(), kRoleOwner)).Get(), Point("A").Get());
}

TEST_F(TdsFieldBookTest, a_measurement_takes_the_angle_types_of_its_records_last_angles) {
  struct Case {
    const char* record;
    int32_t hzType;
    int32_t vType;
  };
  const Case cases[] = {
      {"SS,FP1,AR10,ZE90,SD1", survey::kHzAngleClockwise, survey::kVAngleZenith},
      {"SS,FP1,AL10,VA10,SD1", survey::kHzAngleCounterClockwise, survey::kVAngleElevation},
      {"SS,FP1,AL10,AR10,VA10,ZE90,SD1", survey::kHzAngleClockwise, survey::kVAngleZenith},
      {"SS,FP1,AR10,AL10,ZE90,VA10,SD1", survey::kHzAngleCounterClockwise,
       survey::kVAngleElevation},
      {"SS,FP1,AL10,VA10,CE3,SD5", survey::kHzAngleCounterClockwise, survey::kVAngleZenith},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto measurement = Measure("MO,UN1,AU0", c.record);
    ASSERT_TRUE(measurement);
    com::ComPtr<IPolarMeasurement> polar = measurement.As<IPolarMeasurement>();
    int32_t hzType = 0, vType = 0;
    polar->HzAngleType(&hzType);
    polar->VAngleType(&vType);
    EXPECT_EQ(hzType, c.hzType);
    EXPECT_EQ(vType, c.vType);
  }
}

TEST_F(TdsFieldBookTest, a_book_without_a_mode_record_is_read_in_the_units_it_declares) {
  // International Feet and gon, as the fields are declared after reading.
  ASSERT_EQ(Read("OC,OPA,N 1000\nSS,OPA,FPB,AR90.3000,ZE100,SD10\nMO,UN1,AU0\n"), S_OK);
  EXPECT_EQ(state_.angleFormat, kAngleGon);
  double factor = 0;
  state_.distanceUnit->Factor(&factor);
  EXPECT_EQ(factor, 0.3048);
  auto measurement = Item(kKindMeasurement, 0);
  EXPECT_EQ(Value(measurement.Get(), &IPolarMeasurement::HzAngle), 90.3);
  com::Variant northing;
  Only(Children(kKindCoordinate, Point("A").Get(), kRoleOwner))
      .As<ISurveyCoordinate>()
      ->Northing(&northing);
  EXPECT_NEAR(Number(northing), 304.8, 1e-9);  // in the target's metres
}

TEST_F(TdsFieldBookTest, horizontal_distances_reduce_to_slope_distances) {
  struct Case {
    const char* name;
    const char* mode;
    const char* record;
    double slope;
    double zenith;  // NaN: as read
  };
  const double kAsRead = std::nan("");
  // By hand: HD / sin 90 deg = HD / cos 0 = HD; sqrt(4^2 + 3^2) = 5, arccos(3/5) = 53.1301024
  // deg = 59.0334471 gon.
  const Case cases[] = {
      {"ZE 90", "MO,UN1,AU0", "SS,FP1,AR0,ZE90.0000,HD100", 100, 90},
      {"VA 0", "MO,UN1,AU0", "SS,FP1,AR0,VA0,HD100", 100, 0},
      {"ZE 100 gon", "MO,UN1,AU1", "SS,FP1,AR0,ZE100,HD100", 100, 100},
      {"CE in DMS", "MO,UN1,AU0", "SS,FP1,AR0,CE3,HD4", 5, 53.1301023542},
      {"CE in gon", "MO,UN1,AU1", "SS,FP1,AR0,CE3,HD4", 5, 59.0334470601},
      {"CE with SD", "MO,UN1,AU0", "SS,FP1,AR0,CE3,SD5", 5, 53.1301023542},
      {"SD as given", "MO,UN2,AU0", "SS,FP1,AR0,ZE80.0000,SD12.5", 12.5, kAsRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto measurement = Measure(c.mode, c.record);
    ASSERT_TRUE(measurement);
    EXPECT_NEAR(Value(measurement.Get(), &IPolarMeasurement::SlopeDistance), c.slope, 1e-9);
    if (!std::isnan(c.zenith)) {
      EXPECT_NEAR(Value(measurement.Get(), &IPolarMeasurement::VAngle), c.zenith, 1e-9);
    }
  }
}

// Guards a fault: an empty SD or HD was read as 0, which put the target on its station.
TEST_F(TdsFieldBookTest, an_empty_distance_is_unknown_and_said) {
  const std::pair<const char*, const char*> cases[] = {{"SS,FP1,AR45.0000,ZE90.0000,SD", "SD"},
                                                       {"SS,FP1,AR45.0000,ZE90.0000,HD ", "HD"}};
  for (const auto& [record, code] : cases) {
    SCOPED_TRACE(record);
    auto measurement = Measure("MO,UN1,AU0", record);
    ASSERT_TRUE(measurement);
    com::Variant slope;
    measurement.As<IPolarMeasurement>()->SlopeDistance(&slope);
    EXPECT_TRUE(slope.IsEmpty());
    EXPECT_EQ(Value(measurement.Get(), &IPolarMeasurement::HzAngle), 45.0);
    EXPECT_TRUE(Logged(std::string("The distance field is empty: the measurement is stored "
                                   "without it and places no point. Line: 3, Type: ") +
                           code,
                       1));
  }
}

TEST_F(TdsFieldBookTest, bearings_become_azimuths_in_the_files_angle_unit) {
  const std::pair<const char*, double> dms[] = {
      {"S10.0000E", 170}, {"N10.0000W", 350}, {"S10.0000W", 190}, {"N10.0000E", 10}};
  for (auto [bearing, azimuth] : dms) {
    auto measurement = Measure("MO,UN1,AU0", std::string("SS,FP1,BE") + bearing + ",SD1");
    ASSERT_TRUE(measurement);
    EXPECT_DOUBLE_EQ(Value(measurement.Get(), &IPolarMeasurement::HzAngle), azimuth) << bearing;
  }
  const std::pair<const char*, double> gon[] = {
      {"S10.0000E", 190}, {"N10.0000W", 390}, {"S10.0000W", 210}, {"N10.0000E", 10}};
  for (auto [bearing, azimuth] : gon) {
    auto measurement = Measure("MO,UN1,AU1", std::string("SS,FP1,BE") + bearing + ",SD1");
    ASSERT_TRUE(measurement);
    EXPECT_DOUBLE_EQ(Value(measurement.Get(), &IPolarMeasurement::HzAngle), azimuth) << bearing;
  }
}

TEST_F(TdsFieldBookTest, a_backsight_keeps_its_azimuth_and_an_azimuth_setup_sights_along_it) {
  struct Case {
    const char* book;
    HRESULT given;
    double azimuth;    // radians
    double direction;  // the backsight's, in the file's unit
  };
  const Case cases[] = {
      // Packed DMS 30°30'; the circle reading stays the backsight's direction.
      {"MO,UN1,AU0\nOC,OPA\nBK,OPA,BP9,BS30.3000,BC10.0000\nSS,OPA,FP1,AR60,SD1\n", S_OK,
       30.5 * std::numbers::pi / 180, 10},
      {"MO,UN1,AU1\nOC,OPA\nBK,OPA,BP9,BS50.0000,BC10.0000\nSS,OPA,FP1,AR60,SD1\n", S_OK,
       std::numbers::pi / 4, 10},
      // Shots given as azimuths: the backsight's direction is its azimuth.
      {"MO,UN1,AU1\nOC,OPA\nBK,OPA,BP9,BS50.0000,BC10.0000\nSS,OPA,FP1,AZ60,SD1\n", S_OK,
       std::numbers::pi / 4, 50},
      {"MO,UN1,AU1\nOC,OPA\nBK,OPA,BP9,BC10.0000\nSS,OPA,FP1,AR60,SD1\n", S_FALSE, 0, 10},
      // An empty field gives none either.
      {"MO,UN1,AU1\nOC,OPA\nBK,OPA,BP9,BS,BC10.0000\nSS,OPA,FP1,AR60,SD1\n", S_FALSE, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    ResetState();
    ASSERT_EQ(Read(c.book), S_OK);
    ASSERT_EQ(Count(kKindMeasurement), 2);
    com::ComPtr<IDataObject> backsight = Item(kKindMeasurement, 0);
    double azimuth = -1;
    EXPECT_EQ(backsight.As<IBacksightAzimuth>()->BacksightAzimuth(&azimuth), c.given);
    EXPECT_NEAR(azimuth, c.azimuth, 1e-12);
    EXPECT_DOUBLE_EQ(Value(backsight.Get(), &IPolarMeasurement::HzAngle), c.direction);
  }
}

TEST_F(TdsFieldBookTest,
       the_first_unit_of_each_kind_counts_and_a_bare_mo_means_survey_feet_and_dms) {
  ASSERT_EQ(Read("MO\nMO,UN1,AU1\nSP,PN1,N 5000.000\n"), S_OK);
  EXPECT_TRUE(Logged("There is no unit specified for Distance.", 1));
  EXPECT_TRUE(Logged("There is no unit specified for Angle.", 1));
  EXPECT_EQ(state_.angleFormat, kAngleDms);
  double factor = 0;
  state_.distanceUnit->Factor(&factor);
  EXPECT_EQ(factor, 0.3048006096012192);
  com::Variant northing;
  Only(Children(kKindCoordinate, Point("1").Get(), kRoleOwner))
      .As<ISurveyCoordinate>()
      ->Northing(&northing);
  EXPECT_NEAR(Number(northing), 1524.0030480, 1e-7);
  EXPECT_EQ(log_->Entries().size(), 2u);  // the second MO is ignored silently
}

TEST_F(TdsFieldBookTest, a_unit_code_that_is_not_one_of_the_formats_fails_the_mode_record) {
  for (const char* mode : {"MO,UN7", "MO,UN1.5", "MO,AUx"}) {
    SCOPED_TRACE(mode);
    ResetState();
    ASSERT_EQ(Read(std::string(mode) + "\n"), S_OK);
    EXPECT_TRUE(Logged("The storage of the point record failed. Line: 1", 1));
    EXPECT_FALSE(state_.distanceUnitGiven);
    EXPECT_FALSE(state_.angleUnitGiven);
  }
}

}  // namespace
