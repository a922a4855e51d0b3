/*
 * Groups the records' handles by merger, then asks a merger once for the coordinate parts of its
 * whole group and keeps the references that come back.
 */
#include "StationParts.h"

#include <algorithm>
#include <utility>

#include "MergeRecords.h"

namespace survey {

void StationParts::Hold(const MergeRecords& records, const std::vector<uint32_t>& rows) {
  held_.clear();
  // By merger: a book's points go to one merger a survey.
  std::vector<std::pair<ISurveyDataMergerRelations*, std::vector<int32_t>>> handles;
  for (uint32_t row : rows) {
    const MergeRecord record = records.At(row);
    ISurveyDataMergerRelations* merger = record.MergerRelations();
    if (!merger) continue;
    auto of = std::find_if(handles.begin(), handles.end(), [&](const auto& mergerHandles) {
      return mergerHandles.first == merger;
    });
    if (of == handles.end()) of = handles.insert(handles.end(), {merger, {}});
    of->second.push_back(record.Handle());
  }
  for (auto& [merger, of] : handles) {
    std::vector<IUnknown*> parts(of.size(), nullptr);
    // The slots start null, so one the call leaves unfilled is skipped below.
    merger->CoordinateParts(static_cast<int32_t>(of.size()), of.data(), parts.data());
    // Attach takes over the reference handed out without adding another; letting go of held_
    // releases it.
    for (IUnknown* part : parts)
      if (part) held_.emplace_back().Attach(part);
  }
}

}  // namespace survey
