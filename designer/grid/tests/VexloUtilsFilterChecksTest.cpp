/*
 * Runs CheckBoundedFilter and CheckDiscreteFilter on proposed filters and compares both answers:
 * whether the proposal fits beside the filters a property already has, and the conflict text. The
 * fixture opens a new project with one element type, Bounded puts a property with stored ranges on
 * it, and the tests hand tables of Check rows to Expect. The user locale and injected failures
 * outlive a fixture object, so TearDown resets them. The LeadingNumber test at the end uses plain
 * texts and needs no project.
 */
#include "grid/VexloUtilsFilterChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "grid/LeadingNumber.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "win/Services.h"

namespace designer::VexloUtils {
namespace {

struct Range {
  const char* name;
  com::Variant lower;
  com::Variant upper;
};

class VexloUtilsFilterChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
    auto edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_TRUE,
                                            elementType.ReleaseAndGetAddressOf()));
  }
  void TearDown() override {
    win::ResetServices();
    // Cleared ahead of Close so that no failure a test has injected is still set while the project
    // closes.
    com::testing::ClearFailures();
    project->Close();
  }

  // Stores the ranges as filters at positions 1, 2 and so on in list order, the positions
  // Check::own refers to. An empty list gives a bounded property without filters. Uses EXPECT
  // because the ASSERT macros work only in functions that return void.
  com::ComPtr<IVxProperty> Bounded(const char* name, LONG valueType,
                                   const std::vector<Range>& ranges) {
    com::ComPtr<IVxProperty> property;
    EXPECT_EQ(S_OK, elementType->CreateProperty(name, kVxBoundedProperty, valueType, 0,
                                                property.ReleaseAndGetAddressOf()));
    auto bounded = property.As<IVxBoundedProperty>();
    LONG position = 1;
    for (const Range& r : ranges) {
      EXPECT_EQ(S_OK, bounded->CreateBoundedFilter(position++, r.name, r.lower, r.upper, nullptr));
    }
    return property;
  }

  com::ComPtr<IVxProject> project;
  com::ComPtr<IVxElementType> elementType;
};

struct Check {
  const char* what;
  IVxProperty* property;
  std::string name;
  std::string lower;
  std::string upper;
  // Position of the stored filter the proposal replaces, which is then left out of the comparison,
  // or -1 for a new filter.
  int32_t own;
  bool fits;
  std::string conflict;
};

// For a discrete check, lower carries the single value and upper is not passed on.
void Expect(const std::vector<Check>& checks, bool bounded) {
  for (const Check& c : checks) {
    SCOPED_TRACE(c.what);
    // A marker that shows whether the check wrote to the text: a proposal that fits leaves it,
    // while a null property clears it to "".
    std::string conflict = "as passed";
    const bool fits =
        bounded ? CheckBoundedFilter(c.property, c.name, c.lower, c.upper, c.own, conflict)
                : CheckDiscreteFilter(c.property, c.name, c.lower, c.own, conflict);
    EXPECT_EQ(c.fits, fits);
    EXPECT_EQ(c.conflict, conflict);
  }
}

// Double ranges may share a bound: beside 10 to 20, the range 20 to 30 is free. Integer ranges
// include both ends, so after 0 to 10 the value 10 is taken and 11 is the first free one. For the
// same reason 15 to 15 is a valid integer range, while 10 to 10 is refused for doubles.
TEST_F(VexloUtilsFilterChecksTest, bounded_ranges_by_value_type) {
  auto doubles = Bounded("Diameter", 2,
                         {{"Small", com::Variant(0.0), com::Variant(10.0)},
                          {"Medium", com::Variant(10.0), com::Variant(20.0)}});
  // Neither 0 nor 100 lies within 20 to 30, so looking only at the two new bounds would miss this
  // overlap. The conflict then names both bounds, "0 | 100".
  auto covered = Bounded("Length", 2, {{"Mid", com::Variant(20.0), com::Variant(30.0)}});
  // The upper bound is stored as the text "10" and must still count as a number. Typed integers
  // are read leniently too: "1 1" is 11, and "11 pipes" is 11.
  auto integers = Bounded("Count", 1, {{"Few", com::Variant(int32_t{0}), com::Variant("10")}});
  // Letter case counts: "B" to "C" sorts before "b" and is free, while "c" falls inside.
  auto texts = Bounded("Code", 3, {{"BD", com::Variant("b"), com::Variant("d")}});
  const std::vector<Check> checks = {
      {"double free range", doubles.Get(), "Large", "20", "30", -1, true, "as passed"},
      {"double lower inside", doubles.Get(), "Large", "5", "15", -1, false, "5"},
      {"double upper inside", doubles.Get(), "Large", "-5", "5", -1, false, "5"},
      {"double empty range", doubles.Get(), "Large", "10", "10", -1, false, "10 <= 10"},
      {"double reversed range", doubles.Get(), "Large", "12", "8", -1, false, "8 <= 12"},
      {"double covering", covered.Get(), "Wide", "0", "100", -1, false, "0 | 100"},
      {"taken name, free range", doubles.Get(), "Small", "40", "50", -1, false, "Small"},
      {"name in other case", doubles.Get(), "small", "40", "50", -1, true, "as passed"},
      {"own position", doubles.Get(), "Small", "0", "10", 1, true, "as passed"},
      {"not a number", doubles.Get(), "Large", "abc", "30", -1, false, "as passed"},
      {"integer touching", integers.Get(), "More", "10", "20", -1, false, "10"},
      {"integer after", integers.Get(), "More", "11", "20", -1, true, "as passed"},
      {"integer one value", integers.Get(), "More", "15", "15", -1, true, "as passed"},
      {"integer blanks", integers.Get(), "More", "1 1", "2 0", -1, true, "as passed"},
      {"integer prefix", integers.Get(), "More", "11 pipes", "12.9x", -1, true, "as passed"},
      {"integer reversed", integers.Get(), "More", "20", "15", -1, false, "15 < 20"},
      {"integer upper touching", integers.Get(), "More", "-5", "0", -1, false, "0"},
      {"text touching", texts.Get(), "DF", "d", "f", -1, true, "as passed"},
      {"text inside", texts.Get(), "CF", "c", "f", -1, false, "c"},
      {"text compares with case", texts.Get(), "Up", "B", "C", -1, true, "as passed"},
      {"no property", nullptr, "Large", "20", "30", -1, false, ""},
  };
  Expect(checks, true);
}

TEST_F(VexloUtilsFilterChecksTest, double_values_read_in_the_users_locale) {
  // With the French locale the comma is the decimal sign, in the stored text as in the typed one.
  // The stored range is 0 to 10.5, so "10,5" only touches it and "0,5" lies inside; the conflict
  // repeats the typed text.
  win::GetServices().userLocale = 1036;
  auto doubles = Bounded("Diameter", 2, {{"Small", com::Variant(0.0), com::Variant("10,5")}});
  Expect({{"french free", doubles.Get(), "Large", "10,5", "30", -1, true, "as passed"},
          {"french inside", doubles.Get(), "Large", "0,5", "30", -1, false, "0,5"}},
         true);
}

// The proposed 20 to 30 is clear of the stored 0 to 10, so false comes from the failure alone. The
// untouched marker is what tells a failure from a conflict.
TEST_F(VexloUtilsFilterChecksTest, a_failure_of_the_model_answers_false_and_keeps_the_text) {
  auto doubles = Bounded("Diameter", 2, {{"Small", com::Variant(0.0), com::Variant(10.0)}});
  auto notNumber = Bounded("Grade", 2, {{"Odd", com::Variant("x"), com::Variant(10.0)}});
  com::testing::FailCall("IVxFilter.Name", E_FAIL, 1, -1);
  Expect({{"failing name", doubles.Get(), "Large", "20", "30", -1, false, "as passed"}}, true);
  // Still set, the name failure could end the second check before the stored "x" matters.
  com::testing::ClearFailures();
  Expect(
      {{"stored bound not a number", notNumber.Get(), "Large", "20", "30", -1, false, "as passed"}},
      true);
}

// The conflict gives the proposed spelling, "steel", not the stored "Steel". Bounded filters
// differ here: there "small" is accepted beside "Small".
TEST_F(VexloUtilsFilterChecksTest, discrete_names_ignore_case_and_values_do_not) {
  com::ComPtr<IVxProperty> property;
  ASSERT_EQ(S_OK, elementType->CreateProperty("Material", kVxDiscreteProperty, 3, 0,
                                              property.ReleaseAndGetAddressOf()));
  auto discrete = property.As<IVxDiscreteProperty>();
  ASSERT_EQ(S_OK, discrete->CreateDiscreteFilter(1, "Steel", com::Variant("Fe"), nullptr));
  // A property of the wrong kind is refused with the text untouched, unlike a null one, which
  // clears it.
  auto bounded = Bounded("Diameter", 2, {});
  Expect({{"name in other case", property.Get(), "steel", "Cu", "", -1, false, "steel"},
          {"value in other case", property.Get(), "Iron", "fe", "", -1, true, "as passed"},
          {"same value", property.Get(), "Iron", "Fe", "", -1, false, "Fe"},
          {"own position", property.Get(), "Steel", "Fe", "", 1, true, "as passed"},
          {"a bounded property", bounded.Get(), "Iron", "Fe", "", -1, false, "as passed"},
          {"no property", nullptr, "Iron", "Fe", "", -1, false, ""}},
         false);
}

TEST(LeadingNumberTest, reads_the_number_a_text_begins_with) {
  // Blanks are skipped even between digits, so " 1 2 " is 12, and reading stops at the first
  // character that cannot continue the number: "1,5" is 1. D works as an exponent sign like e, and
  // an exponent without digits is dropped. Text without a number gives 0, the same as a real zero.
  const std::pair<const char*, double> cases[] = {
      {"12", 12},   {" 1 2 ", 12}, {"1.5", 1.5},   {"1,5", 1},   {"-2.5x", -2.5},
      {"abc", 0},   {"", 0},       {".", 0},       {"-", 0},     {"1e3", 1000},
      {"2D2", 200}, {"1e", 1},     {"1.2.3", 1.2}, {"\t7\n", 7}, {"+4", 4},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(value, LeadingNumber(text)) << text;
}

}  // namespace
}  // namespace designer::VexloUtils
