// TLDataExMerger: writes the data sets of a data exchange container into a survey of a survey
// dataset ("ovraSurveyDX.TLDataExMerger.1").
//
// MergeAll reads the settings, starts the session the workspace calls for (direct, transaction or
// versioned), lets the operation-code handler interpret the codes of survey objects, merges
// points, instrument setups, interprets the codes of survey features, merges survey features,
// and finishes the session; every step reports to the caller's message log. The frame and its
// session handling live in TLDataExMerger.cpp, MergerSettings.cpp and MergeSession.cpp; the
// lookups and caches that the merge steps share in MergerLookups.cpp, the records of the merged
// objects in MergeRecords.h; the point merge in MergeSurveyPoints.cpp with the projection and
// extents of ImportedCoordinates.cpp and the provisional positions of ProvisionalPositions.cpp;
// the merge of instrument setups and their measurements in MergeQMXSetups.cpp; the export of
// survey objects into data sets in ExportToDataSets.cpp; the feature merge in
// MergeSurveyFeatures.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DataObjectSupport.h"
#include "DataSetWalk.h"
#include "ExchangeClassScript.h"
#include "MergeRecords.h"
#include "com/Object.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataExMerger.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/MessageLog.h"
#include "surveycore/OperationCodeHandler.h"
#include "surveycore/StdDevSurveyCoordinate.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDatasetInterfaces.h"

struct IDataWorkspace;
struct IFeatureWorkspace;
struct IPoint;
struct ISurveyCoordinate;
struct ISurveyClass;
struct ISurveyObject;
struct ISurveySetupClass;
struct ITransactions;
struct IWorkspaceEdit;

namespace survey {

class PassProgress;
class ProvisionalSetups;
struct ProvisionalSightings;

// The survey core's classes may live in process, in a handler or in a server of their own.
inline constexpr DWORD kSurveyCoreContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// The merge steps behind the frame. A test replaces them all at once (ReplaceStepsForTesting) to
// script their results, make them throw and record the order of the calls.
enum class MergeStep {
  kSurveyPoints,        // MergeSurveyPoints
  kQMXSetups,           // MergeQMXSetups
  kSurveyFeatures,      // MergeSurveyFeatures
  kExportToDataSets,    // ExportToDataSets
  kCheckImportExtents,  // CheckImportExtents, given the failure of the point merge
};
using MergeStepHook = std::function<HRESULT(MergeStep step, HRESULT failure)>;

// Orders COM objects by interface address, as the merger's maps compare their keys.
template <class I>
struct ByAddress {
  bool operator()(const com::ComPtr<I>& a, const com::ComPtr<I>& b) const {
    return a.Get() < b.Get();
  }
};

// Hashes COM objects by interface address: the merger looks up a record per object of a book,
// and a hash finds it without walking a tree of them all.
// An object is also found by its bare address, without a reference taken for the look-up.
template <class I>
struct AddressHash {
  using is_transparent = void;
  size_t operator()(const com::ComPtr<I>& object) const { return (*this)(object.Get()); }
  size_t operator()(const I* object) const { return std::hash<const void*>()(object); }
};
template <class I>
struct SameAddress {
  using is_transparent = void;
  static const I* AddressOf(const com::ComPtr<I>& object) { return object.Get(); }
  static const I* AddressOf(const I* object) { return object; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return AddressOf(a) == AddressOf(b);
  }
};
template <class I, class Value>
using ByObject = std::unordered_map<com::ComPtr<I>, Value, AddressHash<I>, SameAddress<I>>;

// A set's ids in a row go to buckets in a row: a walk over them in order meets the table's memory
// in order rather than at random.
// Cheap and not throwing, so that the table keeps no hash beside each record.
struct DataObjectPlaceHash {
  size_t operator()(const DataObjectPlace& place) const noexcept {
    return std::hash<const void*>()(place.set) * size_t{0x9E3779B97F4A7C15ull} +
           static_cast<size_t>(static_cast<uint32_t>(place.id));
  }
};
// The place of an object a set gives; an object no set holds has none (id 0).
DataObjectPlace PlaceOf(IDataObject* object);
// The object at a place, as its set gives it; null for none.
com::ComPtr<IDataObject> ObjectAt(const DataObjectPlace& place);

// Calls `visit(place, role)` with the place of each parent of `data` in turn until it answers
// false. The generic object names a parent held as a record by its place, without an object made
// for it; else each parent is asked for.
// `storage` is the object's storage where the caller holds it (null for none).
template <class Visit>
void ForEachParentPlace(IDataObject* data, IDataObjectStorage* storage, Visit&& visit) {
  constexpr int32_t kRoom = 8;
  IDataObjectSet* sets[kRoom];
  int32_t ids[kRoom];
  int32_t roles[kRoom];
  int32_t count = 0;
  if (storage && SUCCEEDED(storage->PeekParentPlaces(kRoom, sets, ids, roles, &count)) &&
      count <= kRoom) {
    for (int32_t i = 0; i < count; ++i)
      if (!visit(DataObjectPlace{sets[i], ids[i]}, roles[i])) return;
    return;
  }
  ForEachParent(data,
                [&](IDataObject* parent, int32_t role) { return visit(PlaceOf(parent), role); });
}
template <class Visit>
void ForEachParentPlace(IDataObject* data, Visit&& visit) {
  const com::ComPtr<IDataObjectStorage> storage =
      com::ComPtr<IDataObject>(data).As<IDataObjectStorage>();
  ForEachParentPlace(data, storage.Get(), std::forward<Visit>(visit));
}

class TLDataExMerger
    : public com::ComObject<ITLDataExMerger, CSupportErrorInfoFor<ITLDataExMerger>>,
      public ExchangeClass<"TLDataExMerger", CLSID_TLDataExMerger> {
 public:
  TLDataExMerger();
  // Writes the settings (over the values stored, read first when no merge has read them).
  ~TLDataExMerger() override;

  // ITLDataExMerger
  HRESULT MessageLog(IMessageLog** log) override;
  HRESULT SetMessageLog(IMessageLog* log) override;
  HRESULT ImportSettings(ICoordinateImportSettings** settings) override;
  HRESULT SetImportSettings(ICoordinateImportSettings* settings) override;
  HRESULT DataContainer(IDataExchangeContainer** container) override;
  HRESULT SetDataContainer(IDataExchangeContainer* container) override;
  HRESULT MergePoints(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) override;
  HRESULT MergeSetups(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) override;
  HRESULT MergeFeatures(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) override;
  HRESULT MergeAll(ISurvey* target, IOperationCodeHandler* handler, ITrackCancel* tracker,
                   VARIANT_BOOL flag) override;
  HRESULT ExportSurveyObjects(ISurveyObjectCollection* objects, const com::Variant& reserved,
                              ITrackCancel* tracker) override;
  HRESULT SetPreferredDataMergeMode(int32_t mode) override;
  HRESULT PreferredDataMergeMode(int32_t* mode) override;
  HRESULT SetReconcileRetries(int32_t retries) override;
  HRESULT ReconcileRetries(int32_t* retries) override;

  // The message log's add; E_FAIL without a log.
  HRESULT LogMessage(const std::string& text, int32_t level);

  // Settings (MergerSettings.cpp). Read: S_FALSE, the members unchanged, when the key cannot be
  // opened. Write: E_FAIL when the key can be neither opened nor created.
  HRESULT ReadSettings();
  HRESULT WriteSettings();

  // Sessions (MergeSession.cpp).
  HRESULT DecideMergeMode(VARIANT_BOOL versioned, int32_t* mode) const;
  HRESULT StartMergeSession(ISurveyDataset* dataset, IWorkspaceEdit* workspaceEdit,
                            ITransactions** transactions, VARIANT_BOOL* wasBeingEdited,
                            VARIANT_BOOL* wasInEditOperation, bool* startedTransaction,
                            int32_t* mode);
  HRESULT FinishMergeSession(VARIANT_BOOL wasBeingEdited, VARIANT_BOOL wasInEditOperation,
                             bool startedTransaction, HRESULT result, IWorkspaceEdit* workspaceEdit,
                             ITransactions* transactions, int32_t mode);
  // Direct mode on a local geodatabase: one transaction of the merger's own, so that a failed
  // merge leaves the file as it was. None where the workspace has no transactions or the caller
  // has a transaction or an edit session open: the merge's writes join those.
  HRESULT StartDirectTransaction(IDataWorkspace* workspace, IWorkspaceEdit* workspaceEdit,
                                 ITransactions** transactions, bool* startedTransaction);

  // Lookups and caches (MergerLookups.cpp).
  HRESULT FindSurveyClass(int32_t kind, GUID classID, ISurveyClass** surveyClass);
  HRESULT SplitPointName(const com::Bstr& fullName, com::Bstr* prefix, com::Bstr* name);
  HRESULT FindSurveyForPrefix(const com::Bstr& prefix, ISurvey** survey);
  HRESULT GetPointMergerFromSurvey(ISurvey* survey, ISurveyDataMerger** merger);
  HRESULT GetCoordinateMergerFromSurvey(ISurvey* survey, ISurveyDataMerger** merger);
  // Relates the stored coordinates of a point data object's coordinates to its survey point as
  // its parts; with `surveyPoint` null, to its new point, asked of its merger only where it has
  // any (the merger holds it as its values until then).
  HRESULT HandleSurveyPointParts(IDataObject* pointData, IUnknown* surveyPoint);
  // S_FALSE when the object is a survey point with a non-empty shape, else S_OK; `point` may be
  // null.
  HRESULT GetPointShape(IUnknown* surveyObject, IPoint** point);
  // As GetPointShape for the survey point of a merge record, which its merger may hold as its
  // values alone: it is not made again for it.
  HRESULT GetRecordShape(const MergeRecord& record, IPoint** point);
  // A shape that is a point and not empty into `point` (S_FALSE); S_OK for none.
  static HRESULT PointOfShape(IGeometry* shape, IPoint** point);

  // Imported coordinates (ImportedCoordinates.cpp). Projection: S_FALSE when there is nothing to
  // project with; E_FAIL for an Easting without Northing. Extents: S_FALSE for a failure other
  // than out of bounds, S_OK once the extents are logged.
  HRESULT ProjectCoordinateToSurvey(ISurveyCoordinate* coordinate);
  HRESULT ApplyDefaultStdDev(ISurveyCoordinate* coordinate);
  HRESULT CheckImportExtents(HRESULT failure);

  // The point merge (MergeSurveyPoints.cpp): S_FALSE when a SurveyDataMerger reported errors.
  HRESULT MergeSurveyPoints(ITrackCancel* tracker);
  // The merge of instrument setups and measurements (MergeQMXSetups.cpp): S_FALSE when a
  // SurveyDataMerger reported errors.
  HRESULT MergeQMXSetups(ITrackCancel* tracker);
  // A new survey measurement, related to the survey points of its station and target, into
  // m_spMeasurementMerger, which gives its `handle`; E_FAIL when either point was not merged.
  HRESULT AddMeasurementToMerger(IDataObject* measurementData, ISurveyObject* measurement,
                                 int32_t* handle);
  // A new survey setup, related to its station's survey point and to its stored `measurements`
  // (m_spMeasurementMerger's handles) and named after the station when it has no name, into
  // m_spSetupMerger; E_FAIL when the station was not merged, E_ABORT when the tracker says stop.
  HRESULT AddSetupToMerger(IDataObject* setupData, ISurveyObject* setup,
                           std::span<const int32_t> measurements, ITrackCancel* tracker);
  // The feature merge (MergeSurveyFeatures.cpp): one feature class per survey feature set.
  HRESULT MergeSurveyFeatures(ITrackCancel* tracker);
  // Moves a vertex whose point ID names a merged point data object onto its survey point, with
  // that point's ID; any other vertex with an ID gets ID 0. E_FAIL when no point data object has
  // the ID.
  HRESULT ResolveFeatureVertex(IDataObjectSet* set, IPoint* vertex);
  // The export (ExportToDataSets.cpp): a new TL point set and TL coordinate set, filled from the
  // survey objects of kinds 0 and 3 and added to the data container (made when none is held).
  HRESULT ExportToDataSets(ISurveyObjectCollection* objects, ITrackCancel* tracker);
  // The provisional pass of the point merge (ProvisionalPositions.cpp): S_FALSE when it ends
  // early (no setup sets), else S_OK or the failure that ends the point merge.
  HRESULT ComputeProvisionalPositions(ITrackCancel* tracker);

  // The tracker's keep-going test: false when the call fails or answers false.
  static bool KeepGoing(ITrackCancel* tracker);
  // Shows the string `textId` on the tracker's step progressor, if it has one, at step 0.
  static void ShowStepProgress(ITrackCancel* tracker, uint32_t textId);

  void ReplaceStepsForTesting(MergeStepHook hook) { stepHook_ = std::move(hook); }
  MergeRecords& Records() { return records_; }
  MergeRecords& CoordinateRecords() { return coordinateRecords_; }

 private:
  using SurveyMergerMap =
      std::map<com::ComPtr<ISurvey>, com::ComPtr<ISurveyDataMerger>, ByAddress<ISurvey>>;

  // Holds the target and flag, then runs `step`; an exception escaping it gives E_FAIL.
  HRESULT RunSingleMerge(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag,
                         HRESULT (TLDataExMerger::*step)(ITrackCancel*));
  static HRESULT Guarded(const std::function<HRESULT()>& step);
  HRESULT GetMergerFromSurvey(SurveyMergerMap& map, ISurvey* survey, ISurveyDataMerger** merger);
  // MergeSurveyPoints without the test hook; a stop of the tracker throws out of it, and out of
  // its steps below, each a pass of the point merge in order.
  HRESULT MergeSurveyPointsSteps(ITrackCancel* tracker);
  // Pass 1: a new survey point, added to its survey's merger, for each point data object whose
  // prefix names a survey.
  HRESULT AddNewSurveyPoints(IEnumDataObjectSet* pointSets, ISurveyPointClass* pointClass,
                             PassProgress& progress, ITrackCancel* tracker);
  // Pass 2: a new coordinate of the target survey for each coordinate of a merged point, merged
  // and stored; the survey core's errors are added to `errors`.
  HRESULT MergeNewCoordinates(IEnumDataObjectSet* pointSets, IEnumDataObjectSet* coordinateSets,
                              ISurveyCoordinateClass* coordinateClass, PassProgress& progress,
                              ITrackCancel* tracker, int32_t* errors);
  // Pass 3: the stored coordinates become parts of their points.
  HRESULT TakeCoordinateParts(IEnumDataObjectSet* pointSets, PassProgress& progress,
                              ITrackCancel* tracker);
  // The points placed, given provisional positions and stored, their shapes copied back; S_FALSE
  // where the survey core reported errors (`errors` those of the coordinates' merge).
  HRESULT StoreMergedPoints(ISurveyFacet* facet, ITrackCancel* tracker, int32_t errors);
  // MergeSurveyFeatures without the test hook, and its work on one set; a stop of the tracker
  // throws out of them.
  HRESULT MergeSurveyFeaturesSteps(ITrackCancel* tracker);
  HRESULT MergeFeatureSet(IDataObjectSet* set, IFeatureWorkspace* features, ISurveyDataset* dataset,
                          const std::string& invalidCharacters, ITrackCancel* tracker);
  // MergeQMXSetups without the test hook and the emptying of the setup numbers.
  HRESULT MergeQMXSetupsSteps(ITrackCancel* tracker);
  // A new survey setup for a setup data object, into m_spSetupMerger; S_OK, nothing added, for
  // another object or one whose values do not copy.
  HRESULT MergeOneSetup(IDataObject* data, ISurveySetupClass* setupClass,
                        std::span<const int32_t> measurements, ITrackCancel* tracker);
  // Marks the records of the points the book's setups stand on (MergeRecord::Station).
  void MarkStations();
  // The highest setup number in use in the stored setups at a station survey point.
  HRESULT HighestSetupNumber(IUnknown* station, int32_t* number);
  // The new survey point a point data object was added as: S_FALSE for another object, one not
  // merged or a merger that holds none; E_FAIL for a record without merger. With `point` null,
  // only whether it was merged: the merger holds a new point as its values, made again when
  // asked for.
  HRESULT NewPointOf(const com::ComPtr<IDataObject>& object, com::ComPtr<IUnknown>* point) const;
  // The record of a merged point data object, or of the one at `place`; none for another object
  // or one not merged.
  MergeRecord RecordOf(IDataObject* object) const { return RecordAt(PlaceOf(object)); }
  MergeRecord RecordAt(const DataObjectPlace& place) const;
  // Pass 2 takes the coordinate data objects of merged points in runs (CoordinateRun.cpp): each
  // with the new coordinate made for it. The data object is asked for again by its identifier
  // when its values are read, rather than a run of them held.
  struct NewCoordinate {
    IDataObjectSet* set;  // the container holds it
    DataObjectPlace place;
    com::ComPtr<ISurveyObject> made;
    // Whether it goes to the merger, as the made and imported objects' interfaces tell.
    bool merged = false;
  };
  // Appends a new coordinate of the target survey for one coordinate data object of `set` to
  // `run`.
  HRESULT AddToCoordinateRun(IDataObjectSet* set, const com::ComPtr<IDataObject>& coordinateData,
                             ISurveyCoordinateClass* coordinateClass,
                             std::vector<NewCoordinate>& run);
  // Fills the run's coordinates from their data objects in the order of the objects' places (a
  // large book's values are read from a file a page at a time, and a point's coordinates lie all
  // over it), then adds them to the merger in the run's order; the run is emptied.
  HRESULT MergeCoordinateRun(std::vector<NewCoordinate>& run);
  // Merges each merger of the map, adds its errors to `errors` and fetches the stored objects
  // of its records (copying the points' shapes back when `copyShapes`).
  HRESULT RunMergers(const SurveyMergerMap& mergers, ITrackCancel* tracker, int32_t* errors,
                     bool copyShapes);
  // Warns of each stored point of `survey` that the merge flag matched and whose position or
  // height the book's coordinates give more than 1 cm otherwise, with both values, the book's
  // line and which counts (StoredPointChanges.cpp).
  void WarnStoredPointChanges(ISurvey* survey, ISurveyDataMergerRelations* merger);
  // Gives the merger the message log, merges what it holds and adds its new errors to `errors`.
  HRESULT RunMerger(ISurveyDataMerger* merger, ITrackCancel* tracker, int32_t* errors);
  // Fetches the stored objects of the merger's records that have none yet; with `copyShapes`
  // (after the points' merge), copies the points' shapes back into their data objects, lets the
  // stored objects go and reads the stations' again. E_ABORT when the tracker says stop.
  HRESULT FetchStoredObjects(ISurveyDataMerger* merger, ITrackCancel* tracker, bool copyShapes);
  // The provisional pass's state; the row in the pass's points of the sightings' point `point`
  // met as a station or target: S_FALSE for a point without record; `placed` when its survey
  // point has a shape.
  struct ProvisionalPass;
  HRESULT ProvisionalCoordinateOf(ProvisionalPass& pass, uint32_t point, bool station,
                                  uint32_t* row, bool* placed);
  // The setups that may take part and their measurements' sightings, grouped by setup: what
  // asking the measurement sets for each setup's measurements would give, in one walk over them.
  HRESULT FindProvisionalSightings(ProvisionalSetups& setups, IEnumDataObjectSet* setupSets,
                                   ProvisionalSightings& found, ITrackCancel* tracker);
  // Adds the sightings of the setup the pass's sightings are at whose points have a row to
  // `setups`; `oriented` when one sights a placed point. S_FALSE, said in the log, when the
  // first placed point a placed station sights (its backsight) was measured at a distance its
  // coordinates disagree with, by the first of the setup's measurements of it that has one: the
  // setup is then not oriented and takes no part. `station` is the sightings' point the setup
  // stands on.
  HRESULT AddProvisionalSights(ProvisionalPass& pass, ProvisionalSetups& setups, uint32_t station,
                               uint32_t stationRow, bool stationPlaced, bool* oriented,
                               ITrackCancel* tracker);
  // Gives the unplaced points the positions the method found, before their merge stores them.
  HRESULT WriteProvisionalPositions(ProvisionalPass& pass);
  // Reads the key first when no merge or put has, so that a write keeps the stored values.
  void ReadSettingsOnce();
  // The three settings by value name, in the order they are read and written.
  std::array<std::pair<const char*, int32_t*>, 3> SettingValues();

  // The merged points' records, by the places of their data objects.
  MergeRecords records_;
  // The points step's merged coordinates, from its second pass to the point merge.
  MergeRecords coordinateRecords_;
  std::map<std::string, com::ComPtr<ISurvey>> m_mapPrefix2Survey;
  SurveyMergerMap m_mapSurvey2PointMerger;
  SurveyMergerMap m_mapSurvey2CoordMerger;
  com::ComPtr<ISurveyDataMerger> m_spSetupMerger;
  com::ComPtr<ISurveyDataMerger> m_spMeasurementMerger;
  // Station survey point to the highest setup number in use at it, during the setup pass.
  ByObject<IUnknown, int32_t> m_mapSetupPoint2LastSetupNumber;
  // Whether the dataset held any setup when the setup pass began: none, no station has a number
  // in use yet.
  bool m_bSetupsStored = true;
  com::ComPtr<IMessageLog> m_spMessageLog;
  com::ComPtr<IDataExchangeContainer> m_spDataContainer;
  com::ComPtr<ISurvey> m_spTargetSurvey;
  VARIANT_BOOL m_bMergeFlag = VARIANT_FALSE;
  com::ComPtr<ISpatialReference> m_spSourceSpatialReference;
  double m_dSurveyUnitsPerMeter = 0.0;
  com::ComPtr<ISpatialReference> unitsReference_;  // the one m_dSurveyUnitsPerMeter is for
  com::ComPtr<ICoordinateImportSettings> m_spImportSettings;
  com::ComPtr<IStdDevSurveyCoordinate> m_spDefaultStdDevCoordinate;
  com::ComPtr<IUnknown> m_spTransformation;
  int32_t m_lReconcileRetries = -1;
  int32_t m_lPreferredDataMergeMode = kDirectMerge;
  int32_t m_lDisableFeatureCodes = 1;
  std::string m_szSettingsKey;
  bool settingsRead_ = false;
  MergeStepHook stepHook_;
};

}  // namespace survey
