/*
 * Checks the container that keeps measurements in order, each with a target and two role numbers.
 * Entries are added with Insert, and the tests read the order back through Count and Measurement,
 * comparing object pointers. Positions are treated differently by operation: Insert appends for a
 * position outside the entries, while reading and removing refuse it. The tests also follow
 * reference counts to show that the container holds its entries and lets them go.
 */
#include <gtest/gtest.h>

#include "SurveyDataChecks.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/MeasurementContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using survey::testing::References;

class MeasurementContainer : public survey::testing::SurveyDataTest {
 protected:
  static com::ComPtr<IUnknown> Polar() { return Make<IUnknown>("ovraSurveyExt.PolarMeas"); }
  static com::ComPtr<IUnknown> Coordinate() { return Make<IUnknown>("ovraSurveyExt.SurveyCoord"); }

  // The measurements in the container's order.
  std::vector<IUnknown*> Order() {
    int32_t count = 0;
    EXPECT_EQ(container_->Count(&count), S_OK);
    std::vector<IUnknown*> order;
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IUnknown> measurement;
      EXPECT_EQ(container_->Measurement(i, measurement.ReleaseAndGetAddressOf(), nullptr), S_OK);
      order.push_back(measurement.Get());
    }
    return order;
  }

  // Created while the fixture is constructed, before SetUp runs. The test framework builds a new
  // fixture for each test, so each one starts with an empty container.
  com::ComPtr<IMeasurementContainer> container_ =
      Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer");
};

TEST_F(MeasurementContainer, insert_before_a_position_or_append_outside_the_positions) {
  std::vector<com::ComPtr<IUnknown>> m;
  for (int i = 0; i < 6; ++i) m.push_back(Polar());
  struct Step {
    int32_t index;
    int measurement;
    std::vector<int> order;
  };
  // The steps build on each other in one container, and order is the whole content after the step.
  // Numbers are indices into m, so {3, 5, ...} puts m[5] before m[2], which stood at position 3.
  const Step steps[] = {
      {0, 0, {0}},                 // 0 on an empty container appends
      {-1, 1, {0, 1}},             // negative appends
      {2, 2, {0, 1, 2}},           // count appends
      {1000, 3, {0, 1, 2, 3}},     // beyond count appends
      {0, 4, {4, 0, 1, 2, 3}},     // 0 goes first, the others move up
      {3, 5, {4, 0, 1, 5, 2, 3}},  // before the entry at 3
  };
  auto target = Coordinate();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.measurement);
    // The roles are derived from the measurement's number, as itself and plus 100, so that a role
    // separated from its entry by later moves can be recognised.
    EXPECT_EQ(container_->Insert(s.index, m[s.measurement].Get(), s.measurement, target.Get(),
                                 100 + s.measurement),
              S_OK);
    std::vector<IUnknown*> expected;
    for (int i : s.order) expected.push_back(m[i].Get());
    EXPECT_EQ(Order(), expected);
  }
  // Each entry keeps its roles.
  for (int32_t i = 0; i < 6; ++i) {
    com::ComPtr<IUnknown> measurement;
    com::ComPtr<ISurveyCoordinate> coordinate;
    int32_t measurementRole = -1, targetRole = -1;
    EXPECT_EQ(container_->Measurement(i, measurement.ReleaseAndGetAddressOf(), &measurementRole),
              S_OK);
    EXPECT_EQ(container_->TargetCoordinate(i, coordinate.ReleaseAndGetAddressOf(), &targetRole),
              S_OK);
    // After the last step the order is 4, 0, 1, 5, 2, 3. Position 3 must therefore answer the
    // roles 5 and 105, even though its entry was inserted last.
    EXPECT_EQ(measurementRole, steps[5].order[i]);
    EXPECT_EQ(targetRole, 100 + steps[5].order[i]);
    // The target was given as IUnknown and comes back as ISurveyCoordinate. The two interface
    // pointers may differ in address, so the objects' identity is compared.
    EXPECT_TRUE(com::IsSameObject(coordinate.Get(), target.Get()));
  }
}

TEST_F(MeasurementContainer, measurements_must_be_polar_or_grid_targets_may_be_anything) {
  auto polar = Polar();
  auto coordinate = Coordinate();
  auto instrument = Make<IUnknown>("ovraSurveyExt.InstrumentSetup");
  auto grid = Make<IUnknown>("ovraSurveyExt.GridMeas");
  // One entry is present from the start, so the loop can show that a refused Insert neither adds
  // nor replaces anything.
  ASSERT_EQ(container_->Insert(-1, polar.Get(), 0, coordinate.Get(), 0), S_OK);
  struct Case {
    const char* name;
    IUnknown* measurement;
    IUnknown* target;
  };
  const Case refused[] = {
      {"null measurement", nullptr, coordinate.Get()},
      {"null target", polar.Get(), nullptr},
      {"instrument setup as measurement", instrument.Get(), coordinate.Get()},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(container_->Insert(0, c.measurement, 1, c.target, 1), E_INVALIDARG);
    EXPECT_EQ(Order(), std::vector<IUnknown*>{polar.Get()});
  }

  EXPECT_EQ(container_->Insert(-1, grid.Get(), 6, instrument.Get(), 8), S_OK);
  // A non-null pointer that is never dereferenced. It proves that the call sets the output to null
  // on failure instead of leaving it as it was.
  ISurveyCoordinate* target = reinterpret_cast<ISurveyCoordinate*>(this);
  int32_t role = -1;
  // Insert took the instrument setup as a target, so the mismatch only appears when it is asked
  // for as a coordinate. The role output then stays at -1 and does not receive the stored 8.
  EXPECT_EQ(container_->TargetCoordinate(1, &target, &role), E_NOINTERFACE);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(role, -1);
  com::ComPtr<IUnknown> measurement;
  EXPECT_EQ(container_->Measurement(1, measurement.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(measurement.Get(), grid.Get()));
  EXPECT_EQ(role, 6);
}

TEST_F(MeasurementContainer, positions_outside_the_entries_are_refused) {
  auto polar = Polar();
  auto coordinate = Coordinate();
  for (int32_t count : {0, 2}) {
    SCOPED_TRACE(count);
    container_->Clear();
    for (int32_t i = 0; i < count; ++i)
      ASSERT_EQ(container_->Insert(-1, polar.Get(), 0, coordinate.Get(), 0), S_OK);
    // The position equal to count is the first one outside: 0 when empty, 2 with two entries.
    // Insert would append at -1 or at count, but these operations refuse both.
    for (int32_t index : {-1, count, INT32_MAX, INT32_MIN}) {
      SCOPED_TRACE(index);
      ISurveyCoordinate* target = reinterpret_cast<ISurveyCoordinate*>(this);
      EXPECT_EQ(container_->TargetCoordinate(index, &target, nullptr), E_INVALIDARG);
      EXPECT_EQ(target, nullptr);
      IUnknown* measurement = reinterpret_cast<IUnknown*>(this);
      EXPECT_EQ(container_->Measurement(index, &measurement, nullptr), E_INVALIDARG);
      EXPECT_EQ(measurement, nullptr);
      EXPECT_EQ(container_->Remove(index), E_INVALIDARG);
    }
    // None of the refused removals may have taken an entry.
    EXPECT_EQ(Order().size(), static_cast<size_t>(count));
  }
}

TEST_F(MeasurementContainer, remove_and_clear_let_the_entries_go) {
  auto a = Polar(), b = Polar(), c = Polar();
  auto coordinate = Coordinate();
  // Counts are taken before inserting and compared as differences, because the test's own
  // references are included in them.
  const ULONG alone = References(b.Get());
  const ULONG targetAlone = References(coordinate.Get());
  for (IUnknown* m : {a.Get(), b.Get(), c.Get()})
    ASSERT_EQ(container_->Insert(-1, m, 0, coordinate.Get(), 0), S_OK);
  EXPECT_EQ(References(b.Get()), alone + 1);
  // The same coordinate is the target of three entries, and each entry holds its own reference.
  EXPECT_EQ(References(coordinate.Get()), targetAlone + 3);

  EXPECT_EQ(container_->Remove(1), S_OK);
  EXPECT_EQ(Order(), (std::vector<IUnknown*>{a.Get(), c.Get()}));
  EXPECT_EQ(References(b.Get()), alone);
  EXPECT_EQ(container_->Clear(), S_OK);
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(References(coordinate.Get()), targetAlone);
}

TEST_F(MeasurementContainer, null_outputs_unimplemented_operations_and_error_information) {
  auto polar = Polar();
  auto coordinate = Coordinate();
  // With a valid entry at position 0, the errors below come from the null outputs and not from the
  // position.
  ASSERT_EQ(container_->Insert(-1, polar.Get(), 0, coordinate.Get(), 0), S_OK);
  com::ComPtr<IUnknown> entry;
  struct Case {
    const char* name;
    HRESULT result, expected;
  };
  // The calls run here, while the array is being filled; the loop afterwards only compares the
  // stored results.
  const Case cases[] = {
      {"get Count", container_->Count(nullptr), E_POINTER},
      {"TargetCoordinate", container_->TargetCoordinate(0, nullptr, nullptr), E_POINTER},
      {"Measurement", container_->Measurement(0, nullptr, nullptr), E_POINTER},
      {"operation 2", container_->Reserved1(0, entry.ReleaseAndGetAddressOf()), E_NOTIMPL},
      {"operation 3", container_->Reserved2(0, entry.ReleaseAndGetAddressOf()), E_NOTIMPL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
  survey::testing::ExpectPlainErrors(container_.Get(), {IMeasurementContainer::kIid});
}

}  // namespace
