// The sea-level correction, created through the registry as its clients do. Reference values are
// computed independently with Python's math module from D = B·R/(R + H), S = √(D² + dh²) and the
// zenith angles arccos(dh/S) and arccos(dh/C), R = 6371007 m.
#include <gtest/gtest.h>

#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "survey/types/Correction.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/ObservationCorrection.h"
#include "survey/types/SeaLevelCorrection.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using survey::testing::Utm32North;
using survey::testing::Utm32NorthInFeet;

// In the length unit of the coordinates: 0.05 micrometres for a metre system. It is tight enough
// to tell a correction at 250 m from half of the one at 500 m, which differ by about 1.5e-6.
constexpr double kSeaLevelTolerance = 5e-8;

// Works on one correction object through two of its interfaces: the earth radius and mean height
// go in through `levels_`, the line and its corrections go through `observation_`. A test puts
// parameters and end points in, then reads the corrections.
class SeaLevelCorrection : public survey::testing::SurveyDataTest {
 protected:
  // A null `reference` leaves the point without a spatial reference, which the test of the setup's
  // reference relies on. Without a `height` argument the height is put as an empty value, not as
  // 0.
  com::ComPtr<ISurveyCoordinate> Point(ISpatialReference* reference, double easting,
                                       double northing, com::Variant height = {}) {
    auto point = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    if (reference) {
      EXPECT_EQ(point.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(reference), S_OK);
    }
    point->SetEasting(easting);
    point->SetNorthing(northing);
    point->SetHeight(height);
    return point;
  }

  // The line (0, 0, 0) to (distance, 0, height) in `reference`, at MeanHeight 500.
  void PutLine(ISpatialReference* reference, double distance, double height) {
    // MeanHeight stays in metres whatever the unit of `reference`, while distance and height are
    // in that unit: the foot test expects the metre result divided by 0.3048 for the same 500.
    EXPECT_EQ(levels_->SetMeanHeight(500.0), S_OK);
    EXPECT_EQ(observation_->SetFromCoordinate(Point(reference, 0, 0, 0.0).Get()), S_OK);
    EXPECT_EQ(observation_->SetToCoordinate(Point(reference, distance, 0, height).Get()), S_OK);
  }

  double Horizontal() { return Read(&IObservationCorrection::HorizontalDistanceCorrection); }
  double Slope() { return Read(&IObservationCorrection::SlopeDistanceCorrection); }
  double VAngle() { return Read(&IObservationCorrection::VAngleCorrection); }
  // Starts from 99, far from the expected corrections, so that a get which returns S_OK without
  // writing its result is noticed. This matters most where the expected value is 0.
  double Read(HRESULT (IObservationCorrection::*get)(double*)) {
    double value = 99.0;
    EXPECT_EQ((observation_.Get()->*get)(&value), S_OK);
    return value;
  }

  // Members are initialised in the order they are declared, so `levels_` has to stay ahead of
  // `observation_`, which is queried from it.
  com::ComPtr<ISeaLevelCorrection> levels_ =
      Make<ISeaLevelCorrection>("ovraSurveyExt.SeaLevelCorrection");
  com::ComPtr<IObservationCorrection> observation_ = levels_.As<IObservationCorrection>();
};

TEST_F(SeaLevelCorrection, says_who_it_is_and_answers_only_its_three_interfaces) {
  auto correction = levels_.As<ICorrection>();
  ASSERT_TRUE(correction);
  com::Bstr name, description;
  int32_t type = 0;
  EXPECT_EQ(correction->Name(&name), S_OK);
  EXPECT_EQ(name, com::Bstr("Basic Sea Level Correction"));
  EXPECT_EQ(correction->Description(&description), S_OK);
  const std::string sentence =
      "This is a basic method computing the corrections to reduce the measurements on the sea "
      "level.";
  // A search from position 0 backwards matches only at the start, so the description must begin
  // with this sentence but may go on after it.
  EXPECT_EQ(std::string(description).rfind(sentence, 0), 0u) << std::string(description);
  EXPECT_EQ(correction->Type(&type), S_OK);
  EXPECT_EQ(type, survey::kSeaLevelCorrection);
  EXPECT_EQ(correction->Name(nullptr), E_POINTER);
  EXPECT_EQ(correction->Type(nullptr), E_POINTER);

  // Errors of this class come as bare result codes: it does not offer rich error information, and
  // it is a single correction, not a container of them.
  com::ComPtr<IUnknown> other;
  EXPECT_EQ(levels_->QueryInterface(ISupportErrorInfo::kIid, other.ReleaseAndGetVoidAddress()),
            E_NOINTERFACE);
  EXPECT_EQ(levels_->QueryInterface(ICorrectionContainer::kIid, other.ReleaseAndGetVoidAddress()),
            E_NOINTERFACE);

  // A new correction has the default radius and a mean height of 0. With H = 0 the factor R/(R +
  // H) is 1, so it reduces nothing until a height is put.
  double value = 0.0;
  EXPECT_EQ(levels_->EarthRadius(&value), S_OK);
  EXPECT_EQ(value, 6371007.0);
  EXPECT_EQ(levels_->MeanHeight(&value), S_OK);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(levels_->EarthRadius(nullptr), E_POINTER);
}

// Neither the ProgID nor the class identifier may lead to an object, and the pointer must still be
// null after both attempts.
TEST_F(SeaLevelCorrection, the_internal_corrections_cannot_be_created) {
  com::ComPtr<IUnknown> made;
  EXPECT_TRUE(FAILED(com::CreateObject("ovraSurveyExt.MeteoCorrection", &made)));
  constexpr CLSID kMeteoClass = com::GuidLiteral("{1BFA0A76-E927-11D3-93A6-009027BE2299}");
  EXPECT_TRUE(FAILED(com::CreateObject(kMeteoClass, &made)));
  EXPECT_FALSE(made);
}

TEST_F(SeaLevelCorrection, reduces_a_level_and_a_rising_line_in_meters) {
  auto utm = Utm32North();
  PutLine(utm.Get(), 1000.0, 0.0);
  // The reduction is −B·H/(R + H) = −1000 · 500 / 6371507 = −0.0784744. On a level line dh is 0,
  // so the slope distance shrinks by the same amount and both zenith angles are arccos(0), which
  // makes the angle correction exactly 0.
  EXPECT_NEAR(Horizontal(), -0.07847437035, kSeaLevelTolerance);
  EXPECT_NEAR(Slope(), -0.07847437035, kSeaLevelTolerance);
  EXPECT_EQ(VAngle(), 0.0);
  EXPECT_EQ(Read(&IObservationCorrection::HzAngleCorrection), 0.0);

  PutLine(utm.Get(), 1000.0, 100.0);
  // With dh = 100 the slope is about 1004.988, and its correction is roughly the horizontal one
  // times 1000/1004.988. The shorter slope with an unchanged dh makes dh/S larger and the zenith
  // angle smaller, hence the negative angle. The horizontal correction does not depend on dh.
  EXPECT_NEAR(Slope(), -0.07808488664, kSeaLevelTolerance);
  EXPECT_NEAR(VAngle(), -7.77034337e-6, 1e-13);
  EXPECT_NEAR(Horizontal(), -0.07847437035, kSeaLevelTolerance);
}

// Corrections are added to the coordinates' lengths: a foot system gets feet, not meters.
TEST_F(SeaLevelCorrection, answers_distances_in_the_length_unit_of_the_coordinates) {
  auto feet = Utm32NorthInFeet();
  // The same 1000 m line, written as about 3280.84 feet, so the expected value is −0.0784744 /
  // 0.3048 = −0.2574618.
  PutLine(feet.Get(), 1000.0 / 0.3048, 0.0);
  EXPECT_NEAR(Horizontal(), -0.257461845, kSeaLevelTolerance);
  EXPECT_NEAR(Slope(), -0.257461845, kSeaLevelTolerance);
}

TEST_F(SeaLevelCorrection, keeps_its_values_per_line_and_recomputes_after_a_put) {
  auto utm = Utm32North();
  PutLine(utm.Get(), 1000.0, 0.0);
  const double first = Horizontal();
  EXPECT_EQ(Horizontal(), first);
  // The kept values answer until a put: a change inside the target is not seen.
  com::ComPtr<ISurveyCoordinate> target;
  EXPECT_EQ(observation_->ToCoordinate(target.ReleaseAndGetAddressOf()), S_OK);
  // The coordinate is changed behind the correction's back. A recomputation would see a 3000 m
  // line and answer about −0.235, so equality with `first` shows that the kept value was used.
  target->SetEasting(3000.0);
  EXPECT_EQ(Horizontal(), first);
  EXPECT_EQ(Slope(), first);

  // A new target recomputes.
  EXPECT_EQ(observation_->SetToCoordinate(Point(utm.Get(), 2000, 0, 0.0).Get()), S_OK);
  // The reduction is proportional to the line's length, so 2000 m gives twice the value for 1000
  // m.
  EXPECT_NEAR(Horizontal(), 2 * first, kSeaLevelTolerance);

  // So does a new height or radius: the old values would belong to other parameters.
  EXPECT_EQ(observation_->SetToCoordinate(Point(utm.Get(), 1000, 0, 0.0).Get()), S_OK);
  EXPECT_NEAR(Slope(), first, kSeaLevelTolerance);
  // 1000 · 250 / 6371257 = 0.0392387, not quite half of the first value because H also stands in
  // the denominator. The slope is read before and after the put, so a kept slope would show here.
  EXPECT_EQ(levels_->SetMeanHeight(250.0), S_OK);
  EXPECT_NEAR(Slope(), -0.03923872479, kSeaLevelTolerance);
  EXPECT_NEAR(Horizontal(), -0.03923872479, kSeaLevelTolerance);
  // Halving the radius along with the height restores the first ratio: (R/2)/(R/2 + 250) equals
  // R/(R + 500), so the result is again about −0.0784744.
  EXPECT_EQ(levels_->SetEarthRadius(6371007.0 / 2), S_OK);
  EXPECT_NEAR(Horizontal(), 1000.0 * 6371007.0 / 2 / (6371007.0 / 2 + 250) - 1000,
              kSeaLevelTolerance);

  // R/(R + 0) is exactly 1, so zero can be expected without a tolerance.
  EXPECT_EQ(levels_->SetMeanHeight(0.0), S_OK);
  EXPECT_EQ(Horizontal(), 0.0);
  EXPECT_EQ(Slope(), 0.0);
}

TEST_F(SeaLevelCorrection, a_target_without_spatial_reference_takes_the_setups) {
  auto utm = Utm32North();
  auto target = Point(nullptr, 1000, 0, 0.0);
  // The put reports failure because no reference can be found, yet the target is held all the
  // same, as the next get shows.
  EXPECT_EQ(observation_->SetToCoordinate(target.Get()), E_FAIL);  // no setup yet
  com::ComPtr<ISurveyCoordinate> held;
  EXPECT_EQ(observation_->ToCoordinate(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(held.Get(), target.Get());

  EXPECT_EQ(observation_->SetFromCoordinate(Point(nullptr, 0, 0, 0.0).Get()), S_OK);
  EXPECT_EQ(observation_->SetToCoordinate(target.Get()), E_FAIL);  // the setup has none either

  // The setup has to be put first and the target put again: the reference is looked for when the
  // target is put, and a later setup alone is not relied on here.
  EXPECT_EQ(observation_->SetFromCoordinate(Point(utm.Get(), 0, 0, 0.0).Get()), S_OK);
  EXPECT_EQ(observation_->SetToCoordinate(target.Get()), S_OK);
  com::ComPtr<ISpatialReference> given;
  // The reference is written into the caller's own coordinate, not just used for the computation,
  // so `target` has the setup's very object afterwards.
  EXPECT_EQ(target->SpatialReference(given.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(given.Get(), utm.Get());
}

TEST_F(SeaLevelCorrection, takes_dates_and_refuses_other_values) {
  EXPECT_EQ(observation_->SetDate(com::Variant::Date(45000.5)), S_OK);
  com::Variant date;
  EXPECT_EQ(observation_->Date(&date), S_OK);
  EXPECT_EQ(date.vt, VT_DATE);
  EXPECT_EQ(date.date, 45000.5);
  // Text is refused even when it reads as a date, and the refusal leaves the earlier date in
  // place. An empty value, in contrast, is accepted and clears it.
  EXPECT_EQ(observation_->SetDate(com::Variant("2024-01-01")), E_INVALIDARG);
  EXPECT_EQ(observation_->Date(&date), S_OK);
  EXPECT_EQ(date.date, 45000.5);
  EXPECT_EQ(observation_->SetDate(com::Variant()), S_OK);
  EXPECT_EQ(observation_->Date(&date), S_OK);
  EXPECT_TRUE(date.IsEmpty());
  EXPECT_EQ(observation_->Date(nullptr), E_POINTER);
}

TEST_F(SeaLevelCorrection, fails_without_a_whole_line) {
  double value = 99.0;
  using O = IObservationCorrection;
  for (auto get :
       {&O::HorizontalDistanceCorrection, &O::SlopeDistanceCorrection, &O::VAngleCorrection}) {
    // A missing line shows up when a correction is read. The null check comes before it: with no
    // coordinates at all, a null pointer still answers E_POINTER and not E_FAIL.
    EXPECT_EQ((observation_.Get()->*get)(&value), E_FAIL);  // no coordinates
    EXPECT_EQ((observation_.Get()->*get)(nullptr), E_POINTER);
  }
  auto utm = Utm32North();
  EXPECT_EQ(levels_->SetMeanHeight(500.0), S_OK);
  EXPECT_EQ(observation_->SetFromCoordinate(Point(utm.Get(), 0, 0, 0.0).Get()), S_OK);
  auto target = Point(utm.Get(), 1000, 0, 0.0);
  // An empty northing does not stop the put, since the target has its reference. It makes the line
  // unusable only when a correction is asked for.
  target->SetNorthing(com::Variant());
  EXPECT_EQ(observation_->SetToCoordinate(target.Get()), S_OK);
  for (auto get :
       {&O::HorizontalDistanceCorrection, &O::SlopeDistanceCorrection, &O::VAngleCorrection})
    EXPECT_EQ((observation_.Get()->*get)(&value), E_FAIL);
  EXPECT_EQ(observation_->SetFromCoordinate(nullptr), E_INVALIDARG);
  EXPECT_EQ(observation_->SetToCoordinate(nullptr), E_INVALIDARG);
}

// With one member the container's sums must equal that member's own corrections, so the values are
// those of the rising line above.
TEST_F(SeaLevelCorrection, in_a_container_gives_the_containers_sums) {
  auto container = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
  EXPECT_EQ(container->Add(survey::kSeaLevelCorrection, levels_.As<ICorrection>().Get()), S_OK);
  auto sums = container.As<IObservationCorrection>();
  auto utm = Utm32North();
  // The height is put after the correction was added, and directly on it. The container must
  // therefore work with this same object: a copy taken at Add would have mean height 0 and give
  // sums of 0.
  EXPECT_EQ(levels_->SetMeanHeight(500.0), S_OK);
  // The end points are given to the container alone, which has to pass them on for the correction
  // to have a line.
  EXPECT_EQ(sums->SetFromCoordinate(Point(utm.Get(), 0, 0, 0.0).Get()), S_OK);
  EXPECT_EQ(sums->SetToCoordinate(Point(utm.Get(), 1000, 0, 100.0).Get()), S_OK);
  double value = 0.0;
  EXPECT_EQ(sums->SlopeDistanceCorrection(&value), S_OK);
  EXPECT_NEAR(value, -0.07808488664, kSeaLevelTolerance);
  EXPECT_EQ(sums->HorizontalDistanceCorrection(&value), S_OK);
  EXPECT_NEAR(value, -0.07847437035, kSeaLevelTolerance);
  EXPECT_EQ(sums->VAngleCorrection(&value), S_OK);
  EXPECT_NEAR(value, -7.77034337e-6, 1e-13);
}

}  // namespace
