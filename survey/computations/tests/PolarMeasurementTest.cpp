/*
 * Checks the polar measurement object: its plain values, its angle type codes, its units and the
 * three CopyFrom methods it has through three interfaces. Values() is the table that drives most
 * of this; it ties a name to a getter and a setter, and Read and AllNames add the two angle types,
 * which are integers and do not fit the table. The copy tests work with names: ExpectCopy takes
 * the names one interface should copy and derives from AllNames those that must stay as they were.
 * Source plays the foreign object that is copied from.
 */
#include <gtest/gtest.h>

#include "SurveyDataChecks.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/UnitCode.h"

namespace polar_measurement_test {

using survey::testing::CopyCheck;
using survey::testing::NamedValue;
using survey::testing::RecordingSource;
using survey::testing::ValueOf;
using Polar = IPolarMeasurement;
using Offsets = IPolarMeasurementOffsets;
using StdDev = IStdDevPolarMeasurement;

constexpr const char* kProgId = "ovraSurveyExt.PolarMeas";

// Sixteen values of three interfaces in one list. A value added to the object has to be entered
// here as well, or the copy tests will not notice when a copy wrongly changes it.
const std::vector<NamedValue>& Values() {
  static const std::vector<NamedValue> values = {
      ValueOf("HzAngle", &Polar::HzAngle, &Polar::SetHzAngle),
      ValueOf("VAngle", &Polar::VAngle, &Polar::SetVAngle),
      ValueOf("SlopeDistance", &Polar::SlopeDistance, &Polar::SetSlopeDistance),
      ValueOf("RodHeight", &Polar::RodHeight, &Polar::SetRodHeight),
      ValueOf("Date", &Polar::Date, &Polar::SetDate),
      ValueOf("OffsetUp", &Offsets::OffsetUp, &Offsets::SetOffsetUp),
      ValueOf("OffsetRight", &Offsets::OffsetRight, &Offsets::SetOffsetRight),
      ValueOf("OffsetAlong", &Offsets::OffsetAlong, &Offsets::SetOffsetAlong),
      ValueOf("StdDevTarget1", &StdDev::StdDevTarget1, &StdDev::SetStdDevTarget1),
      ValueOf("StdDevTarget2", &StdDev::StdDevTarget2, &StdDev::SetStdDevTarget2),
      ValueOf("StdDevHzAngle", &StdDev::StdDevHzAngle, &StdDev::SetStdDevHzAngle),
      ValueOf("StdDevHzAngle2", &StdDev::StdDevHzAngle2, &StdDev::SetStdDevHzAngle2),
      ValueOf("StdDevVAngle", &StdDev::StdDevVAngle, &StdDev::SetStdDevVAngle),
      ValueOf("StdDevVAngle2", &StdDev::StdDevVAngle2, &StdDev::SetStdDevVAngle2),
      ValueOf("StdDevDistance", &StdDev::StdDevDistance, &StdDev::SetStdDevDistance),
      ValueOf("StdDevDistance2", &StdDev::StdDevDistance2, &StdDev::SetStdDevDistance2),
  };
  return values;
}

// Any value by name; the angle types read as VT_I4.
com::Variant Read(IUnknown* object, const std::string& name) {
  com::ComPtr<Polar> polar;
  object->QueryInterface(Polar::kIid, polar.ReleaseAndGetVoidAddress());
  // -999 stands for a failed get. It is not among the codes the tests store, so a failure cannot
  // pass for a stored type.
  int32_t type = 0;
  if (name == "HzAngleType") return polar->HzAngleType(&type) == S_OK ? type : -999;
  if (name == "VAngleType") return polar->VAngleType(&type) == S_OK ? type : -999;
  if (auto value = survey::testing::ReadNamed(Values(), object, name)) return *value;
  // A misspelt name ends the test with an exception instead of comparing as an empty value.
  throw std::invalid_argument(name);
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names = {"HzAngleType", "VAngleType"};
  for (const NamedValue& v : Values()) names.push_back(v.name);
  return names;
}

// A measurement of another make, as the data exchange objects are.
class Source final : public com::ComObject<Polar, Offsets, StdDev>, public RecordingSource {
 public:
  // The two types start with different codes, so a copy that mixed them up would show.
  Source() { values = {{"HzAngleType", int32_t{2}}, {"VAngleType", int32_t{3}}}; }
  RECORDED_VALUE(HzAngle)
  RECORDED_VALUE(VAngle)
  RECORDED_VALUE(SlopeDistance)
  RECORDED_VALUE(RodHeight)
  RECORDED_LONG(HzAngleType)
  RECORDED_LONG(VAngleType)
  RECORDED_VALUE(Date)
  RECORDED_VALUE(OffsetUp)
  RECORDED_VALUE(OffsetRight)
  RECORDED_VALUE(OffsetAlong)
  RECORDED_VALUE(StdDevTarget1)
  RECORDED_VALUE(StdDevTarget2)
  RECORDED_VALUE(StdDevHzAngle)
  RECORDED_VALUE(StdDevHzAngle2)
  RECORDED_VALUE(StdDevVAngle)
  RECORDED_VALUE(StdDevVAngle2)
  RECORDED_VALUE(StdDevDistance)
  RECORDED_VALUE(StdDevDistance2)
  HRESULT CopyFrom(Polar*) override { return E_UNEXPECTED; }
  // Each of the three interfaces declares its own CopyFrom, and the parameter type tells the
  // overrides apart. A copy is expected to read the source through its getters, so these answer an
  // error.
  HRESULT CopyFrom(Offsets*) override { return E_UNEXPECTED; }
  HRESULT CopyFrom(StdDev*) override { return E_UNEXPECTED; }
};

class PolarMeasurement : public survey::testing::SurveyDataTest {
 protected:
  static com::ComPtr<Polar> New() { return Make<Polar>(kProgId); }

  // Checks one of the three copies: `order` is copied, every other value left alone.
  template <class I>
  static void ExpectCopy(std::vector<std::string> order) {
    // The two lists together cover all eighteen names. For the offsets, three names are copied and
    // the other fifteen must be untouched; for IPolarMeasurement it is seven and eleven, for the
    // standard deviations eight and ten.
    std::vector<std::string> untouched;
    for (const std::string& name : AllNames())
      if (std::find(order.begin(), order.end(), name) == order.end()) untouched.push_back(name);
    survey::testing::ExpectCopiesInOrder(
        CopyCheck{order, untouched, [] { return New().template As<IUnknown>(); },
                  survey::testing::MakeSource<Source>, survey::testing::CopyThrough<I>, Read});
  }
};

TEST_F(PolarMeasurement, values_are_plain_and_angle_types_are_stored_as_given) {
  auto measurement = New();
  // The defaults have to be read before the loop below overwrites them.
  EXPECT_EQ(Read(measurement.Get(), "HzAngleType"), com::Variant(survey::kHzAngleClockwise));
  EXPECT_EQ(Read(measurement.Get(), "VAngleType"), com::Variant(survey::kVAngleZenith));
  survey::testing::ExpectPlainValues(measurement.Get(), Values());
  // No code is refused: the conversions decide what a code means.
  for (int32_t type : {0, 1, 2, 3, 7, -1, INT32_MAX}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(measurement->SetHzAngleType(type), S_OK);
    EXPECT_EQ(measurement->SetVAngleType(type), S_OK);
    EXPECT_EQ(Read(measurement.Get(), "HzAngleType"), com::Variant(type));
    EXPECT_EQ(Read(measurement.Get(), "VAngleType"), com::Variant(type));
  }
}

TEST_F(PolarMeasurement, each_copy_takes_its_own_values_in_order_and_stops_at_a_failing_get) {
  {
    SCOPED_TRACE("IPolarMeasurement");
    // The order is part of what is checked: the angle types come after RodHeight, not beside their
    // angles. When a get fails, the order decides which values have already been taken over.
    ExpectCopy<Polar>(
        {"HzAngle", "VAngle", "SlopeDistance", "RodHeight", "HzAngleType", "VAngleType", "Date"});
  }
  {
    SCOPED_TRACE("IPolarMeasurementOffsets");
    ExpectCopy<Offsets>({"OffsetUp", "OffsetRight", "OffsetAlong"});
  }
  {
    SCOPED_TRACE("IStdDevPolarMeasurement");
    ExpectCopy<StdDev>({"StdDevTarget1", "StdDevTarget2", "StdDevHzAngle", "StdDevHzAngle2",
                        "StdDevVAngle", "StdDevVAngle2", "StdDevDistance", "StdDevDistance2"});
  }
}

TEST_F(PolarMeasurement, units_default_to_radians_and_meters) {
  // Reading and changing units are two interfaces of the same object, so a unit put through edit
  // must be seen through units.
  auto units = New().As<IPolarMeasurementUnitDef>();
  auto edit = units.As<IPolarMeasurementUnitDefEdit>();
  using U = IPolarMeasurementUnitDef;
  using E = IPolarMeasurementUnitDefEdit;
  // One row pairs the getter and setter of a unit with the code of its default. The member
  // pointers belong to two different interfaces, hence the two aliases U and E.
  struct Slot {
    const char* name;
    HRESULT (U::*get)(IScalarReference**);
    HRESULT (E::*put)(IScalarReference*);
    int32_t code;
  };
  const Slot slots[] = {
      {"HzAngleUnit", &U::HzAngleUnit, &E::SetHzAngleUnit, surveycore::kUnitRadian},
      {"VAngleUnit", &U::VAngleUnit, &E::SetVAngleUnit, surveycore::kUnitRadian},
      {"SlopeDistanceUnit", &U::SlopeDistanceUnit, &E::SetSlopeDistanceUnit,
       surveycore::kUnitMeter},
      {"RodHeightUnit", &U::RodHeightUnit, &E::SetRodHeightUnit, surveycore::kUnitMeter},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    // The lambdas bind the row to the objects, so the shared check can work with a plain get and
    // put and needs no knowledge of the interfaces.
    survey::testing::ExpectUnitSlot([&](IScalarReference** u) { return (units.Get()->*s.get)(u); },
                                    [&](IScalarReference* u) { return (edit.Get()->*s.put)(u); },
                                    s.code);
  }
}

TEST_F(PolarMeasurement, null_arguments_give_the_codes_of_the_interfaces) {
  auto measurement = New();
  auto units = measurement.As<IPolarMeasurementUnitDef>();
  struct Case {
    const char* name;
    HRESULT result, expected;
  };
  // CopyFrom is called through one interface at a time, because a null pointer could not choose
  // between three overloads. The temporaries made by As live until their call has returned.
  const Case cases[] = {
      {"get HzAngleType", measurement->HzAngleType(nullptr), E_POINTER},
      {"get VAngleType", measurement->VAngleType(nullptr), E_POINTER},
      {"IPolarMeasurement CopyFrom", measurement->CopyFrom(nullptr), E_INVALIDARG},
      {"IPolarMeasurementOffsets CopyFrom", measurement.As<Offsets>()->CopyFrom(nullptr),
       E_INVALIDARG},
      {"IStdDevPolarMeasurement CopyFrom", measurement.As<StdDev>()->CopyFrom(nullptr),
       E_INVALIDARG},
      {"get HzAngleUnit", units->HzAngleUnit(nullptr), E_POINTER},
      {"get VAngleUnit", units->VAngleUnit(nullptr), E_POINTER},
      {"get SlopeDistanceUnit", units->SlopeDistanceUnit(nullptr), E_POINTER},
      {"get RodHeightUnit", units->RodHeightUnit(nullptr), E_POINTER},
      {"get Results", measurement.As<ISurveyResults>()->Results(nullptr), E_POINTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
}

TEST_F(PolarMeasurement, answers_its_interfaces_without_rich_error_information) {
  // The measurement is a temporary that lives to the end of this whole statement, so the raw
  // pointer stays valid during the check.
  survey::testing::ExpectPlainErrors(
      New().Get(), {Polar::kIid, Offsets::kIid, StdDev::kIid, ISurveyResults::kIid,
                    IPolarMeasurementUnitDef::kIid, IPolarMeasurementUnitDefEdit::kIid});
}

}  // namespace polar_measurement_test
