// The point merge: a new survey point for each point data object, in the survey its name's prefix
// names, and a new coordinate of the target survey for each coordinate data object related to
// it. SurveyDataMerger objects buffer them and write them: coordinates first, then the points
// with their coordinates attached as parts; the stored points' shapes go back into the point data
// objects.
#include <utility>
#include <vector>

#include "DataSetWalk.h"
#include "StepProgress.h"
#include "TLDataExMerger.h"
#include "com/ClassRegistry.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/CopyValues.h"
#include "survey/types/DataObjects.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

constexpr uint32_t kMergingSurveyPoints = 4004;
constexpr int32_t kStationOfSetupRole = 1;
// The coordinates made before their values are read (see CoordinateRun.cpp): a longer run reads
// fewer pages a coordinate, but its new coordinates wait together in the object pool, whose pages
// stay taken for the rest of the import.
constexpr size_t kCoordinateRun = 2048;

// Thrown out of a pass when the tracker says stop; MergeSurveyPoints answers E_ABORT.
struct Stopped {};

void TestKeepGoing(ITrackCancel* tracker) {
  if (!TLDataExMerger::KeepGoing(tracker)) throw Stopped{};
}

}  // namespace

HRESULT TLDataExMerger::MergeSurveyPoints(ITrackCancel* tracker) {
  if (stepHook_) return stepHook_(MergeStep::kSurveyPoints, S_OK);
  try {
    return MergeSurveyPointsSteps(tracker);
  } catch (const Stopped&) {
    return E_ABORT;
  }
}

HRESULT TLDataExMerger::MergeSurveyPointsSteps(ITrackCancel* tracker) {
  // Preparation.
  if (!m_spDataContainer || !tracker || !m_spTargetSurvey) return E_FAIL;
  com::ComPtr<ISurveyDataset> dataset;
  m_spTargetSurvey->SurveyDataset(dataset.ReleaseAndGetAddressOf());
  if (!dataset) return E_FAIL;
  com::ComPtr<IGeoDataset> geoDataset = m_spTargetSurvey.As<IGeoDataset>();
  com::ComPtr<ISpatialReference> surveyReference;
  if (!geoDataset ||
      FAILED(geoDataset->SpatialReference(surveyReference.ReleaseAndGetAddressOf())) ||
      !surveyReference)
    return E_UNEXPECTED;
  com::ComPtr<ISurveyFacet> facet = m_spTargetSurvey.As<ISurveyFacet>();
  ShowStepProgress(tracker, kMergingSurveyPoints);

  com::ComPtr<IEnumDataObjectSet> pointSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindSurveyPoint);
  if (!pointSets) return S_OK;
  com::ComPtr<ISurveyClass> surveyClass;
  FindSurveyClass(surveycore::kSurveyPointKind, surveycore::kSurveyPointClassID,
                  surveyClass.ReleaseAndGetAddressOf());
  com::ComPtr<ISurveyPointClass> pointClass =
      surveyClass ? surveyClass.As<ISurveyPointClass>() : nullptr;
  if (!pointClass) return E_FAIL;
  com::ComPtr<IEnumDataObjectSet> coordinateSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindCoordinate);
  if (!coordinateSets) return E_FAIL;
  FindSurveyClass(surveycore::kCoordinateKind, surveycore::kCoordinateClassID,
                  surveyClass.ReleaseAndGetAddressOf());
  com::ComPtr<ISurveyCoordinateClass> coordinateClass =
      surveyClass ? surveyClass.As<ISurveyCoordinateClass>() : nullptr;
  if (!coordinateClass) return E_FAIL;
  m_mapSurvey2PointMerger.clear();
  m_mapPrefix2Survey.clear();
  const int64_t pointCount = CountDataObjects(pointSets.Get());
  // The bar moves with the points through each of the three passes over them, then with the
  // setups of the provisional pass; it stands while the survey stores and the engine computes.
  PassProgress progress(tracker, pointCount, 3, 0, kPointPassesProgress);

  if (HRESULT hr = AddNewSurveyPoints(pointSets.Get(), pointClass.Get(), progress, tracker);
      FAILED(hr))
    return hr;
  int32_t errors = 0;
  if (HRESULT hr = MergeNewCoordinates(pointSets.Get(), coordinateSets.Get(), coordinateClass.Get(),
                                       progress, tracker, &errors);
      FAILED(hr))
    return hr;
  if (HRESULT hr = TakeCoordinateParts(pointSets.Get(), progress, tracker); FAILED(hr)) return hr;
  return StoreMergedPoints(facet.Get(), tracker, errors);
}

HRESULT TLDataExMerger::AddNewSurveyPoints(IEnumDataObjectSet* pointSets,
                                           ISurveyPointClass* pointClass, PassProgress& progress,
                                           ITrackCancel* tracker) {
  // Pass 1: a new survey point for each point data object whose prefix names a survey. A book's
  // points mostly share a prefix: the survey and merger of the last one found serve the next.
  struct {
    com::Bstr prefix;
    com::ComPtr<ISurvey> survey;
    com::ComPtr<ISurveyDataMerger> merger;
  } last;
  HRESULT hr = ForEachDataObject(pointSets, [&](const com::ComPtr<IDataObject>& object) {
    TestKeepGoing(tracker);
    progress.StepOn();
    com::ComPtr<ITLSurveyPoint> imported = object.As<ITLSurveyPoint>();
    if (!imported) return S_OK;
    com::Bstr fullName, prefix, name;
    imported->Name(&fullName);
    SplitPointName(fullName, &prefix, &name);
    if (!last.survey || !(prefix == last.prefix)) {
      last.merger.Reset();
      if (FAILED(FindSurveyForPrefix(prefix, last.survey.ReleaseAndGetAddressOf()))) return S_OK;
      last.prefix = prefix;
    }
    ISurvey* survey = last.survey.Get();
    com::ComPtr<ISurveyObject> point;
    if (HRESULT made = pointClass->CreateObject(survey, point.ReleaseAndGetAddressOf());
        FAILED(made))
      return made;
    com::ComPtr<ITLSurveyPoint> newPoint = point ? point.As<ITLSurveyPoint>() : nullptr;
    if (!newPoint) return S_OK;
    com::Variant date;
    imported->Date(&date);
    newPoint->SetDate(date);
    newPoint->SetName(name);
    // The code and the note the book gives the point become the stored point's.
    using D = ISurveyPointDescription;
    com::ComPtr<D> importedText = object.As<D>();
    com::ComPtr<D> storedText = point.As<D>();
    if (importedText && storedText)
      if (HRESULT copied =
              CopyValues<D>(importedText.Get(), storedText.Get(), std::pair{&D::Code, &D::SetCode},
                            std::pair{&D::Description, &D::SetDescription});
          FAILED(copied))
        return copied;
    if (!last.merger &&
        FAILED(GetPointMergerFromSurvey(survey, last.merger.ReleaseAndGetAddressOf()))) {
      LogMessage("DataExchangeMerger, merge survey points: GetPointMergerFromSurvey failed", 3);
      return E_FAIL;
    }
    int32_t handle = 0;
    if (HRESULT added = last.merger->Add(point.Get(), &handle); FAILED(added)) return added;
    records_.Add(PlaceOf(object.Get()), last.merger.Get(), handle);
    return S_OK;
  });
  last = {};
  if (FAILED(hr)) return hr;
  m_mapPrefix2Survey.clear();
  m_mapSurvey2CoordMerger.clear();
  return S_OK;
}

HRESULT TLDataExMerger::MergeNewCoordinates(IEnumDataObjectSet* pointSets,
                                            IEnumDataObjectSet* coordinateSets,
                                            ISurveyCoordinateClass* coordinateClass,
                                            PassProgress& progress, ITrackCancel* tracker,
                                            int32_t* errors) {
  // Pass 2: a new coordinate of the target survey for each coordinate of a merged point.
  coordinateRecords_.clear();
  std::vector<NewCoordinate> run;
  HRESULT hr = ForEachDataObject(pointSets, [&](const com::ComPtr<IDataObject>& object) {
    TestKeepGoing(tracker);
    progress.StepOn();
    if (HRESULT found = NewPointOf(object, nullptr); found != S_OK) return found;
    bool parts = false;
    coordinateSets->Reset();
    com::ComPtr<IDataObjectSet> set;
    while (coordinateSets->Next(set.ReleaseAndGetAddressOf()) == S_OK && set) {
      TestKeepGoing(tracker);
      com::ComPtr<IEnumDataObject> related;
      if (FAILED(set->ObjectsOfParent(object.Get(), related.ReleaseAndGetAddressOf())) || !related)
        continue;
      com::ComPtr<IDataObject> coordinateData;
      while (SUCCEEDED(related->Next(coordinateData.ReleaseAndGetAddressOf())) && coordinateData) {
        TestKeepGoing(tracker);
        const size_t before = run.size();
        if (HRESULT added = AddToCoordinateRun(set.Get(), coordinateData, coordinateClass, run);
            FAILED(added))
          return added;
        parts = parts || (run.size() > before && run.back().merged);
        if (run.size() < kCoordinateRun) continue;
        if (HRESULT merged = MergeCoordinateRun(run); FAILED(merged)) return merged;
      }
    }
    // Pass 3 asks only a point given a merged coordinate for its parts.
    if (parts) records_.MarkParts(RecordOf(object.Get()).Row());
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  if (HRESULT merged = MergeCoordinateRun(run); FAILED(merged)) return merged;

  // The stored coordinates are not fetched here: pass 3 asks for each as its point takes it, and
  // the point holds it by id, so that none stays alive until the coordinates' records go.
  for (const auto& [survey, merger] : m_mapSurvey2CoordMerger) {
    if (!merger) continue;
    if (HRESULT ran = RunMerger(merger.Get(), tracker, errors); FAILED(ran)) return ran;
  }
  m_mapSurvey2CoordMerger.clear();
  return S_OK;
}

HRESULT TLDataExMerger::TakeCoordinateParts(IEnumDataObjectSet* pointSets, PassProgress& progress,
                                            ITrackCancel* tracker) {
  // Pass 3: the stored coordinates become parts of their points.
  return ForEachDataObject(pointSets, [&](const com::ComPtr<IDataObject>& object) {
    TestKeepGoing(tracker);
    progress.StepOn();
    // Pass 2 met each merged point (a record without merger failed it) and marked those with
    // parts: the others have none to take.
    if (const MergeRecord record = RecordOf(object.Get()); !record || !record.Parts()) return S_OK;
    if (HRESULT parts = HandleSurveyPointParts(object.Get(), nullptr); FAILED(parts)) {
      LogMessage("DataExchangeMerger, merge survey points: HandleSurveyPointParts failed", 3);
      return parts;
    }
    return S_OK;
  });
}

HRESULT TLDataExMerger::StoreMergedPoints(ISurveyFacet* facet, ITrackCancel* tracker,
                                          int32_t errors) {
  // The points are placed as their merge will store them (the coordinates' records keep the
  // stored coordinates alive for it), and the provisional pass gives positions to those still
  // without one before they are stored: each point is written once, with its position. The
  // mergers alone hold the points, as their values (see MergeRecord::SurveyPoint), until the
  // shapes are copied back.
  for (const auto& [survey, merger] : m_mapSurvey2PointMerger) {
    com::ComPtr<ISurveyDataMergerRelations> placing =
        merger ? merger.As<ISurveyDataMergerRelations>() : nullptr;
    if (!placing) return E_FAIL;
    if (HRESULT placed = placing->PlacePoints(m_bMergeFlag); FAILED(placed)) return placed;
    if (m_bMergeFlag != VARIANT_FALSE) WarnStoredPointChanges(survey.Get(), placing.Get());
  }
  // Then the coordinates' records, mergers and stored coordinates go, rather than at the end of
  // the merge (a large book has hundreds of thousands).
  coordinateRecords_.clear();
  const HRESULT provisional = ComputeProvisionalPositions(tracker);
  if (FAILED(provisional)) return provisional;
  MarkStations();
  if (HRESULT ran = RunMergers(m_mapSurvey2PointMerger, tracker, &errors, true); FAILED(ran))
    return ran;
  m_mapSurvey2PointMerger.clear();

  // Errors of the survey core make the merge S_FALSE on either road; only a merge that went
  // through the provisional pass tells the survey it is complete.
  const HRESULT result = errors == 0 ? S_OK : S_FALSE;
  if (provisional == S_FALSE) return result;
  if (errors == 0 && facet) facet->Complete(0);
  return result;
}

HRESULT TLDataExMerger::NewPointOf(const com::ComPtr<IDataObject>& object,
                                   com::ComPtr<IUnknown>* point) const {
  if (!object.As<ITLSurveyPoint>()) return S_FALSE;
  const MergeRecord record = records_.Find(PlaceOf(object.Get()));
  if (!record) return S_FALSE;
  if (!record.Merger()) return E_FAIL;
  if (!point) return S_OK;
  record.Merger()->StoredObject(record.Handle(), point->ReleaseAndGetAddressOf());
  return *point ? S_OK : S_FALSE;
}

MergeRecord TLDataExMerger::RecordAt(const DataObjectPlace& place) const {
  return place.set ? records_.Find(place) : MergeRecord();
}

HRESULT TLDataExMerger::RunMergers(const SurveyMergerMap& mergers, ITrackCancel* tracker,
                                   int32_t* errors, bool copyShapes) {
  for (const auto& [survey, merger] : mergers) {
    if (!merger) continue;
    if (HRESULT hr = RunMerger(merger.Get(), tracker, errors); FAILED(hr)) {
      if (hr != E_ABORT)
        LogMessage("DataExchangeMerger, merge survey points: Failed to store survey object", 3);
      return hr;
    }
    if (HRESULT hr = FetchStoredObjects(merger.Get(), tracker, copyShapes); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT TLDataExMerger::RunMerger(ISurveyDataMerger* merger, ITrackCancel* tracker,
                                  int32_t* errors) {
  merger->SetMessageLog(m_spMessageLog.Get());
  if (HRESULT hr = merger->Merge(m_bMergeFlag, -1, tracker); FAILED(hr)) return hr;
  int32_t count = 0;
  com::Bstr text;
  merger->Errors(&count, &text);
  *errors += count;
  return S_OK;
}

HRESULT TLDataExMerger::FetchStoredObjects(ISurveyDataMerger* merger, ITrackCancel* tracker,
                                           bool copyShapes) {
  // In the order of the places: the shapes go back into data objects that a large book keeps in
  // a file, a page at a time. Only the merger's records that need it are taken. One point takes
  // each shape its merger puts into it in turn: a data object keeps a point's values, not the
  // point.
  com::ComPtr<IPoint> copied;
  bool walked =
      records_.ForEachByPlace([&](const DataObjectPlace& place, const MergeRecord& record) {
        if (record.Merger().Get() != merger || (!copyShapes && record.StoredObject())) return true;
        if (!KeepGoing(tracker)) return false;
        if (!copyShapes) {
          com::ComPtr<IUnknown> stored;
          merger->StoredObject(record.Handle(), stored.ReleaseAndGetAddressOf());
          records_.SetStoredObject(record.Row(), std::move(stored));
          return true;
        }
        // A stored point its merger holds as its values gives its shape without being made again.
        ISurveyDataMergerRelations* relations =
            record.StoredObject() ? nullptr : record.MergerRelations();
        if (relations && !copied && FAILED(com::CreateObject(geometry::kClsidPoint, &copied)))
          copied.Reset();
        com::ComPtr<IPoint> shape;
        bool shown = false;
        if (relations && copied) {
          shown = relations->PointShapeInto(record.Handle(), copied.Get()) == S_OK &&
                  PointOfShape(copied.Get(), nullptr) == S_FALSE;
          shape = copied;
        } else {
          shown = GetRecordShape(record, shape.ReleaseAndGetAddressOf()) == S_FALSE;
        }
        if (shown)
          if (com::ComPtr<IPointData> pointData = ObjectAt(place).As<IPointData>())
            pointData->SetGeometry(shape.Get());
        // Stored, the point goes: its merger gives it again by its handle, and what relates to it
        // later relates to its id.
        records_.SetStoredObject(record.Row(), nullptr);
        return true;
      });
  if (!walked) return E_ABORT;
  if (!copyShapes) return S_OK;
  // A station's stored point is held for its setups, which read its name and numbers; but not
  // the object made with the book's points, a few of which would keep each page of the object
  // pool taken until the merge ends: it is read again, onto pages of its own. The stations are
  // read together, as a merger reads stored points it is asked for at once.
  std::vector<uint32_t> stations;
  std::vector<int32_t> handles;
  walked = records_.ForEachByPlace([&](const DataObjectPlace&, const MergeRecord& record) {
    if (!KeepGoing(tracker)) return false;
    if (record.Merger().Get() == merger && record.Station()) {
      stations.push_back(record.Row());
      handles.push_back(record.Handle());
    }
    return true;
  });
  if (!walked) return E_ABORT;
  const com::ComPtr<ISurveyDataMergerRelations> together =
      com::ComPtr<ISurveyDataMerger>(merger).As<ISurveyDataMergerRelations>();
  std::vector<IUnknown*> read(handles.size(), nullptr);
  if (together)
    together->StoredObjects(static_cast<int32_t>(handles.size()), handles.data(), read.data());
  else
    for (size_t i = 0; i < stations.size(); ++i) merger->StoredObject(handles[i], &read[i]);
  for (size_t i = 0; i < stations.size(); ++i) {
    com::ComPtr<IUnknown> station;
    station.Attach(read[i]);
    records_.SetStoredObject(stations[i], std::move(station));
  }
  return S_OK;
}

void TLDataExMerger::MarkStations() {
  com::ComPtr<IEnumDataObjectSet> setupSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindInstrumentSetup);
  if (!setupSets) return;
  ForEachDataObject(setupSets.Get(), [&](const com::ComPtr<IDataObject>& setup) {
    ForEachParentPlace(setup.Get(), [&](const DataObjectPlace& parent, int32_t role) {
      if (role != kStationOfSetupRole) return true;
      if (const MergeRecord record = RecordAt(parent)) records_.MarkStation(record.Row());
      return true;
    });
    return S_OK;
  });
}

}  // namespace survey
