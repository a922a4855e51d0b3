// The accuracy of a coordinate as the adjustment engine's station record holds it: M0 and the six
// cofactors, each with its field and the unit it scales with on the way to and from the engine.
#pragma once

#include "adjustengine/Records.h"
#include "com/Variant.h"
#include "surveycore/StdDevSurveyCoordinate.h"

namespace survey {

struct AccuracyField {
  enum Scale { kNone, kPositionSquared, kHeightSquared };
  HRESULT (IStdDevSurveyCoordinate::*get)(com::Variant*);
  HRESULT (IStdDevSurveyCoordinate::*put)(const com::Variant&);
  Field<double> field;
  Scale scale;

  // The factor for metres per unit of the position and of the height.
  double Factor(double position, double height) const {
    return scale == kPositionSquared ? position * position
           : scale == kHeightSquared ? height * height
                                     : 1.0;
  }
};

inline constexpr AccuracyField kAccuracyFields[] = {
    {&IStdDevSurveyCoordinate::M0, &IStdDevSurveyCoordinate::SetM0, _STATION::M0,
     AccuracyField::kNone},
    {&IStdDevSurveyCoordinate::Qxx, &IStdDevSurveyCoordinate::SetQxx, _STATION::Qxx,
     AccuracyField::kPositionSquared},
    {&IStdDevSurveyCoordinate::Qxy, &IStdDevSurveyCoordinate::SetQxy, _STATION::Qxy,
     AccuracyField::kPositionSquared},
    {&IStdDevSurveyCoordinate::Qxz, &IStdDevSurveyCoordinate::SetQxz, _STATION::Qxz,
     AccuracyField::kPositionSquared},
    {&IStdDevSurveyCoordinate::Qyy, &IStdDevSurveyCoordinate::SetQyy, _STATION::Qyy,
     AccuracyField::kPositionSquared},
    {&IStdDevSurveyCoordinate::Qyz, &IStdDevSurveyCoordinate::SetQyz, _STATION::Qyz,
     AccuracyField::kPositionSquared},
    {&IStdDevSurveyCoordinate::Qzz, &IStdDevSurveyCoordinate::SetQzz, _STATION::Qzz,
     AccuracyField::kHeightSquared},
};

}  // namespace survey
