/*
 * Compares two coordinates, first by whether easting and northing can both be read as numbers,
 * then by M0, where the smaller value wins and a tie goes to the later coordinate.
 */
#include "surveycore/CoordinateRule.h"

#include <optional>

#include "com/Variant.h"
#include "surveycore/SurveyCoordinate.h"

namespace surveycore {
namespace {

// A value of the coordinate as a number; none where it is empty or no number.
std::optional<double> NumberOf(ISurveyCoordinate* coordinate,
                               HRESULT (ISurveyCoordinate::*get)(com::Variant*)) {
  com::Variant value, number;
  // An empty value is turned away before the conversion, because VariantChangeType changes
  // VT_EMPTY to 0 and succeeds: a missing northing would pass for 0.0.
  if (FAILED((coordinate->*get)(&value)) || value.IsEmpty() ||
      FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
    return std::nullopt;
  return number.dblVal;
}

bool HasPosition(ISurveyCoordinate* coordinate) {
  return NumberOf(coordinate, &ISurveyCoordinate::Easting) &&
         NumberOf(coordinate, &ISurveyCoordinate::Northing);
}

}  // namespace

bool PlacesRather(ISurveyCoordinate* later, ISurveyCoordinate* earlier) {
  const bool placed = HasPosition(later), earlierPlaced = HasPosition(earlier);
  if (placed != earlierPlaced) return placed;
  return CountsRather(later, earlier);
}

bool GivesHeightAlone(ISurveyCoordinate* coordinate) {
  // Asks whether a height is there, not what it is, so a height of 0.0 counts.
  return !HasPosition(coordinate) && NumberOf(coordinate, &ISurveyCoordinate::Height);
}

bool CountsRather(ISurveyCoordinate* later, ISurveyCoordinate* earlier) {
  const std::optional<double> m0 = NumberOf(later, &ISurveyCoordinate::M0),
                              earlierM0 = NumberOf(earlier, &ISurveyCoordinate::M0);
  // With one M0 missing, the coordinate that has one wins; with both missing, the later wins.
  if (!m0 || !earlierM0) return m0 || !earlierM0;
  return *m0 <= *earlierM0;
}

}  // namespace surveycore
