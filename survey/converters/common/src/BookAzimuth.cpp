/*
 * Works out the direction from a station to its backsight from their stored coordinates: both
 * points are fetched by ID, the offsets in easting and northing are taken, and the angle comes
 * back in the caller's unit. nullopt stands for every case in which there is no direction to give.
 */
#include "survey/converters/BookAzimuth.h"

#include <cmath>
#include <numbers>

#include "com/ComPtr.h"
#include "survey/converters/CoordinateDifference.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::converters {

std::optional<double> BacksightAzimuth(IDataObjectSet* coordinates, int32_t station,
                                       int32_t backsight, double radiansPerUnit) {
  // The negated comparison also turns away a NaN, which `radiansPerUnit <= 0.0` would let through.
  if (!coordinates || station < 0 || backsight < 0 || !(radiansPerUnit > 0.0)) return std::nullopt;
  CoordinateValues ends[2];
  const int32_t ids[2] = {station, backsight};
  for (int i = 0; i < 2; ++i) {
    com::ComPtr<IDataObject> object;
    com::ComPtr<ISurveyCoordinate> coordinate;
    if (coordinates->ItemByID(ids[i], object.ReleaseAndGetAddressOf()) != S_OK || !object ||
        FAILED(object.As(&coordinate)))
      return std::nullopt;
    ends[i] = ValuesOf(coordinate.Get());
    if (!ends[i].HasPosition()) return std::nullopt;
  }
  const double de = *ends[1].easting - *ends[0].easting;
  const double dn = *ends[1].northing - *ends[0].northing;
  // Points at the same place have no direction, yet atan2(0, 0) would answer 0, which reads as due
  // north.
  if (de == 0.0 && dn == 0.0) return std::nullopt;
  // Easting goes first, so the angle runs clockwise from north: de = -1, dn = 0 gives -pi/2, which
  // the next line turns into 3pi/2.
  double azimuth = std::atan2(de, dn);
  if (azimuth < 0.0) azimuth += 2.0 * std::numbers::pi;
  return azimuth / radiansPerUnit;
}

}  // namespace survey::converters
