// The correction container, created by ProgID as a computation's client does, with small test
// corrections that answer what each case needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCorrectionContainer.h"
#include "SurveyDataChecks.h"
#include "TestCorrection.h"
#include "com/ClassDeclaration.h"
#include "com/ComponentCategories.h"
#include "com/ErrorInfo.h"
#include "com/OutParam.h"
#include "survey/types/Correction.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/ObservationCorrection.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using survey::kMeteorologicalCorrection;
using survey::kProjectionCorrection;
using survey::kSeaLevelCorrection;
using survey::testing::AsCorrection;
using survey::testing::NewCorrection;
using survey::testing::References;
using survey::testing::TestCorrection;

// A correction that says who it is and nothing more.
class NamedOnlyCorrection : public com::ComObject<ICorrection> {
 public:
  // This class implements ICorrection and no observation interface. The container can store it and
  // list it, but has no way to hand it coordinates or a date.
  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr("Named")); }
  HRESULT Description(com::Bstr* text) override { return com::Out(text, com::Bstr("")); }
  HRESULT Type(int32_t* out) override { return com::Out(out, kProjectionCorrection); }
};

// Works on a container made anew for each test. Added puts a test correction into it and returns
// it, so the test can change its answers afterwards while the container holds the same object.
class CorrectionContainer : public survey::testing::SurveyDataTest {
 protected:
  // The corrections a walk from the start hands out, as their types.
  std::vector<int32_t> Walk() {
    // Reset belongs to the container and sets the walk to its start. Rest, in contrast, goes on
    // from wherever the walk stands.
    EXPECT_EQ(container_->Reset(), S_OK);
    return Rest();
  }

  std::vector<int32_t> Rest() {
    std::vector<int32_t> types;
    com::ComPtr<ICorrection> next;
    // The pointer is released before each step, so the loop holds one correction at a time. Any
    // result but S_OK ends the walk, and the last call must leave the pointer null.
    while (container_->Next(next.ReleaseAndGetAddressOf()) == S_OK) {
      int32_t type = 0;
      next->Type(&type);
      types.push_back(type);
    }
    EXPECT_FALSE(next);
    return types;
  }

  // The type serves both as the slot and as the correction's own answer, since Add refuses a pair
  // that does not match.
  com::ComPtr<TestCorrection> Added(int32_t type) {
    auto made = NewCorrection(type);
    EXPECT_EQ(container_->Add(type, AsCorrection(made)), S_OK);
    return made;
  }

  // The sums and shared inputs are reached through a second interface of the same container.
  com::ComPtr<IObservationCorrection> Observation() {
    return container_.As<IObservationCorrection>();
  }

  com::ComPtr<ICorrectionContainer> container_ =
      Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
};

TEST_F(CorrectionContainer, the_walk_starts_at_the_end_until_reset_and_goes_by_ascending_type) {
  // The sea level correction is added last but comes out in the middle, so the walk cannot be
  // following the order of insertion.
  auto projection = Added(kProjectionCorrection);
  auto meteo = Added(kMeteorologicalCorrection);
  auto seaLevel = Added(kSeaLevelCorrection);
  EXPECT_EQ(Rest(), std::vector<int32_t>{});  // a new container's walk stands at the end
  EXPECT_EQ(Walk(), (std::vector<int32_t>{10, 20, 30}));
  // A finished walk stays at its end. Calling Next again does not start over.
  EXPECT_EQ(Rest(), std::vector<int32_t>{});

  // Any type code is taken and walked in its place; an emptied slot is passed over.
  auto other = Added(15);
  // Putting null empties the slot of type 20, and the walk below skips it without handing out a
  // null pointer.
  EXPECT_EQ(container_->Add(kSeaLevelCorrection, nullptr), S_OK);
  EXPECT_EQ(Walk(), (std::vector<int32_t>{10, 15, 30}));
  EXPECT_EQ(container_->Next(nullptr), E_POINTER);
}

TEST_F(CorrectionContainer, a_slot_is_overwritten_and_emptied_by_null) {
  auto first = NewCorrection(kSeaLevelCorrection);
  auto second = NewCorrection(kSeaLevelCorrection);
  // The count before adding is the baseline, since the test itself already holds references.
  const ULONG held = References(AsCorrection(first));
  EXPECT_EQ(container_->Add(kSeaLevelCorrection, AsCorrection(first)), S_OK);
  // The container takes exactly one reference of its own.
  EXPECT_EQ(References(AsCorrection(first)), held + 1);
  EXPECT_EQ(container_->Add(kSeaLevelCorrection, AsCorrection(second)), S_OK);
  EXPECT_EQ(References(AsCorrection(first)), held);  // the replaced one is released

  com::ComPtr<ICorrection> item;
  EXPECT_EQ(container_->Item(kSeaLevelCorrection, item.ReleaseAndGetAddressOf()), S_OK);
  // Item hands out the stored object itself, not a copy.
  EXPECT_EQ(item.Get(), AsCorrection(second));

  EXPECT_EQ(container_->Add(kSeaLevelCorrection, nullptr), S_OK);
  // S_FALSE counts as success in SUCCEEDED, so a caller that tests only that would go on with a
  // null pointer.
  EXPECT_EQ(container_->Item(kSeaLevelCorrection, item.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(item);
  EXPECT_EQ(Walk(), std::vector<int32_t>{});
}

TEST_F(CorrectionContainer, add_refuses_a_correction_of_another_or_unreadable_type) {
  auto seaLevel = NewCorrection(kSeaLevelCorrection);
  // The slot asked for has to equal the type the correction reports, so a correction can never be
  // found under a type that is not its own.
  EXPECT_EQ(container_->Add(kMeteorologicalCorrection, AsCorrection(seaLevel)), E_INVALIDARG);
  seaLevel->typeResult = E_UNEXPECTED;
  // The correction's own error code is not passed on: a type that cannot be read is reported as
  // E_FAIL.
  EXPECT_EQ(container_->Add(kSeaLevelCorrection, AsCorrection(seaLevel)), E_FAIL);
  com::ComPtr<ICorrection> item;
  // A refused Add must not leave anything behind, neither under the type asked for nor under the
  // correction's own.
  EXPECT_EQ(container_->Item(kMeteorologicalCorrection, item.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_EQ(container_->Item(kSeaLevelCorrection, item.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_EQ(Walk(), std::vector<int32_t>{});
}

TEST_F(CorrectionContainer, item_serves_only_the_three_known_types) {
  auto other = Added(15);
  com::ComPtr<ICorrection> item;
  // 15 is refused although a correction of that type is in the container. Such a correction can be
  // reached by the walk but not through Item.
  for (int32_t type : {15, 0, 11, -10, 40}) {
    ICorrection* out = reinterpret_cast<ICorrection*>(this);
    EXPECT_EQ(container_->Item(type, &out), E_INVALIDARG) << type;
    EXPECT_EQ(out, nullptr);
  }
  // A known type with nothing in it is a normal answer, S_FALSE, and so differs from the
  // E_INVALIDARG of an unknown type.
  for (int32_t type : {10, 20, 30})
    EXPECT_EQ(container_->Item(type, item.ReleaseAndGetAddressOf()), S_FALSE) << type;
  EXPECT_EQ(container_->Item(kMeteorologicalCorrection, nullptr), E_POINTER);
}

TEST_F(CorrectionContainer, an_empty_container_corrects_nothing_and_leaves_the_inputs_alone) {
  auto observation = Observation();
  double value = 9.0;
  using O = IObservationCorrection;
  // The four sums share one signature, so a list of member pointers puts them through the same
  // checks. An empty sum is 0.0, which must replace the 9.0.
  for (auto output : {&O::SlopeDistanceCorrection, &O::HorizontalDistanceCorrection,
                      &O::HzAngleCorrection, &O::VAngleCorrection}) {
    value = 9.0;
    EXPECT_EQ((observation.Get()->*output)(&value), S_OK);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ((observation.Get()->*output)(nullptr), E_POINTER);
  }
  // The inputs behave differently from the sums: S_OK comes back, but the output is not written. A
  // caller has to initialise it, or it reads whatever was there before.
  com::Variant date("as it was");
  EXPECT_EQ(observation->Date(&date), S_OK);
  EXPECT_EQ(date, com::Variant("as it was"));
  ISurveyCoordinate* coordinate = reinterpret_cast<ISurveyCoordinate*>(this);
  EXPECT_EQ(observation->FromCoordinate(&coordinate), S_OK);
  // The marker is only compared here. It is no coordinate and must not be used as one.
  EXPECT_EQ(coordinate, reinterpret_cast<ISurveyCoordinate*>(this));
  EXPECT_EQ(observation->Date(nullptr), E_POINTER);
  EXPECT_EQ(observation->ToCoordinate(nullptr), E_POINTER);
}

// Puts the four sums through the same steps by pairing each output with the field of the test
// correction that feeds it. The steps build on each other within a row, so their order matters.
TEST_F(CorrectionContainer, sums_pass_over_corrections_that_do_not_produce_the_value) {
  using O = IObservationCorrection;
  using Field = survey::testing::Output TestCorrection::*;
  struct Case {
    const char* name;
    HRESULT (O::*output)(double*);
    Field field;
    bool readsType;
  };
  const Case cases[] = {
      {"slope distance", &O::SlopeDistanceCorrection, &TestCorrection::slope, true},
      {"horizontal distance", &O::HorizontalDistanceCorrection, &TestCorrection::horizontal, true},
      {"Hz angle", &O::HzAngleCorrection, &TestCorrection::hz, false},
      {"V angle", &O::VAngleCorrection, &TestCorrection::v, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container and new corrections for each row keep the answers set in the row before out
    // of this sum.
    container_ = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
    auto meteo = Added(kMeteorologicalCorrection);
    auto seaLevel = Added(kSeaLevelCorrection);
    auto projection = Added(kProjectionCorrection);
    auto observation = Observation();
    double value = 9.0;

    // One gives nothing, one gives 0.25: the sum is 0.25.
    (*seaLevel).*c.field = {S_OK, 0.25};
    EXPECT_EQ((observation.Get()->*c.output)(&value), S_OK);
    EXPECT_DOUBLE_EQ(value, 0.25);

    (*projection).*c.field = {S_OK, -0.0625};
    // 0.25 - 0.0625 = 0.1875. The third correction still gives nothing and is passed over, so a
    // value that is not produced is no error.
    EXPECT_EQ((observation.Get()->*c.output)(&value), S_OK);
    EXPECT_DOUBLE_EQ(value, 0.1875);

    // A correction that fails otherwise fails the sum, with 0.0.
    (*meteo).*c.field = {E_UNEXPECTED, 1.0};
    value = 9.0;
    // The code of the failing correction reaches the caller unchanged. Neither its 1.0 nor the
    // 0.1875 of the other two may appear, as a partial sum could be mistaken for a result.
    EXPECT_EQ((observation.Get()->*c.output)(&value), E_UNEXPECTED);
    EXPECT_EQ(value, 0.0);
    (*meteo).*c.field = {};

    // A distance counts only from a correction that can say its type.
    projection->typeResult = E_ACCESSDENIED;
    value = 9.0;
    // The two distances fail with the type's error code. The angles do not ask for the type, so
    // they still add up to 0.1875.
    EXPECT_EQ((observation.Get()->*c.output)(&value), c.readsType ? E_ACCESSDENIED : S_OK);
    EXPECT_DOUBLE_EQ(value, c.readsType ? 0.0 : 0.1875);
  }
}

TEST_F(CorrectionContainer, inputs_reach_every_correction_that_computes) {
  auto meteo = Added(kMeteorologicalCorrection);
  auto seaLevel = Added(kSeaLevelCorrection);
  com::ComPtr<NamedOnlyCorrection> named;
  ASSERT_EQ(com::MakeObject(&named), S_OK);
  // This correction takes no inputs, yet the setters below must still answer S_OK and reach the
  // other two.
  EXPECT_EQ(container_->Add(kProjectionCorrection, named.Get()), S_OK);
  auto observation = Observation();
  auto setup = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  auto target = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");

  // A coordinate cannot be taken back by putting null, unlike a slot of the container.
  EXPECT_EQ(observation->SetFromCoordinate(nullptr), E_INVALIDARG);
  EXPECT_EQ(observation->SetToCoordinate(nullptr), E_INVALIDARG);
  EXPECT_EQ(observation->SetFromCoordinate(setup.Get()), S_OK);
  EXPECT_EQ(observation->SetToCoordinate(target.Get()), S_OK);
  EXPECT_EQ(observation->SetDate(com::Variant::Date(45000.25)), S_OK);
  for (const auto& c : {meteo, seaLevel}) {
    EXPECT_EQ(c->from, setup);
    EXPECT_EQ(c->to, target);
    EXPECT_EQ(c->date, com::Variant::Date(45000.25));
  }
  // Any VARIANT is handed on as given.
  EXPECT_EQ(observation->SetDate("not a date"), S_OK);
  EXPECT_EQ(meteo->date, com::Variant("not a date"));

  // The container's getters ask the corrections, so an answer here means that those which hold a
  // coordinate hold the same one.
  com::ComPtr<ISurveyCoordinate> common;
  EXPECT_EQ(observation->FromCoordinate(common.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(common, setup);
  EXPECT_EQ(observation->ToCoordinate(common.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(common, target);

  // Corrections that disagree give no coordinate.
  seaLevel->to = setup;
  ISurveyCoordinate* out = reinterpret_cast<ISurveyCoordinate*>(this);
  // Now one correction has the target and the other the setup as its end point. The output is
  // cleared with S_FALSE, whereas an empty container answers S_OK and leaves it alone.
  EXPECT_EQ(observation->ToCoordinate(&out), S_FALSE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(CorrectionContainer, corrections_must_agree_on_a_date) {
  auto meteo = Added(kMeteorologicalCorrection);
  auto seaLevel = Added(kSeaLevelCorrection);
  auto observation = Observation();
  struct Case {
    const char* name;
    com::Variant first, second;
    HRESULT result;
    com::Variant answer;
  };
  com::Variant zeroDate = com::Variant::Date(0.0);
  com::Variant zeroText("12:00");
  zeroText.date = 0.0;
  // When the dates differ the result is S_FALSE and no date survives in the answer. Two real dates
  // give the date 0.0, a number in second place gives the number 0.0, and an empty first value
  // gives an empty answer. The last row holds 45000.5 on both sides, so the type alone is enough
  // to make them differ.
  const Case cases[] = {
      {"same date", com::Variant::Date(45000.5), com::Variant::Date(45000.5), S_OK,
       com::Variant::Date(45000.5)},
      {"other dates", com::Variant::Date(45000.5), com::Variant::Date(45001.5), S_FALSE, zeroDate},
      {"no date first", com::Variant(), com::Variant::Date(45000.5), S_FALSE, com::Variant()},
      {"text second", com::Variant::Date(45000.5), com::Variant("12:00"), S_FALSE, zeroText},
      {"a number of the date's value", com::Variant::Date(45000.5), com::Variant(45000.5), S_FALSE,
       com::Variant(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dates are set on the corrections directly, because SetDate on the container would give
    // both the same one.
    meteo->date = c.first;
    seaLevel->date = c.second;
    com::Variant date;
    EXPECT_EQ(observation->Date(&date), c.result);
    EXPECT_EQ(date, c.answer);
  }
  // A correction that cannot give its date says nothing.
  meteo->date = com::Variant::Date(45000.5);
  seaLevel->date = com::Variant::Date(45002.0);
  seaLevel->dateResult = E_NOTIMPL;
  com::Variant date;
  // The second date differs from the first, but its getter now fails, so it takes no part in the
  // comparison and the first date stands alone.
  EXPECT_EQ(observation->Date(&date), S_OK);
  EXPECT_EQ(date, com::Variant::Date(45000.5));
}

TEST_F(CorrectionContainer, releasing_the_container_releases_its_corrections) {
  auto meteo = NewCorrection(kMeteorologicalCorrection);
  const ULONG held = References(AsCorrection(meteo));
  EXPECT_EQ(container_->Add(kMeteorologicalCorrection, AsCorrection(meteo)), S_OK);
  // The dot calls ComPtr's Reset, which gives up the container and leaves container_ null. With an
  // arrow it would be the container's own Reset, which only restarts the walk.
  container_.Reset();
  EXPECT_EQ(References(AsCorrection(meteo)), held);
}

// A correction class registered in the correction category, as a plug-in would register.
class RegisteredCorrection : public TestCorrection {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{6C0F7D21-4A2B-4E3C-9D5E-1F2A3B4C5D61}");
  // The container creates and drops these objects itself, so the test never holds one. Static
  // members are what it can read afterwards: the calls in their order and the number of instances
  // still alive.
  static inline std::vector<std::string> asked;
  static inline int alive = 0;

  RegisteredCorrection() : TestCorrection(kSeaLevelCorrection) { ++alive; }
  ~RegisteredCorrection() override { --alive; }
  HRESULT Name(com::Bstr* name) override {
    // Notes the call and then answers like the base class, so the recording does not change what
    // the container sees.
    asked.push_back("Name");
    return TestCorrection::Name(name);
  }
  HRESULT Description(com::Bstr* text) override {
    asked.push_back("Description");
    return TestCorrection::Description(text);
  }
  HRESULT Type(int32_t* out) override {
    asked.push_back("Type");
    return TestCorrection::Type(out);
  }
};

class FailingCorrection : public TestCorrection {
 public:
  // This class needs an id of its own so that its creation can be made to fail without touching
  // the other one.
  static constexpr GUID kClsid = com::GuidLiteral("{6C0F7D22-4A2B-4E3C-9D5E-1F2A3B4C5D62}");
};

// The new container finds the classes through their category, creates each one, asks it for its
// name, description and type, and lets it go. One class that cannot be created must not stop the
// container or keep the others from being looked at.
TEST_F(CorrectionContainer, construction_looks_at_each_registered_correction_and_keeps_none) {
  com::RegisterClass(com::ClassInfoOf<FailingCorrection>());
  com::RegisterClass(com::ClassInfoOf<RegisteredCorrection>());
  com::ComPtr<ICatRegister> categories;
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories), S_OK);
  for (const CLSID& c : {FailingCorrection::kClsid, RegisteredCorrection::kClsid})
    ASSERT_EQ(categories->RegisterClassImplCategories(c, 1, &CATID_ObservationCorrections), S_OK);
  com::testing::FailCreation(FailingCorrection::kClsid, E_OUTOFMEMORY);
  // The list is static and keeps what earlier instances recorded, so it is emptied just before the
  // construction under test.
  RegisteredCorrection::asked.clear();

  // The fixture's container was built before the two classes were registered, so another one has
  // to be made now.
  container_ = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
  ASSERT_TRUE(container_);
  EXPECT_EQ(com::testing::CreationCount(FailingCorrection::kClsid), 1);
  EXPECT_EQ(com::testing::CreationCount(RegisteredCorrection::kClsid), 1);
  // The exact list shows that each question is put once and in this order.
  EXPECT_EQ(RegisteredCorrection::asked, (std::vector<std::string>{"Name", "Description", "Type"}));
  // No instance is left over, so looking at a class does not fill its slot, as the empty walk and
  // Item below confirm.
  EXPECT_EQ(RegisteredCorrection::alive, 0);
  EXPECT_EQ(Walk(), std::vector<int32_t>{});
  com::ComPtr<ICorrection> item;
  EXPECT_EQ(container_->Item(kSeaLevelCorrection, item.ReleaseAndGetAddressOf()), S_FALSE);

  // The registrations would outlive this test, and containers made later would then create these
  // classes too.
  for (const CLSID& c : {FailingCorrection::kClsid, RegisteredCorrection::kClsid}) {
    categories->UnRegisterClassImplCategories(c, 1, &CATID_ObservationCorrections);
    com::RevokeClass(c);
  }
}

TEST_F(CorrectionContainer, error_information_is_never_offered) {
  survey::testing::ExpectPlainErrors(container_.Get(),
                                     {ICorrectionContainer::kIid, IObservationCorrection::kIid});
}

// The target move that no interface offers, on the class itself.
class MoveTarget : public survey::testing::SurveyDataTest {
 protected:
  // Takes Variants and not doubles, so that the tests can also pass floats, integers, text and
  // empty values.
  com::ComPtr<ISurveyCoordinate> Point(const com::Variant& e, const com::Variant& n,
                                       const com::Variant& h) {
    auto point = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    point->SetEasting(e);
    point->SetNorthing(n);
    point->SetHeight(h);
    return point;
  }

  // A container whose one correction holds the two coordinates.
  com::ComPtr<survey::CCorrectionContainer> Holding(ISurveyCoordinate* from,
                                                    ISurveyCoordinate* to) {
    // MoveTarget is a method of the class and of no interface, so the container is made as the
    // concrete type and not by ProgID.
    com::ComPtr<survey::CCorrectionContainer> container;
    EXPECT_EQ(com::MakeObject(&container), S_OK);
    auto correction = NewCorrection(kMeteorologicalCorrection);
    // The end points are written into the correction directly. The container's setters refuse
    // null, and one test needs a missing target.
    correction->from = from;
    correction->to = to;
    // The slot is the same whichever type a test moves by: the correction only supplies the
    // coordinates, and the type passed to MoveTarget chooses the formula.
    EXPECT_EQ(container->Add(kMeteorologicalCorrection, AsCorrection(correction)), S_OK);
    return container;
  }

  // Returns the Variants as stored, types included, so a change of type can be seen as well as a
  // change of value.
  static std::vector<com::Variant> Position(ISurveyCoordinate* point) {
    std::vector<com::Variant> values(3);
    point->Easting(&values[0]);
    point->Northing(&values[1]);
    point->Height(&values[2]);
    return values;
  }
};

TEST_F(MoveTarget, moves_the_target_by_the_correction_of_each_type) {
  // Setup at the origin, target 3, 4, 12 away: 13 m in space, 5 m on the horizontal.
  struct Case {
    int32_t type;
    double distance;
    double e, n, h;
  };
  // The first row stretches all three offsets by 2.6 / 13 = 0.2, so 3, 4, 12 become 3.6, 4.8,
  // 14.4. In the second the factor is 10.6 / 5 = 2.12, which adds 6.36 and 8.48 and puts the
  // target 15.6 = 13 + 2.6 from the setup on the horizontal. In the third 0.52 turns 3 and 4 into
  // 4.56 and 6.08. The last two known types leave the height at 12.
  const Case cases[] = {
      {kMeteorologicalCorrection, 2.6, 103.6, 204.8, 14.4},  // along the line: 2.6 / 13
      {kSeaLevelCorrection, 2.6, 109.36, 212.48, 12.0},      // (13 + 2.6 - 5) / 5 horizontally
      {kProjectionCorrection, 2.6, 104.56, 206.08, 12.0},    // 2.6 / 5 horizontally
      {40, 2.6, 103.0, 204.0, 12.0},                         // unknown: put back as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto setup = Point(100.0, 200.0, 0.0f);
    auto target = Point(103.0, 204.0, 12.0f);  // single precision counts as well
    EXPECT_EQ(Holding(setup.Get(), target.Get())->MoveTarget(c.type, c.distance), S_OK);
    const auto moved = Position(target.Get());
    const double expected[3] = {c.e, c.n, c.h};
    for (int i = 0; i < 3; ++i) {
      // The height went in as a float, so VT_R8 shows that all three values are written back as
      // doubles, even where the number stays the same. It is an assertion because dblVal may only
      // be read from a Variant of that type.
      ASSERT_EQ(moved[i].vt, VT_R8) << i;
      EXPECT_NEAR(moved[i].dblVal, expected[i], 1e-9) << i;
    }
  }
}

TEST_F(MoveTarget, a_target_without_length_to_move_along_stays_where_it_is) {
  // Zero length in space for the first type, on the horizontal for the others.
  const double heights[] = {5.0, 9.0, 9.0};
  // The heights above belong to these types by index. With 5.0 the target coincides with the
  // setup. With 9.0 it stands 4 m straight above it, so there is a length in space but none on the
  // horizontal to divide by.
  const int32_t types[] = {kMeteorologicalCorrection, kSeaLevelCorrection, kProjectionCorrection};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(types[i]);
    auto setup = Point(100.0, 200.0, 5.0);
    auto target = Point(100.0, 200.0, heights[i]);
    // A zero length is answered with S_OK and no move, so a caller cannot tell from the result
    // that the 1.5 was not applied.
    EXPECT_EQ(Holding(setup.Get(), target.Get())->MoveTarget(types[i], 1.5), S_OK);
    EXPECT_EQ(Position(target.Get()), (std::vector<com::Variant>{100.0, 200.0, heights[i]}));
  }
}

TEST_F(MoveTarget, needs_both_coordinates_with_real_values) {
  com::ComPtr<survey::CCorrectionContainer> empty;
  ASSERT_EQ(com::MakeObject(&empty), S_OK);
  // Without a correction there is nobody to supply the two end points. That is reported like a
  // null target, with E_POINTER.
  EXPECT_EQ(empty->MoveTarget(kProjectionCorrection, 1.0), E_POINTER);

  auto setup = Point(100.0, 200.0, 0.0);
  EXPECT_EQ(Holding(setup.Get(), nullptr)->MoveTarget(kProjectionCorrection, 1.0), E_POINTER);

  // Text that reads as a number and an integer are refused just like an empty value: only the two
  // floating-point types count, and nothing is converted. Failing before any put keeps the target
  // from being moved in part.
  for (const com::Variant& bad :
       {com::Variant("103"), com::Variant(int32_t{103}), com::Variant()}) {
    SCOPED_TRACE(bad.vt);
    auto target = Point(bad, 204.0, 12.0);
    EXPECT_EQ(Holding(setup.Get(), target.Get())->MoveTarget(kProjectionCorrection, 1.0), E_FAIL);
    EXPECT_EQ(Position(target.Get())[0], bad);  // nothing put
  }
}

}  // namespace
