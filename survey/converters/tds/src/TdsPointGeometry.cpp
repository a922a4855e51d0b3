// AssignPointGeometry: each point's map geometry from its coordinate, in the import's origin;
// WarnPointsWithoutGeometry: the points the merge left without one, by name.
#include <optional>
#include <string>

#include "TdsMessages.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/converters/ContainerSets.h"
#include "survey/converters/PointsWithoutGeometry.h"
#include "survey/converters/TrackerSchedule.h"
#include "survey/tds/Quellonerter.h"
#include "survey/types/DataObjects.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::tds {
namespace {

// The tracker is asked before the first point and then every this many points.
constexpr int32_t kPointsPerCancelCheck = 1024;

// An empty value is unknown: the point gets no geometry from it.
double CoordinateNumber(const com::Variant& value, HRESULT* hr) {
  com::Variant number;
  if (SUCCEEDED(*hr) && value.IsEmpty()) *hr = E_FAIL;
  if (SUCCEEDED(*hr)) *hr = VariantChangeType(&number, &value, 0, VT_R8);
  return SUCCEEDED(*hr) ? number.dblVal : 0;
}

// Puts the first coordinate of `coordinates` related to `point` as the point's map geometry.
HRESULT PlacePoint(IDataObjectSet* coordinates, IDataObject* point, IPoint* geometry) {
  com::ComPtr<IEnumDataObject> related;
  com::ComPtr<IDataObject> first;
  com::ComPtr<ISurveyCoordinate> coordinate;
  com::ComPtr<IPointData> pointData;
  com::Variant easting, northing;
  HRESULT hr = coordinates->ObjectsOfParent(point, related.ReleaseAndGetAddressOf());
  if (SUCCEEDED(hr)) hr = related ? related->Next(first.ReleaseAndGetAddressOf()) : E_FAIL;
  if (SUCCEEDED(hr)) hr = com::QueryTo(first.Get(), &coordinate);
  if (SUCCEEDED(hr)) hr = com::QueryTo(point, &pointData);
  if (SUCCEEDED(hr)) hr = coordinate->Easting(&easting);
  if (SUCCEEDED(hr)) hr = coordinate->Northing(&northing);
  const double x = CoordinateNumber(easting, &hr);
  const double y = CoordinateNumber(northing, &hr);
  if (SUCCEEDED(hr)) hr = geometry->PutCoords(x, y);
  if (SUCCEEDED(hr)) hr = pointData->SetGeometry(geometry);
  return hr;
}

}  // namespace

HRESULT Quellonerter::AssignPointGeometry(ITrackCancel* tracker) {
  const auto pointSets = converters::ContainerSetsOfKind(state_.container.Get(), kKindPoint);
  const auto coordinateSets =
      converters::ContainerSetsOfKind(state_.container.Get(), kKindCoordinate);
  if (pointSets.empty() || coordinateSets.empty()) return S_OK;

  com::ComPtr<IPoint> geometry;
  if (FAILED(com::CreateObject(geometry::kClsidPoint, &geometry)) || !geometry) {
    Log(Text(kTextObjectNotCreated), kLevelError);
    return E_UNEXPECTED;
  }
  geometry->SetSpatialReference(originReference_.Get());

  auto canceled = [&](int32_t index) {
    if (index % kPointsPerCancelCheck != 0 || converters::TrackerSaysGoOn(tracker)) return false;
    Log(Text(kTextUserCanceled), kLevelInformation);
    return true;
  };
  // A point without coordinates is left without geometry: the merge may place it.
  for (const auto& points : pointSets) {
    int32_t count = 0;
    points->Count(&count);
    for (int32_t i = 0; i < count; ++i) {
      if (canceled(i)) return E_ABORT;
      com::ComPtr<IDataObject> point;
      points->Item(i, point.ReleaseAndGetAddressOf());
      if (!point) continue;
      for (const auto& coordinates : coordinateSets) {
        if (canceled(i)) return E_ABORT;
        PlacePoint(coordinates.Get(), point.Get(), geometry.Get());
      }
    }
  }
  return S_OK;
}

void Quellonerter::WarnPointsWithoutGeometry() {
  if (std::optional<std::string> warning = converters::PointsWithoutGeometryWarning(
          state_.container.Get(), Text(kTextPointWithoutGeometry)))
    Log(*warning, kLevelWarning);
  for (const std::string& warning : converters::UnplacedSetupWarnings(state_.container.Get()))
    Log(warning, kLevelWarning);
}

}  // namespace survey::tds
