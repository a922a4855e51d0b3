/*
 * Checks the object that holds grid differences and a rod height through its COM interfaces: plain
 * values, copying, units and argument errors. A table ties each value's name to its getter and
 * setter, so shared checks can walk the values and the copy test can read one back by name. For
 * copying, a recording source takes the place of the real object to make the order of reads
 * visible. Each test makes its own objects, so no changed value passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "SurveyDataChecks.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/GridMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/UnitCode.h"

namespace grid_measurement_test {

using survey::testing::NamedValue;
using survey::testing::RecordingSource;
using survey::testing::ValueOf;
using Grid = IGridMeasurement;

// Built on first use and then shared unchanged. The names must match those in the copy test and in
// Source, because values are found by this text.
const std::vector<NamedValue>& Values() {
  static const std::vector<NamedValue> values = {
      ValueOf("DeltaEasting", &Grid::DeltaEasting, &Grid::SetDeltaEasting),
      ValueOf("DeltaNorthing", &Grid::DeltaNorthing, &Grid::SetDeltaNorthing),
      ValueOf("DeltaHeight", &Grid::DeltaHeight, &Grid::SetDeltaHeight),
      ValueOf("RodHeight", &Grid::RodHeight, &Grid::SetRodHeight),
      ValueOf("Date", &Grid::Date, &Grid::SetDate),
  };
  return values;
}

// Serves only as the object copied from, so its own CopyFrom is not expected to run and answers
// E_UNEXPECTED.
class Source final : public com::ComObject<Grid>, public RecordingSource {
 public:
  RECORDED_VALUE(DeltaEasting)
  RECORDED_VALUE(DeltaNorthing)
  RECORDED_VALUE(DeltaHeight)
  RECORDED_VALUE(RodHeight)
  RECORDED_VALUE(Date)
  HRESULT CopyFrom(Grid*) override { return E_UNEXPECTED; }
};

class GridMeasurement : public survey::testing::SurveyDataTest {
 protected:
  static com::ComPtr<Grid> New() { return Make<Grid>("ovraSurveyExt.GridMeas"); }
};

TEST_F(GridMeasurement, values_are_plain) {
  survey::testing::ExpectPlainValues(New().Get(), Values());
}

TEST_F(GridMeasurement, copy_takes_the_differences_northing_first_and_never_the_date) {
  // The first list gives the order of reads, northing before easting, unlike the table above. The
  // second names what must not be copied.
  survey::testing::ExpectCopiesInOrder(
      {{"DeltaNorthing", "DeltaEasting", "DeltaHeight", "RodHeight"},
       {"Date"},
       [] { return New().As<IUnknown>(); },
       survey::testing::MakeSource<Source>,
       survey::testing::CopyThrough<Grid>,
       [](IUnknown* target, const std::string& name) {
         // The result is dereferenced at once, so each name listed above has to exist in Values().
         return *survey::testing::ReadNamed(Values(), target, name);
       }});
  // A date of the target's own stays.
  auto target = New();
  // Two different dates are needed: with 45000 in the target and 46000 in the source, a copied
  // date would show.
  target->SetDate(com::Variant::Date(45000.0));
  auto source = New();
  source->SetDate(com::Variant::Date(46000.0));
  EXPECT_EQ(target->CopyFrom(source.Get()), S_OK);
  com::Variant date;
  target->Date(&date);
  EXPECT_EQ(date, com::Variant::Date(45000.0));
}

TEST_F(GridMeasurement, units_default_to_meters) {
  auto units = New().As<IGridMeasurementUnitDef>();
  // Units are read through one interface and changed through another, both on the same object.
  // These two pointers keep it alive after the one from New() is gone.
  auto edit = units.As<IGridMeasurementUnitDefEdit>();
  using U = IGridMeasurementUnitDef;
  using E = IGridMeasurementUnitDefEdit;
  // Pairs a getter with the setter of the same unit; a mismatched pair would write one unit and
  // read back another.
  struct Slot {
    const char* name;
    HRESULT (U::*get)(IScalarReference**);
    HRESULT (E::*put)(IScalarReference*);
  };
  const Slot slots[] = {
      {"DeltaEastingUnit", &U::DeltaEastingUnit, &E::SetDeltaEastingUnit},
      {"DeltaNorthingUnit", &U::DeltaNorthingUnit, &E::SetDeltaNorthingUnit},
      {"DeltaHeightUnit", &U::DeltaHeightUnit, &E::SetDeltaHeightUnit},
      {"RodHeightUnit", &U::RodHeightUnit, &E::SetRodHeightUnit},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    survey::testing::ExpectUnitSlot([&](IScalarReference** u) { return (units.Get()->*s.get)(u); },
                                    [&](IScalarReference* u) { return (edit.Get()->*s.put)(u); },
                                    surveycore::kUnitMeter);
  }
}

TEST_F(GridMeasurement, null_arguments_and_error_information) {
  auto measurement = New();
  auto units = measurement.As<IGridMeasurementUnitDef>();
  // A null input is refused with E_INVALIDARG, a null output with E_POINTER.
  EXPECT_EQ(measurement->CopyFrom(nullptr), E_INVALIDARG);
  EXPECT_EQ(units->DeltaEastingUnit(nullptr), E_POINTER);
  EXPECT_EQ(units->DeltaNorthingUnit(nullptr), E_POINTER);
  EXPECT_EQ(units->DeltaHeightUnit(nullptr), E_POINTER);
  EXPECT_EQ(units->RodHeightUnit(nullptr), E_POINTER);
  EXPECT_EQ(measurement.As<ISurveyResults>()->Results(nullptr), E_POINTER);
  survey::testing::ExpectPlainErrors(
      measurement.Get(), {Grid::kIid, ISurveyResults::kIid, IGridMeasurementUnitDef::kIid,
                          IGridMeasurementUnitDefEdit::kIid});
}

}  // namespace grid_measurement_test
