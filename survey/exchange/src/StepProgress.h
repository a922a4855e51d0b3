// The step progressor of a merge step: the tracker's progressor, when it answers IStepProgressor,
// and the bar of a step that passes over its objects.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/StepProgressor.h"

namespace survey {

inline com::ComPtr<IStepProgressor> StepProgressorOf(ITrackCancel* tracker) {
  com::ComPtr<IUnknown> progressor;
  tracker->Progressor(progressor.ReleaseAndGetAddressOf());
  return progressor ? progressor.As<IStepProgressor>() : nullptr;
}

// The bar of a merge step that walks the same objects in several passes: from `first` percent,
// each object of each pass moves it on, so that the last object of the last pass brings it to
// `last`. The progressor hears of a position only when it changes.
class PassProgress {
 public:
  PassProgress(ITrackCancel* tracker, int64_t objects, int32_t passes, int32_t first = 0,
               int32_t last = 100)
      : progressor_(StepProgressorOf(tracker)),
        steps_(objects * passes),
        first_(first),
        last_(last),
        shown_(first) {
    if (!progressor_) return;
    progressor_->SetMinRange(0);
    progressor_->SetMaxRange(100);
    progressor_->SetPosition(first);
  }
  // One object of a pass is done.
  void StepOn() {
    if (!progressor_ || steps_ <= 0) return;
    const auto position = static_cast<int32_t>(first_ + ++done_ * (last_ - first_) / steps_);
    if (position == shown_) return;
    shown_ = position;
    progressor_->SetPosition(position);
  }

 private:
  com::ComPtr<IStepProgressor> progressor_;
  int64_t steps_;
  int64_t done_ = 0;
  int32_t first_, last_, shown_;
};

// The points step's bar: its three passes over the points bring it to the first percent, the
// setups its provisional pass walks to the second; the survey's write and the engine's computation
// are not counted.
inline constexpr int32_t kPointPassesProgress = 60;
inline constexpr int32_t kProvisionalSetupsProgress = 90;

}  // namespace survey
