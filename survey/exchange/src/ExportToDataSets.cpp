// The export: survey points and coordinates of the survey core copied into a new TL point set and
// a new TL coordinate set, each coordinate data object under the point data object of its point;
// both sets then join the merger's data container.
#include <map>

#include "TLDataExMerger.h"
#include "com/ClassRegistry.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/HostObjects.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

// The host's survey object kinds the export reads.
constexpr int32_t kExportedPointKind = 0;
constexpr int32_t kExportedCoordinateKind = 3;

// Each survey point once, under its first point data object (by interface address).
using ExportedPointMap = std::map<com::ComPtr<ITLSurveyPoint>, int32_t, ByAddress<ITLSurveyPoint>>;

// What one export builds up.
struct ExportTarget {
  com::ComPtr<IDataObjectSet> points;
  com::ComPtr<IDataObjectSet> coordinates;
  ExportedPointMap mapSurveyPoint2ObjID;
  com::ComPtr<ISpatialReference> pointsReference;
  com::ComPtr<ISpatialReference> coordinatesReference;
};

// A new data set of `clsid` asked for `Own`: E_UNEXPECTED without it, E_FAIL without a set.
template <class Own>
HRESULT CreateExportSet(REFCLSID clsid, com::ComPtr<Own>* own, com::ComPtr<IDataObjectSet>* set) {
  CoCreateInstance(clsid, nullptr, kSurveyCoreContext, Own::kIid, own->ReleaseAndGetVoidAddress());
  if (!*own) return E_UNEXPECTED;
  *set = own->template As<IDataObjectSet>();
  return *set ? S_OK : E_FAIL;
}

// A new data object of `set` asked for `I`; E_FAIL when the set makes none or it lacks `I`.
template <class I>
HRESULT CreateExportObject(IDataObjectSet* set, com::ComPtr<I>* object) {
  com::ComPtr<IDataObject> made;
  if (FAILED(set->CreateDataObject(made.ReleaseAndGetAddressOf())) || !made) return E_FAIL;
  *object = made.As<I>();
  return *object ? S_OK : E_FAIL;
}

// Exports survey point `point`: S_FALSE (nothing made) when it has no spatial reference.
HRESULT ExportSurveyPoint(ExportTarget& target, const com::ComPtr<ITLSurveyPoint>& point,
                          com::ComPtr<IDataObject>* pointData) {
  com::ComPtr<ISpatialReference> reference;
  point->SpatialReference(reference.ReleaseAndGetAddressOf());
  if (!reference) return S_FALSE;
  if (!target.pointsReference) target.pointsReference = reference;
  com::ComPtr<ITLSurveyPoint> made;
  if (HRESULT hr = CreateExportObject(target.points.Get(), &made); FAILED(hr)) return hr;
  com::Bstr name;
  point->Name(&name);
  made->SetName(name);
  made->CopyFrom(point.Get());
  com::ComPtr<IDataObject> object = made.As<IDataObject>();
  int32_t id = 0;
  if (object) object->ObjectID(&id);
  target.mapSurveyPoint2ObjID.emplace(point, id);
  if (pointData) *pointData = object;
  return S_OK;
}

// The point data object for the survey point of coordinate `coordinate`, made when the point was
// not exported yet; S_FALSE when the coordinate is to be skipped.
HRESULT PointDataOfCoordinate(ExportTarget& target, ISurveyCoordinateObject* coordinate,
                              com::ComPtr<IDataObject>* pointData) {
  com::ComPtr<ISurveyObject> owner;
  coordinate->SurveyPoint(owner.ReleaseAndGetAddressOf());
  com::ComPtr<ITLSurveyPoint> point = owner ? owner.As<ITLSurveyPoint>() : nullptr;
  if (!point) return S_FALSE;
  auto exported = target.mapSurveyPoint2ObjID.find(point);
  if (exported == target.mapSurveyPoint2ObjID.end())
    return ExportSurveyPoint(target, point, pointData);
  target.points->ItemByID(exported->second, pointData->ReleaseAndGetAddressOf());
  return *pointData ? S_OK : S_FALSE;
}

// Calls `visit` (HRESULT (const com::ComPtr<ISurveyObject>&)) with each host object of `kind`,
// testing the tracker before each; a failure of either ends the walk.
template <class Visit>
HRESULT ForEachHostObject(ISurveyObjectCollection* objects, int32_t kind, ITrackCancel* tracker,
                          Visit visit) {
  com::ComPtr<IEnumSurveyObject> found;
  objects->ObjectsOfKind(kind, found.ReleaseAndGetAddressOf());
  if (!found) return S_OK;
  com::ComPtr<ISurveyObject> object;
  while (found->Next(object.ReleaseAndGetAddressOf()) == S_OK && object) {
    if (!TLDataExMerger::KeepGoing(tracker)) return E_ABORT;
    if (HRESULT hr = visit(object); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT TLDataExMerger::ExportToDataSets(ISurveyObjectCollection* objects, ITrackCancel* tracker) {
  if (stepHook_) return stepHook_(MergeStep::kExportToDataSets, S_OK);
  if (!objects || !tracker) return E_INVALIDARG;
  com::ComPtr<IDataExchangeContainer> container;
  if (FAILED(DataContainer(container.ReleaseAndGetAddressOf())) || !container) return E_FAIL;

  ExportTarget target;
  com::ComPtr<ITLPointDataSet> pointSet;
  com::ComPtr<ICoordDataSet> coordinateSet;
  if (HRESULT hr = CreateExportSet(CLSID_TLPointDataSet, &pointSet, &target.points); FAILED(hr))
    return hr;
  if (HRESULT hr = CreateExportSet(CLSID_TLCoordDataSet, &coordinateSet, &target.coordinates);
      FAILED(hr))
    return hr;

  HRESULT hr = ForEachHostObject(objects, kExportedPointKind, tracker,
                                 [&](const com::ComPtr<ISurveyObject>& object) {
                                   com::ComPtr<ITLSurveyPoint> point = object.As<ITLSurveyPoint>();
                                   return point ? ExportSurveyPoint(target, point, nullptr) : S_OK;
                                 });
  if (FAILED(hr)) return hr;

  hr = ForEachHostObject(
      objects, kExportedCoordinateKind, tracker,
      [&](const com::ComPtr<ISurveyObject>& object) -> HRESULT {
        com::ComPtr<ISurveyCoordinateObject> part = object.As<ISurveyCoordinateObject>();
        com::ComPtr<ITLSurveyCoordinate> coordinate = object.As<ITLSurveyCoordinate>();
        if (!part || !coordinate) return S_OK;
        com::ComPtr<IDataObject> pointData;
        if (HRESULT found = PointDataOfCoordinate(target, part.Get(), &pointData); found != S_OK)
          return found;
        com::ComPtr<ISpatialReference> reference;
        coordinate->SpatialReference(reference.ReleaseAndGetAddressOf());
        if (!reference) return S_OK;
        if (!target.coordinatesReference) target.coordinatesReference = reference;
        com::ComPtr<ITLSurveyCoordinate> made;
        if (HRESULT created = CreateExportObject(target.coordinates.Get(), &made); FAILED(created))
          return created;
        com::Variant date;
        coordinate->Date(&date);
        made->SetDate(date);
        made->CopyFrom(coordinate.Get());
        if (auto madeObject = made.As<IDataObject>()) madeObject->AddParent(pointData.Get(), 0);
        return S_OK;
      });
  if (FAILED(hr)) return hr;

  if (HRESULT added = container->AddDataSet(target.points.Get()); FAILED(added)) return added;
  if (HRESULT added = container->AddDataSet(target.coordinates.Get()); FAILED(added)) return added;
  if (target.pointsReference) pointSet->SetSpatialReference(target.pointsReference.Get());
  if (target.coordinatesReference)
    coordinateSet->SetSpatialReference(target.coordinatesReference.Get());
  return S_OK;
}

}  // namespace survey
