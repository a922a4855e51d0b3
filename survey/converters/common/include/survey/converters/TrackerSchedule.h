// TrackerSchedule: when a reader going through a file record by record asks its tracker whether
// to go on and shows its progress: whenever the part of the file read moves on by a percent, or
// every kRecordsPerCheck records when the file's size is not known.
#pragma once

#include <cstdint>

#include "surveycore/CancelTracker.h"

namespace survey::converters {

class TrackerSchedule {
 public:
  static constexpr int64_t kRecordsPerCheck = 4096;

  // `fileSize` 0 when it is not known.
  explicit TrackerSchedule(uint64_t fileSize) : fileSize_(fileSize) {}

  // Whether a check is due after record `record` (from 1), whose end is `consumed` bytes into the
  // file. A due check takes the percent read as the one shown.
  bool Due(int64_t record, uint64_t consumed) {
    if (fileSize_ == 0) return record % kRecordsPerCheck == 1;
    const auto percent = static_cast<int32_t>(consumed * 100 / fileSize_);
    if (percent == shownPercent_) return false;
    shownPercent_ = percent;
    return true;
  }
  bool SizeKnown() const { return fileSize_ > 0; }
  // The percent of the last check due; 0 before the first one and without a size.
  int32_t Percent() const { return shownPercent_ < 0 ? 0 : shownPercent_; }

 private:
  uint64_t fileSize_;
  int32_t shownPercent_ = -1;
};

// Whether `tracker` says to go on; a failing tracker says stop.
bool TrackerSaysGoOn(ITrackCancel* tracker);

}  // namespace survey::converters
