/*
 * Keeps a table from record row to shown height, with NaN standing for none. Read empties it and
 * fills it again with one call per merger; Of answers from it and adds a row it misses by a read
 * of its own. A record without a merger is passed over by Read, so its height comes from the
 * stored point when Of is asked. GiveTo carries the answer into a provisional point.
 */
#include "StoredHeights.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "MergeRecords.h"
#include "ProvisionalPoints.h"
#include "SightAgreement.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace survey {
namespace {

// The height a point its merger does not hold shows: its own, else its coordinate's (the first
// related to it in role 3, as the layer draws it).
std::optional<double> ShownHeight(IUnknown* stored) {
  constexpr int32_t kCoordinateRole = 3;
  const com::ComPtr<IUnknown> point(stored);
  auto heightOf = [](ISurveyCoordinate* coordinate) -> std::optional<double> {
    com::Variant height;
    double z = 0.0;
    if (!coordinate || FAILED(coordinate->Height(&height)) || !AsReal(height, &z) || std::isnan(z))
      return std::nullopt;
    return z;
  };
  // A point that is no coordinate itself, or whose own height is unset or NaN, falls through to
  // its related objects.
  if (auto own = point.As<ISurveyCoordinate>())
    if (const std::optional<double> z = heightOf(own.Get())) return z;
  com::ComPtr<ISurveyRelationsEdit> relations = point.As<ISurveyRelationsEdit>();
  int32_t count = 0;
  if (!relations || FAILED(relations->RelatedCount(&count))) return std::nullopt;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<ISurveyObject> related;
    int32_t role = 0;
    // The first object in the role decides: if it has no height the answer is none, and later ones
    // are not looked at.
    if (SUCCEEDED(relations->Related(i, related.ReleaseAndGetAddressOf(), &role)) && related &&
        role == kCoordinateRole)
      return heightOf(related.As<ISurveyCoordinate>().Get());
  }
  return std::nullopt;
}

}  // namespace

void StoredHeights::Read(const std::vector<uint32_t>& rows) {
  read_.clear();
  // By merger: a book's points go to one merger a survey.
  std::vector<std::pair<ISurveyDataMergerRelations*, std::vector<uint32_t>>> byMerger;
  for (uint32_t row : rows) {
    ISurveyDataMergerRelations* merger = records_.At(row).MergerRelations();
    if (!merger) continue;
    auto of = std::find_if(byMerger.begin(), byMerger.end(),
                           [&](const auto& rowsOf) { return rowsOf.first == merger; });
    if (of == byMerger.end()) of = byMerger.insert(byMerger.end(), {merger, {}});
    of->second.push_back(row);
  }
  std::vector<int32_t> handles;
  std::vector<double> heights;
  for (const auto& [merger, of] : byMerger) {
    handles.clear();
    for (uint32_t row : of) handles.push_back(records_.At(row).Handle());
    // Filled with NaN beforehand, so a height the merger does not write counts as none.
    heights.assign(of.size(), std::nan(""));
    if (FAILED(
            merger->ShownHeights(static_cast<int32_t>(of.size()), handles.data(), heights.data())))
      continue;  // each is read alone when asked for
    // heights[i] belongs to of[i], as the handles were pushed in that order. A row listed twice
    // keeps its first value.
    for (size_t i = 0; i < of.size(); ++i) read_.emplace(of[i], heights[i]);
  }
}

std::optional<double> StoredHeights::Of(uint32_t row) {
  auto read = read_.find(row);
  if (read == read_.end()) {
    const MergeRecord record = records_.At(row);
    double height = std::nan("");
    if (ISurveyDataMergerRelations* merger = record.MergerRelations()) {
      const int32_t handle = record.Handle();
      merger->ShownHeights(1, &handle, &height);
    } else if (const std::optional<double> shown = ShownHeight(record.SurveyPoint().Get())) {
      height = *shown;
    }
    // None is stored as well, so asking again for a point without a height makes no second call.
    read = read_.emplace(row, height).first;
  }
  return std::isnan(read->second) ? std::nullopt : std::optional(read->second);
}

void StoredHeights::GiveTo(ProvisionalPoints& points, uint32_t row) {
  ProvisionalPoints::Point point = points.Get(row);
  // An unplaced point is left unmarked, so it can still get its height once it is placed.
  if (!point.placed || point.heightRead) return;
  // Marked even when no height is found, so the point is not asked about again. `point` is a copy:
  // the mark and the height reach `points` through the Set at the end.
  point.heightRead = true;
  if (const std::optional<double> z =
          point.record == ProvisionalPoints::kNoRecord ? std::nullopt : Of(point.record)) {
    point.height = *z;
    point.hasHeight = true;
  }
  points.Set(row, point);
}

}  // namespace survey
