// The rejected coordinate and polar measurement objects, made and filled the way the adjustment
// does it, read the way its clients do.
#include <gtest/gtest.h>

#include "CRejectedCoordinate.h"
#include "CRejectedPolarMeasurement.h"
#include "SurveyDataChecks.h"
#include "com/ErrorInfo.h"

namespace {

using survey::CRejectedCoordinate;
using survey::CRejectedPolarMeasurement;
using survey::testing::References;

// Neither class can be registered: there is no class identifier to create it by.
template <class T>
concept Registrable = requires {
  T::kClsid;
};
// The concept only asks whether T::kClsid is a valid expression, so giving either class such a
// member stops the compilation instead of failing a test at run time.
static_assert(!Registrable<CRejectedCoordinate> && !Registrable<CRejectedPolarMeasurement>);

// Adds creation by C++ type to the shared fixture, whose Make goes by ProgID and so cannot reach
// these two classes.
class RejectedObjects : public survey::testing::SurveyDataTest {
 protected:
  template <class T>
  static com::ComPtr<T> New() {
    com::ComPtr<T> made;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. After
    // a failure the caller still receives the pointer.
    EXPECT_EQ(com::MakeObject(&made), S_OK);
    return made;
  }
};

// A value got through `get`, which must succeed.
template <class I>
com::Variant Read(I* object, HRESULT (I::*get)(com::Variant*)) {
  // Starts out empty, so VT_EMPTY from here does not prove that the getter wrote anything. The
  // test of new objects preloads a number for that reason.
  com::Variant value;
  EXPECT_EQ((object->*get)(&value), S_OK);
  return value;
}

TEST_F(RejectedObjects, a_new_object_holds_nothing) {
  auto coordinate = New<CRejectedCoordinate>();
  // The fixture's address serves as a non-null marker and is never dereferenced. It shows that the
  // failing getter itself sets the output to null.
  ISurveyCoordinate* point = reinterpret_cast<ISurveyCoordinate*>(this);
  EXPECT_EQ(coordinate->Coordinate(&point), E_FAIL);
  EXPECT_EQ(point, nullptr);
  EXPECT_EQ(coordinate->Coordinate(nullptr), E_POINTER);
  for (auto get : {&IRejectedCoordinate::RejectionValue1, &IRejectedCoordinate::RejectionValue2,
                   &IRejectedCoordinate::ComponentValue1, &IRejectedCoordinate::ComponentValue2,
                   &IRejectedCoordinate::ComponentValue3}) {
    // Preloaded with a number, so VT_EMPTY means the getter cleared it. An unset value is a
    // success with an empty variant, whereas an unset coordinate is E_FAIL.
    com::Variant value(1.0);
    EXPECT_EQ((coordinate.Get()->*get)(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ((coordinate.Get()->*get)(nullptr), E_POINTER);
  }

  auto measurement = New<CRejectedPolarMeasurement>();
  IPointSetup* setup = reinterpret_cast<IPointSetup*>(this);
  EXPECT_EQ(measurement->PointSetup(&setup), E_FAIL);
  EXPECT_EQ(setup, nullptr);
  EXPECT_EQ(measurement->PointSetup(nullptr), E_POINTER);
  for (auto get :
       {&IRejectedPolarMeasurement::RejectionValue1, &IRejectedPolarMeasurement::RejectionValue2,
        &IRejectedPolarMeasurement::HzAngleValue, &IRejectedPolarMeasurement::VAngleValue,
        &IRejectedPolarMeasurement::SlopeDistanceValue}) {
    com::Variant value(1.0);
    EXPECT_EQ((measurement.Get()->*get)(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ((measurement.Get()->*get)(nullptr), E_POINTER);
  }
  // Unlike PointSetup, GetMeasurement succeeds on a new object and replaces both markers with
  // null, so callers must test the pointers and not just the result.
  IPolarMeasurement* polar = reinterpret_cast<IPolarMeasurement*>(this);
  ISurveyCoordinate* target = reinterpret_cast<ISurveyCoordinate*>(this);
  EXPECT_EQ(measurement->GetMeasurement(&polar, &target), S_OK);
  EXPECT_EQ(polar, nullptr);
  EXPECT_EQ(target, nullptr);
}

TEST_F(RejectedObjects, a_height_rejection_gives_only_the_third_component) {
  using I = IRejectedCoordinate;
  auto point = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  // The baseline is read before the rejected object exists, so the later checks compare
  // differences and do not depend on the absolute count.
  const ULONG held = References(point.Get());
  {
    auto rejected = New<CRejectedCoordinate>();
    rejected->SetCoordinate(point.Get());
    rejected->SetRejectionValues(3.75, 0.0125);
    EXPECT_EQ(rejected->SetComponentValue(3, 4.1), S_OK);
    // Components are numbered from 1 to 3. The values 0 and 4 lie just outside and are refused,
    // and components 1 and 2 still read empty below.
    EXPECT_EQ(rejected->SetComponentValue(0, 1.0), E_INVALIDARG);
    EXPECT_EQ(rejected->SetComponentValue(4, 1.0), E_INVALIDARG);
    // Exactly one reference is added by SetCoordinate. This has to be checked before the getter
    // below, whose result holds a further reference.
    EXPECT_EQ(References(point.Get()), held + 1);

    com::ComPtr<ISurveyCoordinate> coordinate;
    EXPECT_EQ(rejected->Coordinate(coordinate.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(coordinate, point);
    EXPECT_EQ(Read<I>(rejected.Get(), &I::RejectionValue1), com::Variant(3.75));
    EXPECT_EQ(Read<I>(rejected.Get(), &I::RejectionValue2), com::Variant(0.0125));
    EXPECT_EQ(Read<I>(rejected.Get(), &I::ComponentValue1).vt, VT_EMPTY);
    EXPECT_EQ(Read<I>(rejected.Get(), &I::ComponentValue2).vt, VT_EMPTY);
    EXPECT_EQ(Read<I>(rejected.Get(), &I::ComponentValue3), com::Variant(4.1));
  }
  EXPECT_EQ(References(point.Get()), held);  // released with the rejected object
}

TEST_F(RejectedObjects, a_rejected_measurement_hands_out_its_setup_measurement_and_target) {
  using I = IRejectedPolarMeasurement;
  auto setup = Make<IPointSetup>("ovraSurveyExt.PointSetup");
  auto polar = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  auto target = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  auto rejected = New<CRejectedPolarMeasurement>();
  rejected->SetPointSetup(setup.Get());
  rejected->SetMeasurement(polar.Get(), target.Get());
  rejected->SetRejectionValues(5.5, 0.002);
  // Only the slope distance is set. The two angles must therefore read empty below, which shows
  // that each component is kept separately.
  rejected->SetSlopeDistanceValue(0.031);

  com::ComPtr<IPointSetup> gotSetup;
  EXPECT_EQ(rejected->PointSetup(gotSetup.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(gotSetup, setup);
  EXPECT_EQ(Read<I>(rejected.Get(), &I::RejectionValue1), com::Variant(5.5));
  EXPECT_EQ(Read<I>(rejected.Get(), &I::RejectionValue2), com::Variant(0.002));
  EXPECT_EQ(Read<I>(rejected.Get(), &I::HzAngleValue).vt, VT_EMPTY);
  EXPECT_EQ(Read<I>(rejected.Get(), &I::VAngleValue).vt, VT_EMPTY);
  EXPECT_EQ(Read<I>(rejected.Get(), &I::SlopeDistanceValue), com::Variant(0.031));

  com::ComPtr<IPolarMeasurement> gotPolar;
  com::ComPtr<ISurveyCoordinate> gotTarget;
  EXPECT_EQ(rejected->GetMeasurement(gotPolar.ReleaseAndGetAddressOf(),
                                     gotTarget.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(gotPolar, polar);
  EXPECT_EQ(gotTarget, target);

  // One missing out writes neither.
  IPolarMeasurement* untouchedPolar = reinterpret_cast<IPolarMeasurement*>(this);
  // Markers again, but here they must survive: both arguments have to be checked before either is
  // written, so a null one leaves the other neither filled nor cleared.
  ISurveyCoordinate* untouchedTarget = reinterpret_cast<ISurveyCoordinate*>(this);
  EXPECT_EQ(rejected->GetMeasurement(&untouchedPolar, nullptr), E_POINTER);
  EXPECT_EQ(rejected->GetMeasurement(nullptr, &untouchedTarget), E_POINTER);
  EXPECT_EQ(untouchedPolar, reinterpret_cast<IPolarMeasurement*>(this));
  EXPECT_EQ(untouchedTarget, reinterpret_cast<ISurveyCoordinate*>(this));
}

TEST_F(RejectedObjects, no_error_information_and_no_aggregation) {
  auto coordinate = New<CRejectedCoordinate>();
  auto measurement = New<CRejectedPolarMeasurement>();
  // The inner cast picks the interface through which IUnknown is reached, and the outer one gives
  // both list entries the same type.
  for (IUnknown* object :
       {static_cast<IUnknown*>(static_cast<IRejectedCoordinate*>(coordinate.Get())),
        static_cast<IUnknown*>(static_cast<IRejectedPolarMeasurement*>(measurement.Get()))}) {
    com::ComPtr<ISupportErrorInfo> support;
    // Clients asking for ISupportErrorInfo are turned away, leaving them the HRESULT alone to go
    // by.
    EXPECT_EQ(object->QueryInterface(ISupportErrorInfo::kIid, support.ReleaseAndGetVoidAddress()),
              E_NOINTERFACE);
  }
  // Any live object will do as the outer one; it only has to be non-null.
  auto outer = Make<IUnknown>("ovraSurveyExt.SurveyCoord");
  com::ComPtr<IUnknown> inner;
  // IUnknown is the one interface COM allows in an aggregating request, so the refusal comes from
  // the outer object and not from the interface asked for.
  EXPECT_EQ(com::CreateInstance<CRejectedCoordinate>(outer.Get(), IUnknown::kIid,
                                                     inner.ReleaseAndGetVoidAddress()),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(com::CreateInstance<CRejectedPolarMeasurement>(outer.Get(), IUnknown::kIid,
                                                           inner.ReleaseAndGetVoidAddress()),
            CLASS_E_NOAGGREGATION);
}

}  // namespace
