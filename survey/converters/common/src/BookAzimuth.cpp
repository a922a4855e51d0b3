#include "survey/converters/BookAzimuth.h"

#include <cmath>

#include "com/ComPtr.h"
#include "survey/converters/CoordinateDifference.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::converters {

std::optional<double> BookAzimuth(IDataObjectSet* coordinates, int32_t from, int32_t to) {
  if (!coordinates || from < 0 || to < 0) return std::nullopt;
  CoordinateValues ends[2];
  const int32_t ids[2] = {from, to};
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
  if (de == 0.0 && dn == 0.0) return std::nullopt;
  return std::atan2(de, dn);
}

}  // namespace survey::converters
