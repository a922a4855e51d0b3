// Pass 2 of the point merge in runs: the coordinates of merged points are made in the order the
// points give them and added to the merger in that order, but their values are read in the order
// of their data objects' places. A point's coordinates lie all over a large book, whose values
// are read from a file a page at a time: taken point by point, nearly every value costs a read.
#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

#include "TLDataExMerger.h"
#include "survey/types/DataObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {

HRESULT TLDataExMerger::AddToCoordinateRun(IDataObjectSet* set,
                                           const com::ComPtr<IDataObject>& coordinateData,
                                           ISurveyCoordinateClass* coordinateClass,
                                           std::vector<NewCoordinate>& run) {
  if (!coordinateData.As<ISurveyCoordinate>()) return S_OK;
  NewCoordinate added{set, PlaceOf(coordinateData.Get()), {}};
  if (HRESULT hr = coordinateClass->CreateObject(m_spTargetSurvey.Get(),
                                                 added.made.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  added.merged = added.made && added.made.As<ISurveyCoordinate>() &&
                 added.made.As<ITLSurveyCoordinate>() && coordinateData.As<ITLSurveyCoordinate>();
  run.push_back(std::move(added));
  return S_OK;
}

HRESULT TLDataExMerger::MergeCoordinateRun(std::vector<NewCoordinate>& run) {
  std::vector<size_t> byPlace(run.size());
  std::iota(byPlace.begin(), byPlace.end(), size_t{0});
  auto key = [&](size_t i) { return std::tuple(run[i].place.set, run[i].place.id, i); };
  std::ranges::sort(byPlace, [&](size_t a, size_t b) { return key(a) < key(b); });
  // A coordinate already merged (one related to two points) holds survey values by now.
  bool placeMerged = false;
  for (size_t k = 0; k < byPlace.size(); ++k) {
    NewCoordinate& next = run[byPlace[k]];
    com::ComPtr<IDataObject> data;
    if (next.set->ItemByID(next.place.id, data.ReleaseAndGetAddressOf()) != S_OK || !data)
      return E_UNEXPECTED;
    com::ComPtr<ISurveyCoordinate> imported = data.As<ISurveyCoordinate>();
    if (k == 0 || !(run[byPlace[k - 1]].place == next.place))
      placeMerged = coordinateRecords_.Contains(next.place);
    if (!placeMerged) {
      if (HRESULT projected = ProjectCoordinateToSurvey(imported.Get()); FAILED(projected))
        return projected;
    }
    placeMerged = placeMerged || next.merged;
    com::ComPtr<ISurveyCoordinate> coordinate =
        next.made ? next.made.As<ISurveyCoordinate>() : nullptr;
    if (!coordinate) continue;
    if (HRESULT hr = coordinate->CopyFrom(imported.Get()); FAILED(hr)) return hr;
    ApplyDefaultStdDev(coordinate.Get());
    if (!next.merged) continue;
    com::Variant date;
    data.As<ITLSurveyCoordinate>()->Date(&date);
    next.made.As<ITLSurveyCoordinate>()->SetDate(date);
  }
  for (NewCoordinate& next : run) {
    if (!next.merged) continue;
    com::ComPtr<ISurveyDataMerger> merger;
    if (FAILED(GetCoordinateMergerFromSurvey(m_spTargetSurvey.Get(),
                                             merger.ReleaseAndGetAddressOf()))) {
      LogMessage("DataExchangeMerger, merge survey points: GetCoordinateMergerFromSurvey failed",
                 3);
      return E_FAIL;
    }
    int32_t handle = 0;
    if (HRESULT hr = merger->Add(next.made.Get(), &handle); FAILED(hr)) return hr;
    // The merger alone holds it now, so that it may wait as its row.
    next.made.Reset();
    coordinateRecords_.Add(next.place, merger.Get(), handle);
  }
  run.clear();
  return S_OK;
}

}  // namespace survey
