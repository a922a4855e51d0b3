/*
 * Checks the instrument setup object through its two value interfaces: plain reading and writing,
 * copying from another object, the default height unit and the answers to null. One table of named
 * getters and setters drives the value checks. For copies, a recording source stands in for the
 * other object, so the tests see which values are read, in what order, and which stay untouched in
 * the target.
 */
#include <gtest/gtest.h>

#include "SurveyDataChecks.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/UnitCode.h"

namespace instrument_setup_test {

using survey::testing::NamedValue;
using survey::testing::RecordingSource;
using survey::testing::ValueOf;
using Instrument = IInstrumentSetup;
using StdDev = IStdDevInstrumentSetup;

const std::vector<NamedValue>& Values() {
  // Built on the first call and shared afterwards. The names link the parts of the test: those
  // listed in ExpectCopy have to be spelled as here, since ReadNamed looks them up in this table.
  static const std::vector<NamedValue> values = {
      ValueOf("InstrumentHeight", &Instrument::InstrumentHeight, &Instrument::SetInstrumentHeight),
      ValueOf("Date", &Instrument::Date, &Instrument::SetDate),
      ValueOf("StdDevInstrument1", &StdDev::StdDevInstrument1, &StdDev::SetStdDevInstrument1),
      ValueOf("StdDevInstrument2", &StdDev::StdDevInstrument2, &StdDev::SetStdDevInstrument2),
  };
  return values;
}

// Implements both interfaces, so one source serves either copy and would also record a value read
// through the wrong interface.
class Source final : public com::ComObject<Instrument, StdDev>, public RecordingSource {
 public:
  RECORDED_VALUE(InstrumentHeight)
  RECORDED_VALUE(Date)
  RECORDED_VALUE(StdDevInstrument1)
  RECORDED_VALUE(StdDevInstrument2)
  HRESULT CopyFrom(Instrument*) override { return E_UNEXPECTED; }
  // The two CopyFrom overloads differ only in their parameter type. A copy is expected to read the
  // source's values, not to call back into its CopyFrom, hence the failing answer.
  HRESULT CopyFrom(StdDev*) override { return E_UNEXPECTED; }
};

class InstrumentSetup : public survey::testing::SurveyDataTest {
 protected:
  static com::ComPtr<Instrument> New() { return Make<Instrument>("ovraSurveyExt.InstrumentSetup"); }

  template <class I>
  static void ExpectCopy(std::vector<std::string> order, std::vector<std::string> untouched) {
    survey::testing::ExpectCopiesInOrder(
        {order, untouched, [] { return New().template As<IUnknown>(); },
         survey::testing::MakeSource<Source>, survey::testing::CopyThrough<I>,
         [](IUnknown* target, const std::string& name) {
           return *survey::testing::ReadNamed(Values(), target, name);
         }});
  }
};

TEST_F(InstrumentSetup, values_are_plain) {
  survey::testing::ExpectPlainValues(New().Get(), Values());
}

TEST_F(InstrumentSetup, each_copy_takes_its_own_values_in_order) {
  {
    // The braces end this trace before the second copy, so a failure names only the interface
    // concerned.
    SCOPED_TRACE("IInstrumentSetup");
    ExpectCopy<Instrument>({"InstrumentHeight", "Date"},
                           {"StdDevInstrument1", "StdDevInstrument2"});
  }
  {
    SCOPED_TRACE("IStdDevInstrumentSetup");
    ExpectCopy<StdDev>({"StdDevInstrument1", "StdDevInstrument2"}, {"InstrumentHeight", "Date"});
  }
}

TEST_F(InstrumentSetup, height_unit_defaults_to_the_meter) {
  // The unit is read through one interface and written through another on the same object. These
  // pointers keep it alive after the temporary from New() has gone.
  auto units = New().As<IInstrumentSetupUnitDef>();
  auto edit = units.As<IInstrumentSetupUnitDefEdit>();
  survey::testing::ExpectUnitSlot(
      [&](IScalarReference** u) { return units->InstrumentHeightUnit(u); },
      [&](IScalarReference* u) { return edit->SetInstrumentHeightUnit(u); },
      surveycore::kUnitMeter);
}

TEST_F(InstrumentSetup, null_arguments_and_error_information) {
  auto setup = New();
  // The two copies answer a null source differently.
  EXPECT_EQ(setup->CopyFrom(nullptr), E_INVALIDARG);
  // Reaches the other CopyFrom overload of the same object.
  EXPECT_EQ(setup.As<StdDev>()->CopyFrom(nullptr), E_POINTER);
  EXPECT_EQ(setup.As<IInstrumentSetupUnitDef>()->InstrumentHeightUnit(nullptr), E_POINTER);
  EXPECT_EQ(setup.As<ISurveyResults>()->Results(nullptr), E_POINTER);
  survey::testing::ExpectPlainErrors(
      setup.Get(), {Instrument::kIid, StdDev::kIid, ISurveyResults::kIid,
                    IInstrumentSetupUnitDef::kIid, IInstrumentSetupUnitDefEdit::kIid});
}

}  // namespace instrument_setup_test
