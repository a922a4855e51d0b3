/*
 * Tests the survey coordinate through its interfaces: its plain values, units, standard
 * deviations, attached results, null arguments and copying. The table kValues pairs each value's
 * name with its getter and setter, so Read, Write and the loops can treat the values alike, and
 * the tests name them by string. The fixture keeps the server registered and supplies a fresh
 * coordinate for each test. Copying is tested against FakeSource, a wrapper round a real
 * coordinate that can fail at a chosen getter, which shows the order in which CopyFrom works.
 * Simulated creation failures last until TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "CalcoraServer.h"
#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

using I = ISurveyCoordinate;
using Get = HRESULT (I::*)(com::Variant*);
using Put = HRESULT (I::*)(const com::Variant&);

// Links a value's name to the member functions that read and write it, so a test can go through
// the values in a loop or pick one by name.
struct Value {
  const char* name;
  Get get;
  Put put;
};
const Value kValues[] = {
    {"Date", &I::Date, &I::SetDate},
    {"Easting", &I::Easting, &I::SetEasting},
    {"Northing", &I::Northing, &I::SetNorthing},
    {"Height", &I::Height, &I::SetHeight},
    {"M0", &I::M0, &I::SetM0},
    {"Qxx", &I::Qxx, &I::SetQxx},
    {"Qxy", &I::Qxy, &I::SetQxy},
    {"Qxz", &I::Qxz, &I::SetQxz},
    {"Qyy", &I::Qyy, &I::SetQyy},
    {"Qyz", &I::Qyz, &I::SetQyz},
    {"Qzz", &I::Qzz, &I::SetQzz},
};

// An unknown name throws, so a misspelt name in a test table ends the test with that name and does
// not silently skip a value.
const Value& ValueNamed(const std::string& name) {
  for (const Value& v : kValues)
    if (name == v.name) return v;
  throw std::invalid_argument(name);
}

// Expects the get to succeed, so it is meant for stored values. The standard deviations, whose
// getters may fail, are not in the table and are called directly.
com::Variant Read(ISurveyCoordinate* c, const std::string& name) {
  com::Variant out;
  EXPECT_EQ((c->*ValueNamed(name).get)(&out), S_OK);
  return out;
}

void Write(ISurveyCoordinate* c, const std::string& name, const com::Variant& value) {
  EXPECT_EQ((c->*ValueNamed(name).put)(value), S_OK);
}

// Makes a projected coordinate system from its code and returns it by its general spatial
// reference interface. 32632 and 32633 are the EPSG codes of UTM zones 32 and 33 north on WGS 84.
com::ComPtr<ISpatialReference> ProjectedSystem(int32_t code) {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> system;
  EXPECT_EQ(factory->CreateProjectedCoordinateSystem(code, system.ReleaseAndGetAddressOf()), S_OK);
  return system.As<ISpatialReference>();
}

// Each test gets its own registration and its own coordinate. A fatal failure in SetUp keeps the
// test body from running, so the tests may use coordinate_ without checking it.
class SurveyCoordinate : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calcora_.Registered());
    coordinate_ = New();
    ASSERT_TRUE(coordinate_);
  }
  // A simulated creation failure would otherwise carry over into the next test and break objects
  // that have nothing to do with it.
  void TearDown() override { com::testing::ResetCreationFailures(); }

  static com::ComPtr<ISurveyCoordinate> New() {
    com::ComPtr<ISurveyCoordinate> made;
    EXPECT_EQ(com::CreateObject(CLSID_SurveyCoordinate, &made), S_OK);
    return made;
  }

  // Members are destroyed in reverse order, so the coordinate is released before the registration
  // ends. Swapping the two would unregister the server while its object is still alive.
  survey::testing::ScopedCalcoraRegistration calcora_;
  com::ComPtr<ISurveyCoordinate> coordinate_;
};

TEST_F(SurveyCoordinate, new_coordinate_holds_nothing) {
  for (const Value& v : kValues) {
    SCOPED_TRACE(v.name);
    // The variant starts with 1.0, so an empty result proves that the getter cleared it and did
    // not just leave it alone.
    com::Variant out(1.0);
    EXPECT_EQ((coordinate_.Get()->*v.get)(&out), S_OK);
    EXPECT_EQ(out.vt, VT_EMPTY);
  }
  com::Variant sigma;
  // Standard deviations are derived from the cofactors, so with nothing stored they fail where the
  // plain values come back empty with S_OK.
  EXPECT_EQ(coordinate_->StdDevPosition(&sigma), E_FAIL);
  EXPECT_EQ(coordinate_->StdDevHeight(&sigma), E_FAIL);
  com::ComPtr<ISpatialReference> reference = ProjectedSystem(32632);
  EXPECT_EQ(coordinate_->SpatialReference(reference.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(reference);
  // Starting at -1 shows that the call really writes the zeros. The name below starts as "x" for
  // the same reason.
  int32_t objectId = -1, classId = -1;
  EXPECT_EQ(coordinate_->GetObjectIDs(&objectId, &classId), S_OK);
  EXPECT_EQ(objectId, 0);
  EXPECT_EQ(classId, 0);
  com::Bstr name("x");
  EXPECT_EQ(coordinate_.As<ISurveyPointInfo>()->PointName(&name), S_OK);
  EXPECT_TRUE(name.IsNull());
  com::ComPtr<IUnknown> results;
  EXPECT_EQ(coordinate_.As<ISurveyResults>()->Results(results.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(results);
}

// Asks for each unit twice and expects the same object, so the default unit is kept after it is
// made and is not built anew for each get.
TEST_F(SurveyCoordinate, units_default_to_one_kept_meter) {
  auto units = coordinate_.As<ISurveyCoordinateUnitDef>();
  using Unit = HRESULT (ISurveyCoordinateUnitDef::*)(IScalarReference**);
  for (Unit get :
       {&ISurveyCoordinateUnitDef::PositionUnit, &ISurveyCoordinateUnitDef::HeightUnit}) {
    com::ComPtr<IScalarReference> first, second;
    ASSERT_EQ((units.Get()->*get)(first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ((units.Get()->*get)(second.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(first, second);
    double factor = 0.0;
    GUID category = GUID_NULL;
    first->Factor(&factor);
    first->UnitCategory(&category);
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(category, survey::kUnitCategoryLength);
  }
}

TEST_F(SurveyCoordinate, unit_put_null_makes_the_meter_again_and_no_environment_fails) {
  auto units = coordinate_.As<ISurveyCoordinateUnitDef>();
  auto edit = coordinate_.As<ISurveyCoordinateUnitDefEdit>();
  com::ComPtr<IScalarReference> before, after;
  units->PositionUnit(before.ReleaseAndGetAddressOf());
  EXPECT_EQ(edit->SetPositionUnit(nullptr), S_OK);
  ASSERT_EQ(units->PositionUnit(after.ReleaseAndGetAddressOf()), S_OK);
  // `before` still holds its reference, so the new unit cannot end up at the same address and the
  // comparison proves that a new object was made.
  EXPECT_NE(after, before);
  double factor = 0.0;
  after->Factor(&factor);
  EXPECT_EQ(factor, 1.0);

  // The height unit has not been asked for yet in this test, so this get has to create it. The
  // caller sees E_FAIL, not the E_OUTOFMEMORY of the creation, and the out pointer ends up null.
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, E_OUTOFMEMORY);
  EXPECT_EQ(units->HeightUnit(after.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(after);
}

// The setter neither converts nor checks: text, Null, NaN, a short integer and an error value all
// come back with the type they were given.
TEST_F(SurveyCoordinate, plain_put_stores_the_value_exactly_as_given) {
  const double nan = std::nan("");
  const com::Variant values[] = {
      "not a number", "12.5", com::Variant::Null(), nan, int16_t{-4}, com::Variant::Error(E_ABORT)};
  for (const com::Variant& value : values) {
    SCOPED_TRACE(value.vt);
    Write(coordinate_.Get(), "Easting", value);
    com::Variant out = Read(coordinate_.Get(), "Easting");
    EXPECT_EQ(out.vt, value.vt);
    // NaN is unequal even to itself, so a plain comparison would fail on a value that was stored
    // correctly.
    if (value.vt == VT_R8)
      EXPECT_TRUE(std::isnan(out.dblVal));
    else
      EXPECT_EQ(out, value);
  }
  // A failing variant copy does not reach the caller of the put, which still answers S_OK. The
  // failure is stored in the value's place, as a VT_ERROR variant with the failure's code.
  com::testing::FailVariantCopy(1, E_OUTOFMEMORY);
  EXPECT_EQ(coordinate_->SetHeight(1.0), S_OK);
  com::Variant height = Read(coordinate_.Get(), "Height");
  EXPECT_EQ(height.vt, VT_ERROR);
  EXPECT_EQ(height.scode, E_OUTOFMEMORY);
}

// Each case presets M0 and the cofactors, puts one or both standard deviations or none, then
// compares what is stored and what the getters derive. The getters work with M0 * sqrt(Qxx + Qyy)
// for the position and M0 * sqrt(Qzz) for the height: M0 = 2 and Qxx = Qyy = 0.5 give 2 * sqrt(1)
// = 2.
TEST_F(SurveyCoordinate, standard_deviations_follow_the_cofactor_arithmetic) {
  const com::Variant empty{};
  struct Case {
    const char* name;
    com::Variant m0, qxx, qyy, qzz;  // before
    // nullopt means that no put is made at all, while an optional holding an empty variant means
    // that an empty value is put, which clears that part.
    std::optional<com::Variant> putPosition, putHeight;
    com::Variant expectM0, expectQxx, expectQyy, expectQzz;
    HRESULT positionResult;
    double position;
    HRESULT heightResult;
    double height;
  };
  // With M0 empty or 0 a put first sets it to 1.0. A position of 0.02 is then shared equally by
  // the two cofactors, 0.02 * 0.02 / 2 = 0.0002 each, and a height of 3 gives Qzz = 9. M0 as text
  // is used as a number but stays text. Emptying one part also empties M0 unless the other part is
  // still usable; Qxx = "x" makes the position unusable. A negative sum such as -3 + 1 = -2 has no
  // root, so the getter fails.
  const Case cases[] = {
      {"M0 empty: made 1.0", empty, empty, empty, empty, com::Variant(0.02), std::nullopt, 1.0,
       0.0002, 0.0002, empty, S_OK, 0.02, E_FAIL, 0},
      {"M0 2.0", 2.0, empty, empty, empty, com::Variant(1.0), com::Variant(1.0), 2.0, 1.0, 1.0, 1.0,
       S_OK, 2.0 * std::sqrt(2.0), S_OK, 2.0},
      {"M0 0 counts as missing", 0.0, empty, empty, empty, std::nullopt, com::Variant(3.0), 1.0,
       empty, empty, 9.0, E_FAIL, 0, S_OK, 3.0},
      {"M0 as text", "4", empty, empty, empty, com::Variant(1.0), std::nullopt, "4", 2.0, 2.0,
       empty, S_OK, 8.0, E_FAIL, 0},
      {"position emptied, height kept", 1.0, 1.0, 1.0, 4.0, empty, std::nullopt, 1.0, empty, empty,
       4.0, E_FAIL, 0, S_OK, 2.0},
      {"position emptied without height takes M0", 1.0, 1.0, 1.0, empty, empty, std::nullopt, empty,
       empty, empty, empty, E_FAIL, 0, E_FAIL, 0},
      {"height emptied, position kept", 2.0, 0.5, 0.5, 4.0, std::nullopt, empty, 2.0, 0.5, 0.5,
       empty, S_OK, 2.0, E_FAIL, 0},
      {"height emptied without position takes M0", 2.0, "x", 0.5, 4.0, std::nullopt, empty, empty,
       empty, empty, empty, E_FAIL, 0, E_FAIL, 0},
      {"negative cofactor sum", 1.0, -3.0, 1.0, -1.0, std::nullopt, std::nullopt, 1.0, -3.0, 1.0,
       -1.0, E_FAIL, 0, E_FAIL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new coordinate for each case keeps values from the previous row out of the arithmetic.
    auto coordinate = New();
    Write(coordinate.Get(), "M0", c.m0);
    Write(coordinate.Get(), "Qxx", c.qxx);
    // The covariances start at 0.1 so that clearing them can be seen further down.
    Write(coordinate.Get(), "Qxy", 0.1);
    Write(coordinate.Get(), "Qyy", c.qyy);
    Write(coordinate.Get(), "Qzz", c.qzz);
    Write(coordinate.Get(), "Qxz", 0.1);
    Write(coordinate.Get(), "Qyz", 0.1);
    if (c.putPosition) {
      EXPECT_EQ(coordinate->SetStdDevPosition(*c.putPosition), S_OK);
    }
    if (c.putHeight) {
      EXPECT_EQ(coordinate->SetStdDevHeight(*c.putHeight), S_OK);
    }
    EXPECT_EQ(Read(coordinate.Get(), "M0"), c.expectM0);
    EXPECT_EQ(Read(coordinate.Get(), "Qxx"), c.expectQxx);
    EXPECT_EQ(Read(coordinate.Get(), "Qyy"), c.expectQyy);
    EXPECT_EQ(Read(coordinate.Get(), "Qzz"), c.expectQzz);
    // A put clears the covariances of its own part.
    if (c.putPosition) {
      EXPECT_EQ(Read(coordinate.Get(), "Qxy"), empty);
    }
    // Qxz and Qyz link position and height, so a put of either part clears them, whereas Qxy
    // belongs to the position and is checked only after a position put.
    if (c.putPosition || c.putHeight) {
      EXPECT_EQ(Read(coordinate.Get(), "Qxz"), empty);
      EXPECT_EQ(Read(coordinate.Get(), "Qyz"), empty);
    }
    com::Variant sigma;
    EXPECT_EQ(coordinate->StdDevPosition(&sigma), c.positionResult);
    // The value is compared only when the getter is expected to succeed; for the failing cases the
    // result code is the whole check.
    if (c.positionResult == S_OK) {
      EXPECT_EQ(sigma.vt, VT_R8);
      EXPECT_DOUBLE_EQ(sigma.dblVal, c.position);
    }
    EXPECT_EQ(coordinate->StdDevHeight(&sigma), c.heightResult);
    if (c.heightResult == S_OK) {
      EXPECT_DOUBLE_EQ(sigma.dblVal, c.height);
    }
  }
}

TEST_F(SurveyCoordinate, null_arguments_give_the_codes_of_the_interfaces) {
  com::ComPtr<ISpatialReference> utm = ProjectedSystem(32632);
  auto edit = coordinate_.As<ISurveyCoordinateUnitDefEdit>();
  // The reference is set first so that the refused null put in the table has something it could
  // wrongly erase.
  ASSERT_EQ(edit->SetSpatialReference(utm.Get()), S_OK);
  int32_t id = 0;
  struct Case {
    const char* name;
    HRESULT result;
    HRESULT expected;
  };
  // The calls run while this array is being initialized, in the order of its rows, and the loop
  // below only compares the collected codes. The codes are not uniform: PointName answers E_FAIL,
  // the two copy calls E_INVALIDARG, and the others E_POINTER.
  const Case cases[] = {
      {"get PointName", coordinate_.As<ISurveyPointInfo>()->PointName(nullptr), E_FAIL},
      {"GetObjectIDs object", coordinate_->GetObjectIDs(nullptr, &id), E_POINTER},
      {"GetObjectIDs class", coordinate_->GetObjectIDs(&id, nullptr), E_POINTER},
      {"get SpatialReference", coordinate_->SpatialReference(nullptr), E_POINTER},
      {"put SpatialReference", edit->SetSpatialReference(nullptr), E_POINTER},
      {"get StdDevPosition", coordinate_->StdDevPosition(nullptr), E_POINTER},
      {"get StdDevHeight", coordinate_->StdDevHeight(nullptr), E_POINTER},
      {"get PositionUnit", coordinate_.As<ISurveyCoordinateUnitDef>()->PositionUnit(nullptr),
       E_POINTER},
      {"get HeightUnit", coordinate_.As<ISurveyCoordinateUnitDef>()->HeightUnit(nullptr),
       E_POINTER},
      {"get Results", coordinate_.As<ISurveyResults>()->Results(nullptr), E_POINTER},
      {"CopyFrom", coordinate_->CopyFrom(nullptr), E_INVALIDARG},
      {"CopyStdDevFrom", coordinate_->CopyStdDevFrom(nullptr), E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
  for (const Value& v : kValues) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ((coordinate_.Get()->*v.get)(nullptr), E_POINTER);
  }
  // The refused put kept the spatial reference.
  com::ComPtr<ISpatialReference> kept;
  EXPECT_EQ(coordinate_->SpatialReference(kept.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(kept.Get(), utm.Get()));
}

// The object does answer ISupportErrorInfo, but says S_FALSE for each interface listed, which
// tells a caller not to look for error information after a failed call.
TEST_F(SurveyCoordinate, answers_its_interfaces_without_rich_error_information) {
  const IID interfaces[] = {ISurveyPointInfo::kIid,
                            ISurveyPointInfoEdit::kIid,
                            IStdDevSurveyCoordinate::kIid,
                            ISurveyCoordinate::kIid,
                            ISurveyResults::kIid,
                            ISurveyCoordinateUnitDef::kIid,
                            ISurveyCoordinateUnitDefEdit::kIid,
                            ISupportErrorInfo::kIid};
  auto support = coordinate_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  for (const IID& iid : interfaces) {
    SCOPED_TRACE(com::GuidToString(iid));
    com::ComPtr<IUnknown> answer;
    EXPECT_EQ(coordinate_->QueryInterface(iid, answer.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_FALSE);
  }
}

// Another coordinate serves as the attached object, because the results are kept as a plain
// IUnknown and handed back with the same identity. Putting null detaches them, and the getter then
// fails as it does on a new coordinate.
TEST_F(SurveyCoordinate, results_are_stored_as_given) {
  auto results = coordinate_.As<ISurveyResults>();
  auto attached = New();
  EXPECT_EQ(results->SetResults(attached.Get()), S_OK);
  com::ComPtr<IUnknown> out;
  EXPECT_EQ(results->Results(out.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(out.Get(), attached.Get()));
  EXPECT_EQ(results->SetResults(nullptr), S_OK);
  EXPECT_EQ(results->Results(out.ReleaseAndGetAddressOf()), E_FAIL);
}

// A source coordinate whose operations can fail one by one, and that may refuse to answer its
// accuracy part by itself.
class FakeSource final : public ISurveyCoordinate {
 public:
  // `failing` is the name of the one getter that is to fail, spelled as in the interface. `inner`
  // supplies the real values and does the work for every call that is forwarded.
  FakeSource(com::ComPtr<ISurveyCoordinate> inner, std::string failing, bool answersStdDev)
      : inner_(std::move(inner)), failing_(std::move(failing)), answersStdDev_(answersStdDev) {}

  // Differs from the other codes the copy test expects, so finding it in CopyFrom's result proves
  // that the getter's own code was passed through.
  static constexpr HRESULT kFailure = static_cast<HRESULT>(0x80040400u);

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    *ppv = nullptr;
    // The class has the accuracy methods in any case, but with answersStdDev_ false it denies
    // their interface. A caller that asks for it properly by QueryInterface then finds no accuracy
    // part. One pointer serves all three IDs because there is a single base interface.
    if (iid == IUnknown::kIid || iid == ISurveyCoordinate::kIid ||
        (answersStdDev_ && iid == IStdDevSurveyCoordinate::kIid)) {
      *ppv = static_cast<ISurveyCoordinate*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is copied first, since refs_ no longer exists once the object has deleted itself.
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

// Defines a getter and setter pair. #Name turns the method's name into text for the comparison
// with failing_, so only the getter can be made to fail, and the setter always reaches the inner
// coordinate.
#define FORWARD_VALUE(Name)                                \
  HRESULT Name(com::Variant* v) override {                 \
    return failing_ == #Name ? kFailure : inner_->Name(v); \
  }                                                        \
  HRESULT Set##Name(const com::Variant& v) override {      \
    return inner_->Set##Name(v);                           \
  }
  FORWARD_VALUE(StdDevPosition)
  FORWARD_VALUE(StdDevHeight)
  FORWARD_VALUE(M0)
  FORWARD_VALUE(Qxx)
  FORWARD_VALUE(Qxy)
  FORWARD_VALUE(Qxz)
  FORWARD_VALUE(Qyy)
  FORWARD_VALUE(Qyz)
  FORWARD_VALUE(Qzz)
  FORWARD_VALUE(Date)
  FORWARD_VALUE(Easting)
  FORWARD_VALUE(Northing)
  FORWARD_VALUE(Height)
#undef FORWARD_VALUE
  HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate* other) override {
    return inner_->CopyStdDevFrom(other);
  }
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override {
    return inner_->GetObjectIDs(objectID, classID);
  }
  HRESULT SpatialReference(ISpatialReference** reference) override {
    return inner_->SpatialReference(reference);
  }
  HRESULT CopyFrom(ISurveyCoordinate* other) override {
    return inner_->CopyFrom(other);
  }

 private:
  // The private destructor prevents deletion from outside and use as a local variable, so the
  // object ends only through Release.
  ~FakeSource() = default;
  com::ComPtr<ISurveyCoordinate> inner_;
  std::string failing_;
  bool answersStdDev_;
  // Starts at 0, so the first owner has to call AddRef; the last Release then brings the count
  // back to 0 and deletes the object.
  ULONG refs_ = 0;
};

// The `copied` sets pin down the order of CopyFrom: Northing, Easting, Height and Date, then the
// accuracy values from M0 on. A failure undoes nothing, so what was copied before it stays in the
// target.
TEST_F(SurveyCoordinate, copy_from_stops_at_the_first_failing_get) {
  const std::set<std::string> all = {"Northing", "Easting", "Height", "Date", "M0", "Qxx",
                                     "Qxy",      "Qxz",     "Qyy",    "Qyz",  "Qzz"};
  struct Case {
    const char* name;
    const char* failing;
    bool answersStdDev;
    bool withSpatialReference;
    HRESULT expected;
    std::set<std::string> copied;
  };
  // When Qxy fails, M0 and Qxx have already arrived and remain. A failing Date is passed over and
  // the copy still succeeds. A source without the accuracy interface gives E_INVALIDARG, but only
  // after the four plain values were copied.
  const Case cases[] = {
      {"everything", "", true, true, S_OK, all},
      {"Northing fails", "Northing", true, true, FakeSource::kFailure, {}},
      {"Easting fails", "Easting", true, true, FakeSource::kFailure, {"Northing"}},
      {"Height fails", "Height", true, true, FakeSource::kFailure, {"Northing", "Easting"}},
      {"Date failure is ignored",
       "Date",
       true,
       false,
       S_OK,
       {"Northing", "Easting", "Height", "M0", "Qxx", "Qxy", "Qxz", "Qyy", "Qyz", "Qzz"}},
      {"no accuracy part",
       "",
       false,
       true,
       E_INVALIDARG,
       {"Northing", "Easting", "Height", "Date"}},
      {"Qxy fails",
       "Qxy",
       true,
       true,
       FakeSource::kFailure,
       {"Northing", "Easting", "Height", "Date", "M0", "Qxx"}},
  };
  com::ComPtr<ISpatialReference> sourceSystem = ProjectedSystem(32632);
  // The target starts in a different zone from the source, so a reference that was replaced,
  // emptied or left alone can be told apart.
  com::ComPtr<ISpatialReference> targetSystem = ProjectedSystem(32633);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto inner = New();
    double n = 1.0;
    // Each value gets a number of its own, so a value copied into the wrong field would show. The
    // set is sorted, so Date gets 1, Easting 2, Height 3, M0 4, Northing 5, and so on up to 11 for
    // Qzz.
    for (const std::string& name : all) Write(inner.Get(), name, n++);
    if (c.withSpatialReference)
      inner.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(sourceSystem.Get());
    com::ComPtr<ISurveyCoordinate> source(new FakeSource(inner, c.failing, c.answersStdDev));
    auto target = New();
    target.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(targetSystem.Get());

    EXPECT_EQ(target->CopyFrom(source.Get()), c.expected);
    for (const std::string& name : all) {
      SCOPED_TRACE(name);
      // A value outside the `copied` set must be empty, because the target was new and nothing
      // else wrote to it.
      EXPECT_EQ(Read(target.Get(), name),
                c.copied.count(name) ? Read(inner.Get(), name) : com::Variant());
    }
    // The spatial reference comes first, whatever fails after it; none empties the target's.
    com::ComPtr<ISpatialReference> reference;
    target->SpatialReference(reference.ReleaseAndGetAddressOf());
    // The target must hold the very same reference object as the source, not an equal copy of it.
    EXPECT_TRUE(c.withSpatialReference ? com::IsSameObject(reference.Get(), sourceSystem.Get())
                                       : !reference);
  }
}

// The null source has to be refused before any value is touched, unlike a source that fails
// halfway, which leaves a partial copy.
TEST_F(SurveyCoordinate, copy_from_null_changes_nothing) {
  Write(coordinate_.Get(), "Easting", 5.0);
  EXPECT_EQ(coordinate_->CopyFrom(nullptr), E_INVALIDARG);
  EXPECT_EQ(Read(coordinate_.Get(), "Easting"), com::Variant(5.0));
}

}  // namespace
