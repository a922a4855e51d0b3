// Test support for the coordinate conversion: the object made by ProgID, its three interfaces,
// coordinates in UTM 32 north, and a correction container holding one test correction.
#pragma once

#include <cmath>
#include <limits>

#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "TestCorrection.h"
#include "com/ComPtr.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::testing {

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// Where the setups of the tests stand, in UTM 32 north.
inline constexpr double kE0 = 500000.0, kN0 = 5000000.0;

class ConversionTest : public SurveyDataTest {
 protected:
  // A coordinate in UTM 32 north (meters); a NaN leaves its value empty.
  com::ComPtr<ISurveyCoordinate> Coordinate(double easting, double northing,
                                            double height = kNoValue) {
    auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    coordinate.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(Utm32North().Get());
    auto value = [](double v) { return std::isnan(v) ? com::Variant() : com::Variant(v); };
    coordinate->SetEasting(value(easting));
    coordinate->SetNorthing(value(northing));
    coordinate->SetHeight(value(height));
    return coordinate;
  }

  // Puts a new container with one test correction on the conversion and hands the correction
  // back.
  com::ComPtr<TestCorrection> CorrectionOnConversion() {
    auto container = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
    auto correction = NewCorrection(kMeteorologicalCorrection);
    EXPECT_EQ(container->Add(kMeteorologicalCorrection, AsCorrection(correction)), S_OK);
    EXPECT_EQ(conversion_->SetCorrectionContainer(container.Get()), S_OK);
    return correction;
  }

  com::ComPtr<ICoordinateConversion> conversion_ =
      Make<ICoordinateConversion>("ovraSurveyExt.CoordConversion");
  com::ComPtr<IGridToPolar> gridToPolar_ = conversion_.As<IGridToPolar>();
  com::ComPtr<IPolarToGrid> polarToGrid_ = conversion_.As<IPolarToGrid>();
};

// The number a value holds, NaN for any other type.
inline double Real(const com::Variant& value) {
  return value.vt == VT_R8 ? value.dblVal : kNoValue;
}

}  // namespace survey::testing
