// The meteorological correction, made as server code makes it. Reference values are computed
// independently with Python's math module from the group index, Magnus and air index formulas
// of the class comment.
#include <gtest/gtest.h>

#include "MeteoCorrection.h"
#include "SurveyDataChecks.h"
#include "com/Object.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using survey::CMeteoCorrection;

// On the 1000 m line of most checks this is 0.00005 ppm, much finer than the difference between
// the humidity and wet-bulb results.
constexpr double kMeteoTolerance = 5e-8;  // m

// The correction is created directly as a C++ object, which gives the tests access to Calculate
// and its status values. The end points are ordinary coordinate objects from the registered class.
class MeteoCorrection : public survey::testing::SurveyDataTest {
 protected:
  void SetUp() override {
    // The base prepares the fixture first; the object made next has its initial values, which
    // several tests rely on.
    SurveyDataTest::SetUp();
    ASSERT_EQ(com::MakeObject(&meteo_), S_OK);
  }

  com::ComPtr<ISurveyCoordinate> Point(double easting, double northing, double height) {
    auto point = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    point->SetEasting(easting);
    point->SetNorthing(northing);
    point->SetHeight(height);
    return point;
  }

  // A line of `length` meters, partly rising.
  void PutLine(double length) {
    EXPECT_EQ(meteo_->SetFromCoordinate(Point(100, 200, 10).Get()), S_OK);
    // Both ends have height 10 and 0.6² + 0.8² = 1, so the slope distance equals length. For 1000
    // the line runs from (100, 200) to (700, 1000).
    EXPECT_EQ(meteo_->SetToCoordinate(Point(100 + length * 0.6, 200 + length * 0.8, 10).Get()),
              S_OK);
  }

  HRESULT Slope(double* value) { return meteo_->SlopeDistanceCorrection(value); }

  com::ComPtr<CMeteoCorrection> meteo_;
};

// As the group index of the initial wavelength: left at the vacuum's 1.0 it gave 294.5 ppm.
TEST_F(MeteoCorrection, derives_the_group_index_of_the_initial_wavelength) {
  double index = 0.0;
  EXPECT_EQ(meteo_->GroupRefractiveIndex(&index), S_OK);
  EXPECT_NEAR(index, 1.00029449745, 1e-12);
  EXPECT_EQ(meteo_->ReferenceRefractiveIndex(&index), S_OK);
  // The reference index is a separate initial value and is not derived from the wavelength, which
  // would give 1.0002944975.
  EXPECT_EQ(index, 1.000294);
}

TEST_F(MeteoCorrection, corrects_a_line_in_humidity_and_wet_bulb_mode) {
  PutLine(1000.0);
  double value = 0.0;
  EXPECT_EQ(Slope(&value), S_OK);
  // About 20.1 ppm of the line: the reference index of 294 ppm less roughly 273.9 ppm for the air
  // at the initial weather values.
  EXPECT_NEAR(value, 0.0201295007, kMeteoTolerance);
  EXPECT_EQ(meteo_->Correction(&value), S_OK);
  EXPECT_NEAR(value, 0.0201295007, kMeteoTolerance);

  EXPECT_EQ(meteo_->SetDryTemperature(30.0), S_OK);
  EXPECT_EQ(meteo_->SetPressure(950.0), S_OK);
  EXPECT_EQ(meteo_->SetRelativeHumidity(80.0), S_OK);
  EXPECT_EQ(Slope(&value), S_OK);  // every get recomputes
  // Warmer air at lower pressure is thinner and has a smaller index, so its distance from the
  // reference grows and the correction more than doubles.
  EXPECT_NEAR(value, 0.0464629093, kMeteoTolerance);

  // A new object brings back the initial temperature, pressure and humidity mode. Its coordinates
  // are unset again, so the line has to be put once more.
  ASSERT_EQ(com::MakeObject(&meteo_), S_OK);
  PutLine(1000.0);
  // An accepted wet temperature switches the calculation from relative humidity to wet bulb. The
  // result differs from the humidity one by about 1.3e-5 m, some 250 times the tolerance, so a
  // missing switch would be caught.
  EXPECT_EQ(meteo_->SetWetTemperature(15.0), S_OK);
  EXPECT_EQ(Slope(&value), S_OK);
  EXPECT_NEAR(value, 0.0201167842, kMeteoTolerance);

  EXPECT_EQ(meteo_->HorizontalDistanceCorrection(&value), E_NOTIMPL);
  EXPECT_EQ(meteo_->HzAngleCorrection(&value), S_OK);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(meteo_->VAngleCorrection(&value), S_OK);
  EXPECT_EQ(value, 0.0);
}

TEST_F(MeteoCorrection, refuses_parameters_out_of_range_and_keeps_the_old_ones) {
  struct Case {
    const char* name;
    HRESULT (CMeteoCorrection::*put)(double);
    HRESULT (CMeteoCorrection::*get)(double*) const;
    double refused, kept;
  };
  // Each row pairs a value outside the accepted range with the initial value that must survive it.
  // Member pointers let one loop cover all five parameters.
  const Case cases[] = {
      {"dry", &CMeteoCorrection::SetDryTemperature, &CMeteoCorrection::DryTemperature, -41, 20},
      {"pressure", &CMeteoCorrection::SetPressure, &CMeteoCorrection::Pressure, 1067, 1013.25},
      {"humidity", &CMeteoCorrection::SetRelativeHumidity, &CMeteoCorrection::RelativeHumidity, 101,
       60},
      {"wavelength", &CMeteoCorrection::SetCarrierWavelength, &CMeteoCorrection::CarrierWavelength,
       1501, 850},
      {"wet", &CMeteoCorrection::SetWetTemperature, &CMeteoCorrection::WetTemperature, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((meteo_.Get()->*c.put)(c.refused), E_INVALIDARG);
    double value = 0.0;
    EXPECT_EQ((meteo_.Get()->*c.get)(&value), S_OK);
    EXPECT_EQ(value, c.kept);
    EXPECT_EQ((meteo_.Get()->*c.get)(nullptr), E_INVALIDARG);
  }
  // The refused wet-bulb put left the humidity mode: the default value stands.
  PutLine(1000.0);
  double value = 0.0;
  EXPECT_EQ(Slope(&value), S_OK);
  EXPECT_NEAR(value, 0.0201295007, kMeteoTolerance);
}

TEST_F(MeteoCorrection, sets_the_reference_index_from_refractivity_or_modulation) {
  double index = 0.0;
  EXPECT_EQ(meteo_->SetModulation(14.985e6, 10.0), S_OK);
  EXPECT_EQ(meteo_->ReferenceRefractiveIndex(&index), S_OK);
  // The reference index is the speed of light divided by twice the product of frequency and unit
  // length: 299792458 / (2 · 14.985e6 · 10) = 1.0003085.
  EXPECT_NEAR(index, 1.00030850184, 1e-11);
  EXPECT_EQ(meteo_->SetModulation(0.0, 10.0), E_INVALIDARG);
  EXPECT_EQ(meteo_->SetModulation(14.985e6, -1.0), E_INVALIDARG);
  EXPECT_EQ(meteo_->SetModulation(1.0, 1.0), E_INVALIDARG);  // index 1.5e8
  EXPECT_EQ(meteo_->SetReferenceRefractivity(501.0), E_INVALIDARG);
  // Read again after four refusals to show that none of them changed the index set by the valid
  // modulation.
  EXPECT_EQ(meteo_->ReferenceRefractiveIndex(&index), S_OK);
  EXPECT_NEAR(index, 1.00030850184, 1e-11);
  EXPECT_EQ(meteo_->SetReferenceRefractivity(450.0), S_OK);
  EXPECT_EQ(meteo_->ReferenceRefractiveIndex(&index), S_OK);
  // Refractivity is in parts per million above 1: 1 + 450e-6.
  EXPECT_NEAR(index, 1.00045, 1e-15);
}

TEST_F(MeteoCorrection, does_not_correct_lines_or_corrections_out_of_range) {
  // Preset to 99 so that the 0.0 below must have been written by the failing call.
  double value = 99.0;
  EXPECT_EQ(Slope(&value), E_INVALIDARG);  // no coordinates
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(meteo_->Calculate(), CMeteoCorrection::kNotComputed);

  for (double length : {0.0, 75000.5}) {
    PutLine(length);
    value = 99.0;
    EXPECT_EQ(Slope(&value), E_INVALIDARG) << length;
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(meteo_->Calculate(), CMeteoCorrection::kDistanceOutOfRange);
  }

  // 450 ppm over 70 km would be 12.3 m: the marker is stored, 0.0 answered.
  EXPECT_EQ(meteo_->SetReferenceRefractivity(450.0), S_OK);
  // The length itself is in range; only the correction is too large. It is the difference between
  // 450 ppm and about 273.9 ppm for the air, roughly 176 ppm, that gives the 12.3 m over 70 km.
  PutLine(70000.0);
  value = 99.0;
  EXPECT_EQ(Slope(&value), E_INVALIDARG);
  EXPECT_EQ(value, 0.0);
  // Correction answers S_OK and hands out the marker, so its caller has to compare the value,
  // whereas the slope call reports the failure itself.
  EXPECT_EQ(meteo_->Correction(&value), S_OK);
  EXPECT_EQ(value, CMeteoCorrection::kOutOfRangeCorrection);

  // A value that is not a real number counts as missing.
  PutLine(1000.0);
  auto target = Point(700, 1000, 10);
  // The position is the same as the end point of the 1000 m line, so the text height is the sole
  // reason for the refusal. Unlike the Helmert estimate, text that would convert is not accepted
  // here.
  target->SetHeight(com::Variant("10"));
  EXPECT_EQ(meteo_->SetToCoordinate(target.Get()), S_OK);
  EXPECT_EQ(meteo_->Calculate(), CMeteoCorrection::kNotComputed);
}

TEST_F(MeteoCorrection, keeps_its_inputs_and_says_who_it_is) {
  EXPECT_EQ(meteo_->SetDate(com::Variant::Date(45000.25)), S_OK);
  com::Variant date;
  EXPECT_EQ(meteo_->Date(&date), S_OK);
  EXPECT_EQ(date.vt, VT_DATE);
  EXPECT_EQ(date.date, 45000.25);
  // The variant must have the date type; a plain number is refused, although dates are stored as
  // numbers of days.
  EXPECT_EQ(meteo_->SetDate(com::Variant(1.0)), E_INVALIDARG);
  EXPECT_EQ(meteo_->SetFromCoordinate(nullptr), E_INVALIDARG);
  auto setup = Point(0, 0, 0);
  EXPECT_EQ(meteo_->SetFromCoordinate(setup.Get()), S_OK);
  com::ComPtr<ISurveyCoordinate> held;
  EXPECT_EQ(meteo_->FromCoordinate(held.ReleaseAndGetAddressOf()), S_OK);
  // The same pointer comes back, so the correction keeps the caller's object and not a copy of its
  // values.
  EXPECT_EQ(held.Get(), setup.Get());

  com::Bstr text;
  int32_t type = 0;
  EXPECT_EQ(meteo_->Name(&text), S_OK);
  EXPECT_EQ(text, com::Bstr("Meteo Correction"));
  EXPECT_EQ(meteo_->Description(&text), S_OK);
  EXPECT_EQ(text, com::Bstr("Calcora Meteo Correction"));
  EXPECT_EQ(meteo_->Type(&type), S_OK);
  EXPECT_EQ(type, survey::kMeteorologicalCorrection);
}

}  // namespace
