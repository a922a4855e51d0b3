// LineCorrections: the four observation corrections of one instrument line (grid value =
// observed value + correction), lengths in the coordinates' unit, angles in radians.
#pragma once

#include "com/Variant.h"

struct IObservationCorrection;
struct ISurveyCoordinate;

namespace survey {

struct LineCorrections {
  double horizontalDistance = 0.0;
  double slopeDistance = 0.0;
  double hzAngle = 0.0;
  double vAngle = 0.0;

  // Gives `correction` the line (from, to, date, in that order) and adds its horizontal
  // distance, slope distance, Hz and V corrections. A correction answers what it can: one that
  // fails or does not produce a value adds nothing for it.
  void Add(IObservationCorrection* correction, ISurveyCoordinate* from, ISurveyCoordinate* to,
           const com::Variant& date);
};

}  // namespace survey
