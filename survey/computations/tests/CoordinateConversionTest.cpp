// The coordinate conversion object: its shared settings, its own standard deviations, and the
// inputs each half keeps for itself.
#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "com/ErrorInfo.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace {

using CoordinateConversion = survey::testing::ConversionTest;

// One conversion object has to answer all five interfaces: the shared settings, the two computing
// halves and the two standard deviation interfaces.
TEST_F(CoordinateConversion, answers_its_interfaces_without_rich_error_information) {
  survey::testing::ExpectPlainErrors(
      conversion_.Get(), {ICoordinateConversion::kIid, IPolarToGrid::kIid, IGridToPolar::kIid,
                          IStdDevInstrumentSetup::kIid, IStdDevPolarMeasurement::kIid});
  // Its own standard deviations start empty.
  com::Variant value = 1.0;
  // The variant is filled with 1.0 first, so an empty result proves that the getter wrote to it.
  // An unset standard deviation is thus told apart from one of zero.
  EXPECT_EQ(conversion_.As<IStdDevPolarMeasurement>()->StdDevDistance(&value), S_OK);
  EXPECT_TRUE(value.IsEmpty());
  value = 1.0;
  EXPECT_EQ(conversion_.As<IStdDevInstrumentSetup>()->StdDevInstrument1(&value), S_OK);
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(CoordinateConversion, holds_a_correction_container_only_as_one) {
  com::ComPtr<ICorrectionContainer> held;
  // Having no container is not an error: the getter answers S_OK with a null pointer, so callers
  // must test the pointer and not only the result.
  EXPECT_EQ(conversion_->CorrectionContainer(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(held);
  EXPECT_EQ(conversion_->CorrectionContainer(nullptr), E_POINTER);

  auto container = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
  EXPECT_EQ(conversion_->SetCorrectionContainer(container.Get()), S_OK);
  EXPECT_EQ(conversion_->CorrectionContainer(held.ReleaseAndGetAddressOf()), S_OK);
  // The getter hands back the very object that was set, not a copy, so later changes to the
  // container are seen by the conversion as well.
  EXPECT_EQ(held.Get(), container.Get());
  // Something else is stored, but counts as no container.
  auto coordinate = Coordinate(1.0, 2.0);
  // The setter takes this object without complaint. It is the getter that leaves out anything
  // which is not a correction container, again with S_OK and null.
  EXPECT_EQ(conversion_->SetCorrectionContainer(coordinate.Get()), S_OK);
  EXPECT_EQ(conversion_->CorrectionContainer(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(held);
  EXPECT_EQ(conversion_->SetCorrectionContainer(nullptr), S_OK);
}

TEST_F(CoordinateConversion, compute_std_dev_is_stored_as_given) {
  // Starting from VARIANT_TRUE shows that the getter really writes the default of VARIANT_FALSE.
  VARIANT_BOOL compute = VARIANT_TRUE;
  EXPECT_EQ(conversion_->ComputeStdDev(&compute), S_OK);
  EXPECT_EQ(compute, VARIANT_FALSE);
  EXPECT_EQ(conversion_->SetComputeStdDev(VARIANT_TRUE), S_OK);
  EXPECT_EQ(conversion_->ComputeStdDev(&compute), S_OK);
  EXPECT_EQ(compute, VARIANT_TRUE);
  EXPECT_EQ(conversion_->ComputeStdDev(nullptr), E_POINTER);
}

// Both halves have getters of the same names, so a shared store behind them would go unnoticed
// unless one half is filled and the other one read.
TEST_F(CoordinateConversion, each_half_keeps_its_own_inputs) {
  auto setup = Coordinate(10.0, 20.0);
  auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
  // These are assertions because the reads further down mean nothing if an input was not taken.
  ASSERT_EQ(gridToPolar_->SetSetupCoordinate(setup.Get()), S_OK);
  ASSERT_EQ(gridToPolar_->SetInstrumentSetup(instrument.Get()), S_OK);
  ASSERT_EQ(gridToPolar_->SetOrientation(1.25), S_OK);
  ASSERT_EQ(gridToPolar_->SetOrientationStdDev(0.001), S_OK);

  com::ComPtr<ISurveyCoordinate> coordinate;
  com::ComPtr<IInstrumentSetup> held;
  EXPECT_EQ(gridToPolar_->SetupCoordinate(coordinate.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(coordinate.Get(), setup.Get());
  EXPECT_EQ(gridToPolar_->InstrumentSetup(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(held.Get(), instrument.Get());
  double value = 0.0;
  EXPECT_EQ(gridToPolar_->Orientation(&value), S_OK);
  EXPECT_EQ(value, 1.25);
  EXPECT_EQ(gridToPolar_->OrientationStdDev(&value), S_OK);
  EXPECT_EQ(value, 0.001);
  EXPECT_EQ(gridToPolar_->Orientation(nullptr), E_POINTER);
  EXPECT_EQ(gridToPolar_->TargetCoordinate(nullptr), E_POINTER);

  // Polar to grid has seen none of it.
  EXPECT_EQ(polarToGrid_->SetupCoordinate(coordinate.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(coordinate);
  EXPECT_EQ(polarToGrid_->InstrumentSetup(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(held);
  EXPECT_EQ(polarToGrid_->Orientation(&value), S_OK);
  EXPECT_EQ(value, 0.0);
  // The measurement is an input of polar to grid alone in this test, and it starts out null with
  // S_OK like the others.
  com::ComPtr<IPolarMeasurement> measurement;
  EXPECT_EQ(polarToGrid_->PolarMeasurement(measurement.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(measurement);
}

}  // namespace
