/*
 * Drives the reader from a string to checkable objects: a field book is written to a file, read
 * into the shared import state, and the result is looked up there. SetUp fills that state first.
 * Read then adds to it, so a test that reads several unrelated books calls ResetState between
 * them. The lookups all start from the data sets in the state, by kind, and narrow down by point
 * name or by parent and role.
 */
#include "TdsImport.h"

#include <fstream>

#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "survey/common/ServerModule.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/TLSurveyObjects.h"
#include "surveycore/UnitCode.h"

// The reader takes its texts from Quellon's table, compiled into the test program.
const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace survey::tds::testing {

// Blank lines count in the reader's line numbers, so a line put in or taken out shifts the number
// of every line behind it.
const std::string kFieldBook =
    "MO,UN2,AU0\r\n"                                              // 1: US survey feet, DMS
    "JB,NMjob\n"                                                  // 2
    "OC,OPS,N 5000.000,E 3000.000,EL100.000\r\n"                  // 3
    "LS,HI1.500,HR1.800\n"                                        // 4
    "SP,PN10,N 5100.000,E 3100.000,EL101.000\n"                   // 5
    "--a command line\n"                                          // 6
    "\n"                                                          // 7
    "\r\n"                                                        // 8
    "SP,PN11,N 5200.000,E 3200.000,EL102.000\r\n"                 // 9
    "SP,PN12,N ,E 3300.000\n"                                     // 10
    "\n"                                                          // 11
    "BK,OPS,BP0,BS0.0000,BC0.0000\n"                              // 12
    "SS,OPS,FP20,AZ45.3015,ZE90.0000,SD25.000,--TREE oak 20 m\n"  // 13
    "TR,OPS,FP30,AZ90.0000,ZE90.0000,SD100.000\r\n"               // 14
    "SP,PN40,N 5300.000,E 3300.000,EL103.000";                    // 15

// A failed ASSERT here keeps the test body from running, so tests may use the container, target,
// log and tracker without checking them.
void TdsImportTest::SetUp() {
  ASSERT_TRUE(fieldora_.Registered());
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &state_.container), S_OK);
  com::ComPtr<ISpatialReferenceFactory> factory;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> utm;
  ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
  state_.targetSpatialReference = utm.As<ISpatialReference>();
  com::ComPtr<IScalarReferenceEnvironment> environment;
  ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  ASSERT_EQ(environment->PredefinedReference(surveycore::kUnitMeter,
                                             state_.targetLinearUnit.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(com::MakeObject(&log_), S_OK);
  // The state and log_ refer to one log: the reader writes through the state, and Logged reads the
  // entries through log_.
  state_.log = log_.Get();
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
}

// Only the container and the three members copied below survive; data sets, line number and units
// go back to their defaults. The target unit is carried over as it stands, so one that a test has
// reset stays null.
void TdsImportTest::ResetState() {
  state_.container->RemoveAll();
  TdsImportState fresh;
  fresh.container = state_.container;
  fresh.targetSpatialReference = state_.targetSpatialReference;
  fresh.targetLinearUnit = state_.targetLinearUnit;
  fresh.log = state_.log;
  state_ = std::move(fresh);
  log_->Reset();
}

std::string TdsImportTest::WriteFile(const std::string& content, const std::string& name) {
  const std::string path = directory_.File(name);
  // Binary mode keeps CR and LF exactly as given. The stream is a temporary that closes at the end
  // of the statement, so the file is complete before the reader opens it.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

HRESULT TdsImportTest::Read(const std::string& content) {
  TdsRawReader reader(state_);
  return reader.ReadRawFile(WriteFile(content), tracker_.Get());
}

com::ComPtr<IDataObjectSet> TdsImportTest::Set(int32_t kind) const {
  // Kinds count from 1 and the array from 0: kind 1 is dataSets[0], and a kind of 0 is out of
  // range.
  return state_.dataSets[kind - 1];
}

// A set that was never made counts as 0, the same as an empty one.
int32_t TdsImportTest::Count(int32_t kind) const {
  int32_t count = 0;
  if (auto set = Set(kind)) set->Count(&count);
  return count;
}

com::ComPtr<IDataObject> TdsImportTest::Item(int32_t kind, int32_t index) const {
  com::ComPtr<IDataObject> object;
  if (auto set = Set(kind)) set->Item(index, object.ReleaseAndGetAddressOf());
  return object;
}

// An object that is no survey point gives an empty name.
std::string TdsImportTest::Name(IDataObject* point) {
  com::ComPtr<ITLSurveyPoint> named;
  com::Bstr name;
  if (SUCCEEDED(com::QueryTo(point, &named))) named->Name(&name);
  return name.str();
}

com::ComPtr<IDataObject> TdsImportTest::Point(const std::string& name) const {
  // The whole name has to match, case included, and the first of several equal names wins.
  for (int32_t i = 0; i < Count(kKindPoint); ++i)
    if (auto point = Item(kKindPoint, i); Name(point.Get()) == name) return point;
  return nullptr;
}

// The object must not be null. A parent that holds the role twice is listed twice, so the size
// counts relations, not distinct parents.
std::vector<com::ComPtr<IDataObject>> TdsImportTest::Parents(IDataObject* object, int32_t role) {
  std::vector<com::ComPtr<IDataObject>> parents;
  int32_t count = 0;
  object->ParentCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> parent;
    int32_t parentRole = 0;
    if (SUCCEEDED(object->Parent(i, parent.ReleaseAndGetAddressOf(), &parentRole)) &&
        parentRole == role)
      parents.push_back(parent);
  }
  return parents;
}

// Parents are compared by pointer, not by name. A null parent, as Point returns for an unknown
// name, finds nothing.
std::vector<com::ComPtr<IDataObject>> TdsImportTest::Children(int32_t kind, IDataObject* parent,
                                                              int32_t role) const {
  std::vector<com::ComPtr<IDataObject>> children;
  for (int32_t i = 0; i < Count(kind); ++i) {
    auto child = Item(kind, i);
    for (const auto& p : Parents(child.Get(), role))
      if (p.Get() == parent) children.push_back(child);
  }
  return children;
}

// The change goes into a copy and leaves the value alone. One that cannot become a double fails
// the test without ending it.
double TdsImportTest::Number(const com::Variant& value) {
  com::Variant changed;
  EXPECT_EQ(VariantChangeType(&changed, &value, 0, VT_R8), S_OK);
  return changed.dblVal;
}

bool TdsImportTest::Logged(const std::string& text, int32_t level) const {
  for (const auto& entry : log_->Entries())
    if (entry.text == text && entry.level == level) return true;
  return false;
}

}  // namespace survey::tds::testing
