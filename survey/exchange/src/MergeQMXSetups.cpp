// The merge of total-station setups and their measurements, after the point merge whose records
// give the survey points of stations and targets: a new survey measurement for each measurement of
// a setup, related to its two points, then a new survey setup for each setup, related to its
// station and its measurements and named after its station when it has none. One SurveyDataMerger
// writes the measurements, another the setups.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "DataSetWalk.h"
#include "StepProgress.h"
#include "TLDataExMerger.h"
#include "com/ClassRegistry.h"
#include "survey/types/DataObjects.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

constexpr uint32_t kMergingQMXSetups = 4006;
constexpr int32_t kStationRole = 1;  // a setup's station, a measurement's from point
constexpr int32_t kTargetRole = 2;   // a measurement's to point, a setup's measurement
constexpr int32_t kAppendPosition = -1;
constexpr size_t kHandlePages = 16;

// Copies the values of interface I from a data object into a new survey object: false when the
// new object lacks I or the copy fails.
template <class I>
bool CopyValuesOf(IDataObject* from, ISurveyObject* to) {
  com::ComPtr<I> target = com::ComPtr<ISurveyObject>(to).As<I>();
  if (!target) return false;
  com::ComPtr<I> source = com::ComPtr<IDataObject>(from).As<I>();
  return SUCCEEDED(target->CopyFrom(source.Get()));
}

// Remarks, then date, results ignored; false when either object has no IQMXObjectInfo.
bool CopyObjectInfo(IDataObject* from, ISurveyObject* to) {
  com::ComPtr<IQMXObjectInfo> source = com::ComPtr<IDataObject>(from).As<IQMXObjectInfo>();
  com::ComPtr<IQMXObjectInfo> target = com::ComPtr<ISurveyObject>(to).As<IQMXObjectInfo>();
  if (!source || !target) return false;
  com::Bstr remarks;
  source->Remarks(&remarks);
  target->SetRemarks(remarks);
  com::Variant date;
  source->Date(&date);
  target->SetDate(date);
  return true;
}

// The setup number in a name "<station> / <n>": the text after the first "/" must be one whole
// number, blanks before it allowed, nothing after it. A number beyond 32 bits reads as the
// nearest 32-bit one.
bool SetupNumberOf(const std::string& name, int32_t* number) {
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return false;
  const char* text = name.c_str() + slash + 1;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const char* digits = text + (*text == '+' || *text == '-');
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != '\0') return false;
  *number = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
  return true;
}

// The next number after `last`, wrapping as a 32-bit count does.
int32_t NextSetupNumber(int32_t last) {
  return static_cast<int32_t>(static_cast<uint32_t>(last) + 1u);
}

// Whether the survey's dataset holds a setup of any survey; true when that cannot be told.
bool AnySetupStored(ISurvey* survey) {
  com::ComPtr<ISurveyDataset> dataset;
  if (!survey || FAILED(survey->SurveyDataset(dataset.ReleaseAndGetAddressOf())) || !dataset)
    return true;
  try {
    return surveycore::StoredObjectCount(dataset.Get(), -1, surveycore::kSetupKind) > 0;
  } catch (const std::exception&) {
    return true;
  }
}

template <class I>
com::ComPtr<I> ClassOfKind(TLDataExMerger& merger, int32_t kind, const GUID& id) {
  com::ComPtr<ISurveyClass> surveyClass;
  merger.FindSurveyClass(kind, id, surveyClass.ReleaseAndGetAddressOf());
  return surveyClass ? surveyClass.As<I>() : nullptr;
}

}  // namespace

HRESULT TLDataExMerger::MergeQMXSetups(ITrackCancel* tracker) {
  if (stepHook_) return stepHook_(MergeStep::kQMXSetups, S_OK);
  const HRESULT hr = MergeQMXSetupsSteps(tracker);
  m_mapSetupPoint2LastSetupNumber.clear();
  // The mergers hold every survey measurement and setup of the book, stored or not: nothing
  // after this step asks for them, so they go now rather than with the merger.
  m_spMeasurementMerger.Reset();
  m_spSetupMerger.Reset();
  return hr;
}

HRESULT TLDataExMerger::MergeQMXSetupsSteps(ITrackCancel* tracker) {
  if (!m_spDataContainer || !tracker) return E_FAIL;
  ShowStepProgress(tracker, kMergingQMXSetups);

  com::ComPtr<IEnumDataObjectSet> setupSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindInstrumentSetup);
  if (!setupSets) return S_OK;
  com::ComPtr<ISurveySetupClass> setupClass =
      ClassOfKind<ISurveySetupClass>(*this, surveycore::kSetupKind, surveycore::kSetupClassID);
  if (!setupClass) return S_OK;
  // A book may hold setups without measurements: each is stored with its station.
  com::ComPtr<IEnumDataObjectSet> measurementSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindPolarMeasurement);
  com::ComPtr<ISurveyMeasurementClass> measurementClass = ClassOfKind<ISurveyMeasurementClass>(
      *this, surveycore::kMeasurementKind, surveycore::kMeasurementClassID);
  if (!measurementClass) return E_FAIL;

  // The bar moves with the setups: through the first half as their measurements are made, the
  // second as the setups are.
  PassProgress progress(tracker, CountDataObjects(setupSets.Get()), 2);

  for (com::ComPtr<ISurveyDataMerger>* merger : {&m_spSetupMerger, &m_spMeasurementMerger}) {
    merger->Reset();
    if (HRESULT hr =
            CoCreateInstance(surveycore::kClsidSurveyDataMerger, nullptr, kSurveyCoreContext,
                             ISurveyDataMerger::kIid, merger->ReleaseAndGetVoidAddress());
        FAILED(hr))
      return hr;
  }

  // The measurements each setup relates to, by the merger's handles, in the order both passes
  // meet the setups: those of the n-th from firstOfSetup[n] up to firstOfSetup[n + 1]. The
  // measurements' data objects are not held: the book's sets make them again when asked. A large
  // book has a measurement a shot: the handles wait in a spill file, read back setup by setup.
  surveycore::SpillCells<int32_t> handles(kHandlePages);
  size_t handleCount = 0;
  std::vector<size_t> firstOfSetup;

  // The measurement pass: the measurements related to each setup.
  HRESULT hr = ForEachDataObject(setupSets.Get(), [&](const com::ComPtr<IDataObject>& setup) {
    if (!KeepGoing(tracker)) return E_ABORT;
    progress.StepOn();
    firstOfSetup.push_back(handleCount);
    if (!setup.As<IQMXSetup>() || !measurementSets) return S_OK;
    measurementSets->Reset();
    com::ComPtr<IDataObjectSet> set;
    while (SUCCEEDED(measurementSets->Next(set.ReleaseAndGetAddressOf())) && set) {
      if (!KeepGoing(tracker)) return E_ABORT;
      com::ComPtr<IEnumDataObject> related;
      set->ObjectsOfParentInRole(setup.Get(), kTargetRole, related.ReleaseAndGetAddressOf());
      if (!related) continue;
      com::ComPtr<IDataObject> data;
      while (SUCCEEDED(related->Next(data.ReleaseAndGetAddressOf())) && data) {
        if (!KeepGoing(tracker)) return E_ABORT;
        if (!data.As<ITLQMXMeasData>()) continue;
        com::ComPtr<ISurveyObject> measurement;
        if (HRESULT made = measurementClass->CreateObject(m_spTargetSurvey.Get(),
                                                          measurement.ReleaseAndGetAddressOf());
            FAILED(made))
          return made;
        if (!CopyObjectInfo(data.Get(), measurement.Get()) ||
            !CopyValuesOf<ICorrectionValues>(data.Get(), measurement.Get()) ||
            !CopyValuesOf<IQMXMeasOffset>(data.Get(), measurement.Get()) ||
            !CopyValuesOf<IPolarMeasurement>(data.Get(), measurement.Get()))
          continue;
        int32_t handle = 0;
        if (HRESULT added = AddMeasurementToMerger(data.Get(), measurement.Get(), &handle);
            FAILED(added))
          return added;
        handles.Reach(handleCount);
        handles.Set(handleCount++, handle);
      }
    }
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  firstOfSetup.push_back(handleCount);

  // The measurement merge; the setups relate to the stored measurements.
  if (!m_spMeasurementMerger) return E_FAIL;
  int32_t errors = 0;
  if (hr = RunMerger(m_spMeasurementMerger.Get(), tracker, &errors); FAILED(hr)) return hr;
  if (hr = FetchStoredObjects(m_spMeasurementMerger.Get(), tracker, false); FAILED(hr)) return hr;
  m_mapSetupPoint2LastSetupNumber.clear();
  m_bSetupsStored = AnySetupStored(m_spTargetSurvey.Get());

  // The setup pass. Each setup relates to its stored measurements through their merger, which
  // holds them by their ids.
  size_t setupIndex = 0;
  std::vector<int32_t> itsMeasurements;
  hr = ForEachDataObject(setupSets.Get(), [&](const com::ComPtr<IDataObject>& data) {
    if (!KeepGoing(tracker)) return E_ABORT;
    progress.StepOn();
    // A setup the measurement pass did not meet (the book changed in between) relates to none.
    itsMeasurements.clear();
    if (setupIndex + 1 < firstOfSetup.size())
      for (size_t i = firstOfSetup[setupIndex]; i < firstOfSetup[setupIndex + 1]; ++i)
        itsMeasurements.push_back(handles.Get(i));
    ++setupIndex;
    return MergeOneSetup(data.Get(), setupClass.Get(), itsMeasurements, tracker);
  });
  if (FAILED(hr)) return hr;
  handles.Reset();
  m_spMeasurementMerger.Reset();

  // The setup merge; the stored setups are not fetched.
  m_mapSetupPoint2LastSetupNumber.clear();
  if (!m_spSetupMerger) return E_FAIL;
  if (hr = RunMerger(m_spSetupMerger.Get(), tracker, &errors); FAILED(hr)) return hr;
  return errors == 0 ? S_OK : S_FALSE;
}

HRESULT TLDataExMerger::MergeOneSetup(IDataObject* data, ISurveySetupClass* setupClass,
                                      std::span<const int32_t> measurements,
                                      ITrackCancel* tracker) {
  if (!com::ComPtr<IDataObject>(data).As<IQMXSetup>()) return S_OK;
  com::ComPtr<ISurveyObject> setup;
  if (HRESULT made =
          setupClass->CreateObject(m_spTargetSurvey.Get(), setup.ReleaseAndGetAddressOf());
      FAILED(made))
    return made;
  if (!CopyObjectInfo(data, setup.Get()) || !CopyValuesOf<IQMXSetup>(data, setup.Get()) ||
      !CopyValuesOf<IInstrumentSetup>(data, setup.Get()))
    return S_OK;
  return AddSetupToMerger(data, setup.Get(), measurements, tracker);
}

HRESULT TLDataExMerger::AddMeasurementToMerger(IDataObject* measurementData,
                                               ISurveyObject* measurement, int32_t* handle) {
  if (!measurementData || !measurement || !handle) return E_INVALIDARG;
  if (!m_spMeasurementMerger) return E_UNEXPECTED;
  MergeRecord from, to;
  ForEachParentPlace(measurementData, [&](const DataObjectPlace& parent, int32_t role) {
    if (const MergeRecord record = RecordAt(parent); record && record.Merger()) {
      if (role == kStationRole && !from) from = record;
      if (role == kTargetRole && !to) to = record;
    }
    return !from || !to;
  });
  if (!from || !to) return E_FAIL;

  // The stored points are related to by their mergers' handles: their ids, without the objects.
  for (const auto& [point, role] : {std::pair{from, kStationRole}, std::pair{to, kTargetRole}}) {
    ISurveyDataMergerRelations* stored = point.MergerRelations();
    if (!stored) return E_FAIL;
    stored->AddRelatedTo(measurement, point.Handle(), role);
  }

  return m_spMeasurementMerger->Add(measurement, handle);
}

HRESULT TLDataExMerger::AddSetupToMerger(IDataObject* setupData, ISurveyObject* setup,
                                         std::span<const int32_t> measurements,
                                         ITrackCancel* tracker) {
  if (!setupData || !setup) return E_INVALIDARG;
  com::ComPtr<ISurveyObject> newSetup(setup);
  com::ComPtr<ISurveyRelationsEdit> relations = newSetup.As<ISurveyRelationsEdit>();
  if (!relations) return E_FAIL;
  if (!m_spSetupMerger) return E_UNEXPECTED;

  bool stationHandled = false;
  HRESULT failed = S_OK;
  ForEachParentPlace(setupData, [&](const DataObjectPlace& parent, int32_t role) {
    if (role != kStationRole) return true;
    const MergeRecord record = RecordAt(parent);
    if (!record) return true;
    // A station's stored point is kept (MarkStations); another is asked of its merger.
    com::ComPtr<IUnknown> station = record.SurveyPoint();
    if (!station) return true;
    auto last = m_mapSetupPoint2LastSetupNumber.find(station);
    if (last == m_mapSetupPoint2LastSetupNumber.end()) {
      int32_t highest = 0;
      if (HRESULT hr = HighestSetupNumber(station.Get(), &highest); FAILED(hr)) {
        failed = hr;
        return false;
      }
      try {
        last = m_mapSetupPoint2LastSetupNumber.emplace(station, highest).first;
      } catch (const std::bad_alloc&) {
        failed = E_OUTOFMEMORY;
        return false;
      }
    }
    com::ComPtr<IQMXSetup> named = newSetup.As<IQMXSetup>();
    if (!named) return true;
    com::Bstr name;
    named->Name(&name);
    if (name.str().empty()) {
      com::ComPtr<ITLSurveyPoint> point = station.As<ITLSurveyPoint>();
      if (!point) return true;
      last->second = NextSetupNumber(last->second);
      com::Bstr stationName;
      point->Name(&stationName);
      named->SetName(com::Bstr(stationName.str() + " / " + std::to_string(last->second)));
    }
    relations->AddRelated(station.Get(), kStationRole, kAppendPosition);
    stationHandled = true;
    return false;
  });
  if (FAILED(failed)) return failed;
  if (!stationHandled) return E_FAIL;

  if (!measurements.empty()) {
    com::ComPtr<ISurveyDataMergerRelations> stored =
        m_spMeasurementMerger.As<ISurveyDataMergerRelations>();
    if (!stored) return E_UNEXPECTED;
    for (const int32_t measurement : measurements) {
      if (!KeepGoing(tracker)) return E_ABORT;
      stored->AddRelatedTo(setup, measurement, kTargetRole);
    }
  }

  // Nothing later asks which survey setup a setup became.
  int32_t handle = 0;
  return m_spSetupMerger->Add(setup, &handle);
}

HRESULT TLDataExMerger::HighestSetupNumber(IUnknown* station, int32_t* number) {
  *number = 0;
  com::ComPtr<ISurveyObject> point = com::ComPtr<IUnknown>(station).As<ISurveyObject>();
  int32_t id = 0;
  if (point) point->ObjectID(&id);
  com::ComPtr<ISurveyQueryFilter> query;
  if (FAILED(CoCreateInstance(surveycore::kClsidSurveyQueryFilter, nullptr, kSurveyCoreContext,
                              ISurveyQueryFilter::kIid, query.ReleaseAndGetVoidAddress())) ||
      !query)
    return E_UNEXPECTED;
  query->Define(com::Bstr("SDB_OID=" + std::to_string(id)), -1);
  com::ComPtr<ISurveyJoinFilter> join;
  if (FAILED(CoCreateInstance(surveycore::kClsidSurveyJoinFilter, nullptr, kSurveyCoreContext,
                              ISurveyJoinFilter::kIid, join.ReleaseAndGetVoidAddress())) ||
      !join)
    return E_UNEXPECTED;
  join->Define(query.Get(), surveycore::kSetupKind, kStationRole);
  com::ComPtr<ISurveyClass> pointClass;
  if (!point || FAILED(point->SurveyClass(pointClass.ReleaseAndGetAddressOf())) || !pointClass)
    return E_UNEXPECTED;
  // The filters are made first: a survey core that cannot make them fails the merge either way.
  if (!m_bSetupsStored) return S_OK;
  // A failed look-up would hand out numbers already in use.
  com::ComPtr<IEnumSurveyObjectPair> pairs;
  if (HRESULT hr = pointClass->ObjectPairs(join.Get(), pairs.ReleaseAndGetAddressOf());
      FAILED(hr) || !pairs)
    return FAILED(hr) ? hr : E_UNEXPECTED;
  com::ComPtr<ISurveyObject> pointOfPair, setup;
  while (pairs->Next(pointOfPair.ReleaseAndGetAddressOf(), setup.ReleaseAndGetAddressOf()) ==
             S_OK &&
         setup) {
    com::ComPtr<IQMXSetup> named = setup.As<IQMXSetup>();
    com::Bstr name;
    int32_t used = 0;
    if (named && SUCCEEDED(named->Name(&name)) && SetupNumberOf(name.str(), &used) &&
        used > *number)
      *number = used;
  }
  return S_OK;
}

}  // namespace survey
