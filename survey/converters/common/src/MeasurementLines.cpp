/*
 * Keeps a line number for each measurement in a vector indexed by its ID. Adding an ID again
 * replaces its line; IDs skipped over hold 0, which reads as S_FALSE.
 */
#include "survey/converters/MeasurementLines.h"

namespace survey::converters {

void MeasurementLines::Add(int32_t id, int32_t line) {
  if (id < 0) return;
  const auto at = static_cast<size_t>(id);
  if (at >= lines_.size()) lines_.resize(at + 1);
  lines_[at] = line;
}

HRESULT MeasurementLines::MeasurementLine(int32_t id, int32_t* line) const {
  if (!line) return E_POINTER;
  *line = 0;
  if (id < 0 || static_cast<size_t>(id) >= lines_.size() || lines_[id] <= 0) return S_FALSE;
  *line = lines_[id];
  return S_OK;
}

}  // namespace survey::converters
