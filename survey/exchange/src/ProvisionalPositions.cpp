// The last pass of the point merge: provisional positions for merged points that have none. The
// imported setups and measurements that involve an unplaced point become Calcora's point setups
// (made one at a time as the method asks for them, see ProvisionalSetups.h), with one coordinate
// object per point (the placed ones filled from their stored shapes; a
// backsight without a position, whose book gives its azimuth, by a placed point along it); the
// provisional coordinates method places them, and each new position goes into the stored survey
// point's shape and the point data object; the moved points are stored through the insert cache
// in one write.
#include <cmath>
#include <vector>

#include "DataSetWalk.h"
#include "ProvisionalSetups.h"
#include "StepProgress.h"
#include "TLDataExMerger.h"
#include "com/ClassRegistry.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/ProvisionalCoordinatesMethod.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

constexpr int32_t kProvisionalStationRole = 1;  // a setup data object's station
constexpr int32_t kProvisionalTargetRole = 2;   // a measurement's setup and target point

// The first parent of `object` in `role` (that answers I, when given).
template <class I = IDataObject>
com::ComPtr<IDataObject> FirstParentInRole(IDataObject* object, int32_t role) {
  int32_t count = 0;
  if (FAILED(object->ParentCount(&count))) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> parent;
    int32_t parentRole = 0;
    if (FAILED(object->Parent(i, parent.ReleaseAndGetAddressOf(), &parentRole)) || !parent ||
        parentRole != role || !parent.As<I>())
      continue;
    return parent;
  }
  return nullptr;
}

bool AsReal(const com::Variant& value, double* number) {
  if (value.vt == VT_R8) {
    *number = value.dblVal;
    return true;
  }
  com::Variant converted;
  if (value.IsEmpty() || FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return false;
  *number = converted.dblVal;
  return true;
}

// A placed point along `azimuth` (radians, clockwise from grid north) from a placed station, in
// the survey's grid: a backsight the book gives an azimuth but no position orients its setup by
// it. Null where the survey's positions are not grid ones.
com::ComPtr<ISurveyCoordinate> PointAlongAzimuth(ISurveyCoordinate* station, double azimuth,
                                                 ISpatialReference* reference) {
  // Short, so that the grid's curvature does not turn the line.
  constexpr double kDistance = 100.0;
  if (com::ComPtr<ISpatialReference>(reference).As<IGeographicCoordinateSystem>()) return nullptr;
  com::Variant easting, northing;
  double x = 0.0, y = 0.0;
  station->Easting(&easting);
  station->Northing(&northing);
  if (!AsReal(easting, &x) || !AsReal(northing, &y)) return nullptr;
  auto mark = MakeCalcoraObject<ISurveyCoordinate>(CLSID_SurveyCoordinate);
  if (!mark || FAILED(mark->SetEasting(com::Variant(x + kDistance * std::sin(azimuth)))) ||
      FAILED(mark->SetNorthing(com::Variant(y + kDistance * std::cos(azimuth)))))
    return nullptr;
  if (auto units = mark.As<ISurveyCoordinateUnitDefEdit>()) units->SetSpatialReference(reference);
  return mark;
}

}  // namespace

// What one provisional pass works with.
struct TLDataExMerger::ProvisionalPass {
  // A point data object met as a station or target: its coordinate object and its survey point,
  // taken once, as no shape changes before the positions are written.
  struct Point {
    com::ComPtr<ISurveyCoordinate> coordinate;
    IUnknown* stored = nullptr;  // held by the merge record
    bool placed = false;         // the survey point has a shape
  };
  ByObject<IDataObject, Point> points;
  com::ComPtr<ISpatialReference> surveyReference;
  bool compute = false;  // the current setup involves an unplaced point
};

HRESULT TLDataExMerger::ComputeProvisionalPositions(ITrackCancel* tracker) {
  ProvisionalPass pass;
  com::ComPtr<IEnumDataObjectSet> setupSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindInstrumentSetup);
  if (!setupSets) return S_FALSE;
  com::ComPtr<ProvisionalSetups> setups;
  if (FAILED(com::MakeObject(&setups))) return E_UNEXPECTED;
  if (auto geoDataset = m_spTargetSurvey.As<IGeoDataset>())
    geoDataset->SpatialReference(pass.surveyReference.ReleaseAndGetAddressOf());
  if (com::ComPtr<IEnumDataObjectSet> measurementSets =
          SetsOfKind(m_spDataContainer.Get(), kDataSetKindPolarMeasurement))
    setups->Reserve(static_cast<size_t>(CountDataObjects(measurementSets.Get())));
  PassProgress progress(tracker, CountDataObjects(setupSets.Get()), 1, kPointPassesProgress,
                        kProvisionalSetupsProgress);

  // Each setup that involves an unplaced point is kept as the sets and identifiers of its data
  // objects; the method's container makes its point setup from them when asked.
  HRESULT hr = ForEachDataObject(
      setupSets.Get(), [&](IDataObjectSet* setupSet, const com::ComPtr<IDataObject>& setup) {
        if (!KeepGoing(tracker)) return E_ABORT;
        progress.StepOn();
        if (!setup.As<IQMXSetup>() || !setup.As<IInstrumentSetup>()) return S_OK;
        pass.compute = false;

        com::ComPtr<IDataObject> station = FirstParentInRole(setup.Get(), kProvisionalStationRole);
        if (!station) return S_OK;
        com::ComPtr<ISurveyCoordinate> stationCoordinate;
        bool placed = false;
        HRESULT found = ProvisionalCoordinateOf(
            pass, station.Get(), true, stationCoordinate.ReleaseAndGetAddressOf(), &placed);
        if (found != S_OK) return FAILED(found) ? found : S_OK;
        const bool stationPlaced = placed;
        ProvisionalSetups::Held held{0, setups->PlaceOf(setupSet)};
        setup->ObjectID(&held.id);
        setups->BeginSetup(held, stationCoordinate.Get(), placed);
        HRESULT walked = WalkProvisionalSights(pass, *setups, setup.Get(), stationCoordinate.Get(),
                                               stationPlaced, tracker);
        setups->EndSetup(SUCCEEDED(walked) && pass.compute);
        return walked;
      });
  if (FAILED(hr)) return hr;

  auto method =
      MakeCalcoraObject<IProvisionalCoordinatesMethod>(CLSID_ProvisionalCoordinatesMethod);
  if (!method) return E_UNEXPECTED;
  method->SetPointSetupContainer(setups.Get());
  com::ComPtr<ISurveyDataset> dataset;
  com::ComPtr<IInsertCache> cache;
  m_spTargetSurvey->SurveyDataset(dataset.ReleaseAndGetAddressOf());
  if (!dataset || FAILED(dataset->InsertCache(-1, cache.ReleaseAndGetAddressOf())) || !cache)
    return E_UNEXPECTED;
  // A failed computation leaves the merge as it is.
  if (FAILED(method->Compute())) return S_OK;
  return WriteProvisionalPositions(pass, cache.Get());
}

HRESULT TLDataExMerger::WalkProvisionalSights(ProvisionalPass& pass, ProvisionalSetups& setups,
                                              IDataObject* setup,
                                              ISurveyCoordinate* stationCoordinate,
                                              bool stationPlaced, ITrackCancel* tracker) {
  com::ComPtr<IEnumDataObjectSet> measurementSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindPolarMeasurement);
  if (!measurementSets) return S_OK;
  com::ComPtr<IDataObjectSet> set;
  while (SUCCEEDED(measurementSets->Next(set.ReleaseAndGetAddressOf())) && set) {
    if (!KeepGoing(tracker)) return E_ABORT;
    com::ComPtr<IEnumDataObject> related;
    set->ObjectsOfParentInRole(setup, kProvisionalTargetRole, related.ReleaseAndGetAddressOf());
    if (!related) continue;
    const uint32_t setPlace = setups.PlaceOf(set.Get());
    com::ComPtr<IDataObject> measurement;
    while (SUCCEEDED(related->Next(measurement.ReleaseAndGetAddressOf())) && measurement) {
      if (!KeepGoing(tracker)) return E_ABORT;
      if (!measurement.As<IPolarMeasurement>()) continue;
      com::ComPtr<IDataObject> target =
          FirstParentInRole<ITLSurveyPoint>(measurement.Get(), kProvisionalTargetRole);
      if (!target) continue;
      com::ComPtr<ISurveyCoordinate> targetCoordinate;
      bool placed = false;
      HRESULT found = ProvisionalCoordinateOf(pass, target.Get(), false,
                                              targetCoordinate.ReleaseAndGetAddressOf(), &placed);
      if (FAILED(found)) return found;
      if (found != S_OK) continue;
      // A backsight without a position is sighted along the azimuth its book gives.
      double azimuth = 0.0;
      com::ComPtr<IBacksightAzimuth> oriented;
      if (!placed && stationPlaced && (oriented = measurement.As<IBacksightAzimuth>()) &&
          oriented->BacksightAzimuth(&azimuth) == S_OK) {
        if (auto mark = PointAlongAzimuth(stationCoordinate, azimuth, pass.surveyReference.Get())) {
          targetCoordinate = mark;
          placed = true;
        }
      }
      ProvisionalSetups::Held held{0, setPlace};
      measurement->ObjectID(&held.id);
      setups.AddSight(held, targetCoordinate.Get(), placed);
    }
  }
  return S_OK;
}

HRESULT TLDataExMerger::ProvisionalCoordinateOf(ProvisionalPass& pass, IDataObject* point,
                                                bool station, ISurveyCoordinate** coordinate,
                                                bool* placed) {
  const com::ComPtr<IDataObject> key(point);
  auto met = pass.points.find(key);
  if (met == pass.points.end()) {
    auto record = m_mapDXObject2Record.find(key);
    if (record == m_mapDXObject2Record.end()) return S_FALSE;
    ProvisionalPass::Point made;
    made.stored = record->second.storedObject.Get();
    com::ComPtr<IPoint> shape;
    made.placed = GetPointShape(made.stored, shape.ReleaseAndGetAddressOf()) == S_FALSE;
    made.coordinate = MakeCalcoraObject<ISurveyCoordinate>(CLSID_SurveyCoordinate);
    if (!made.coordinate) return E_UNEXPECTED;
    // An unplaced station stays unnamed, even when it is met later as a target.
    com::ComPtr<ITLSurveyPoint> named = com::ComPtr<IUnknown>(made.stored).As<ITLSurveyPoint>();
    com::Bstr name;
    if (named) named->Name(&name);
    if (auto info = made.coordinate.As<ISurveyPointInfoEdit>(); info && (!station || made.placed))
      info->SetPointName(name);
    if (made.placed) {
      double x = 0.0, y = 0.0;
      if (pass.surveyReference) shape->Project(pass.surveyReference.Get());
      shape->QueryCoords(&x, &y);
      if (HRESULT hr = made.coordinate->SetEasting(com::Variant(x)); FAILED(hr)) return hr;
      if (HRESULT hr = made.coordinate->SetNorthing(com::Variant(y)); FAILED(hr)) return hr;
    }
    if (auto units = made.coordinate.As<ISurveyCoordinateUnitDefEdit>())
      units->SetSpatialReference(pass.surveyReference.Get());
    met = pass.points.emplace(key, std::move(made)).first;
  }
  *placed = met->second.placed;
  if (!*placed) pass.compute = true;
  return met->second.coordinate.CopyTo(coordinate);
}

HRESULT TLDataExMerger::WriteProvisionalPositions(ProvisionalPass& pass, IInsertCache* cache) {
  com::ComPtr<ISurveyFacet> facet = m_spTargetSurvey.As<ISurveyFacet>();
  std::vector<IUnknown*> moved;  // held by the records
  moved.reserve(pass.points.size());
  for (const auto& [pointData, met] : pass.points) {
    const com::ComPtr<IUnknown> stored(met.stored);
    if (met.placed || !stored.As<ITLSurveyPoint>()) continue;
    const com::ComPtr<ISurveyCoordinate>& coordinate = met.coordinate;
    com::ComPtr<IPoint> point;
    if (FAILED(com::CreateObject(geometry::kClsidPoint, &point)) || !point) return E_UNEXPECTED;
    com::Variant easting, northing;
    double x = 0.0, y = 0.0;
    coordinate->Easting(&easting);
    coordinate->Northing(&northing);
    if (!AsReal(easting, &x) || !AsReal(northing, &y)) continue;
    point->PutCoords(x, y);
    point->SetSpatialReference(pass.surveyReference.Get());
    // Without the survey facet no position passes the check.
    if (!facet ||
        FAILED(facet->CheckPosition(com::Variant(x), com::Variant(y), com::Variant(true))))
      continue;
    com::ComPtr<IPointData> data = pointData.As<IPointData>();
    if (!data) return E_UNEXPECTED;
    data->SetGeometry(point.Get());
    com::ComPtr<ISurveyGraphicsObject> graphics = stored.As<ISurveyGraphicsObject>();
    if (!graphics) continue;
    if (HRESULT hr = graphics->SetShape(point.Get()); FAILED(hr)) return hr;
    moved.push_back(stored.Get());
  }
  // One write for all: a store per point would read back and redraw for each.
  if (!moved.empty() && FAILED(cache->StoreAll(static_cast<int32_t>(moved.size()), moved.data()))) {
    LogMessage("DataExchangeMerger, merge survey points: Failed to store survey object", 3);
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace survey
