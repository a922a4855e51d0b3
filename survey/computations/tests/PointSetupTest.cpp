/*
 * Checks the point setup, which holds an instrument setup and a setup coordinate, each with a role
 * number, and a measurement container without one. Every test starts from a new setup, puts parts
 * in and reads them back, comparing COM identity, roles and reference counts. The tests also fix
 * which results count as failures: a missing instrument or coordinate does, a missing container
 * does not.
 */
#include <gtest/gtest.h>

#include "SurveyDataChecks.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using survey::testing::References;

class PointSetup : public survey::testing::SurveyDataTest {
 protected:
  com::ComPtr<IPointSetup> setup_ = Make<IPointSetup>("ovraSurveyExt.PointSetup");
};

TEST_F(PointSetup, new_setup_holds_nothing) {
  IInstrumentSetup* instrument = reinterpret_cast<IInstrumentSetup*>(this);
  // A role of 7 is a mark: the failing gets clear the object pointer but must leave the caller's
  // role alone.
  int32_t role = 7;
  EXPECT_EQ(setup_->InstrumentSetup(&instrument, &role), E_FAIL);
  EXPECT_EQ(instrument, nullptr);
  ISurveyCoordinate* coordinate = reinterpret_cast<ISurveyCoordinate*>(this);
  EXPECT_EQ(setup_->SetupCoordinate(&coordinate, &role), E_FAIL);
  EXPECT_EQ(coordinate, nullptr);
  EXPECT_EQ(role, 7);
  // No observations is no failure.
  IMeasurementContainer* container = reinterpret_cast<IMeasurementContainer*>(this);
  EXPECT_EQ(setup_->MeasurementContainer(&container), S_OK);
  EXPECT_EQ(container, nullptr);
}

TEST_F(PointSetup, parts_come_back_with_their_roles_and_a_put_replaces_the_part) {
  auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
  auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  auto container = Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer");
  // Taken before the put, so that the one reference the setup adds, and later gives back, can be
  // told from those the test itself holds.
  const ULONG before = References(coordinate.Get());
  EXPECT_EQ(setup_->SetInstrumentSetup(instrument.Get(), -3), S_OK);
  EXPECT_EQ(setup_->SetSetupCoordinate(coordinate.Get(), 2), S_OK);
  EXPECT_EQ(setup_->SetMeasurementContainer(container.Get()), S_OK);
  EXPECT_EQ(References(coordinate.Get()), before + 1);

  com::ComPtr<IInstrumentSetup> instrumentOut;
  int32_t role = 0;
  EXPECT_EQ(setup_->InstrumentSetup(instrumentOut.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(instrumentOut.Get(), instrument.Get()));
  EXPECT_EQ(role, -3);
  com::ComPtr<ISurveyCoordinate> coordinateOut;
  EXPECT_EQ(setup_->SetupCoordinate(coordinateOut.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(coordinateOut.Get(), coordinate.Get()));
  EXPECT_EQ(role, 2);
  // The role is optional on a get; a null pointer for it is accepted, while a null object pointer
  // gives E_POINTER.
  EXPECT_EQ(setup_->SetupCoordinate(coordinateOut.ReleaseAndGetAddressOf(), nullptr), S_OK);
  com::ComPtr<IMeasurementContainer> containerOut;
  EXPECT_EQ(setup_->MeasurementContainer(containerOut.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(containerOut.Get(), container.Get()));
  // The test's own reference has to go first. Otherwise the count after the replacement would read
  // before + 1 although the setup had released the coordinate.
  coordinateOut.Reset();

  // A new coordinate takes the place and the role of the old one, which is let go.
  auto other = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  EXPECT_EQ(setup_->SetSetupCoordinate(other.Get(), 5), S_OK);
  EXPECT_EQ(References(coordinate.Get()), before);
  EXPECT_EQ(setup_->SetupCoordinate(coordinateOut.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(coordinateOut.Get(), other.Get()));
  EXPECT_EQ(role, 5);
}

TEST_F(PointSetup, parts_are_stored_as_given_and_asked_for_their_interface_when_handed_out) {
  auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
  // Both puts have the same signature, so one list of member pointers covers them. A grid
  // measurement is neither an instrument setup nor a coordinate, yet the put succeeds: the type is
  // not checked until a get asks for the interface.
  for (auto put : {&IPointSetup::SetInstrumentSetup, &IPointSetup::SetSetupCoordinate})
    EXPECT_EQ((setup_.Get()->*put)(grid.Get(), 1), S_OK);
  EXPECT_EQ(setup_->SetMeasurementContainer(grid.Get()), S_OK);

  int32_t role = 9;
  IInstrumentSetup* instrument = reinterpret_cast<IInstrumentSetup*>(this);
  EXPECT_EQ(setup_->InstrumentSetup(&instrument, &role), E_NOINTERFACE);
  EXPECT_EQ(instrument, nullptr);
  ISurveyCoordinate* coordinate = reinterpret_cast<ISurveyCoordinate*>(this);
  EXPECT_EQ(setup_->SetupCoordinate(&coordinate, &role), E_NOINTERFACE);
  EXPECT_EQ(coordinate, nullptr);
  EXPECT_EQ(role, 9);
  // Only the container's absence is forgiven.
  IMeasurementContainer* container = reinterpret_cast<IMeasurementContainer*>(this);
  // A grid measurement is stored here, and the get still answers S_OK with a null pointer. A
  // caller therefore has to test the pointer and cannot rely on the result code.
  EXPECT_EQ(setup_->MeasurementContainer(&container), S_OK);
  EXPECT_EQ(container, nullptr);
}

TEST_F(PointSetup, null_arguments_and_error_information) {
  auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  ASSERT_EQ(setup_->SetSetupCoordinate(coordinate.Get(), 4), S_OK);
  int32_t role = 0;
  struct Case {
    const char* name;
    HRESULT result, expected;
  };
  // The calls run while this array is filled, from top to bottom, and the loop below merely
  // compares their results. So the refused puts are already over when the coordinate is read again
  // further down.
  const Case cases[] = {
      {"put InstrumentSetup", setup_->SetInstrumentSetup(nullptr, 1), E_INVALIDARG},
      {"put SetupCoordinate", setup_->SetSetupCoordinate(nullptr, 1), E_INVALIDARG},
      {"put MeasurementContainer", setup_->SetMeasurementContainer(nullptr), E_INVALIDARG},
      {"get InstrumentSetup", setup_->InstrumentSetup(nullptr, &role), E_POINTER},
      {"get SetupCoordinate", setup_->SetupCoordinate(nullptr, &role), E_POINTER},
      {"get MeasurementContainer", setup_->MeasurementContainer(nullptr), E_POINTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
  // The refused put kept the coordinate and its role.
  com::ComPtr<ISurveyCoordinate> kept;
  EXPECT_EQ(setup_->SetupCoordinate(kept.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(kept.Get(), coordinate.Get()));
  EXPECT_EQ(role, 4);
  survey::testing::ExpectPlainErrors(setup_.Get(), {IPointSetup::kIid});
}

}  // namespace
