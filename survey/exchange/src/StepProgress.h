// The step progressor of a merge step: the tracker's progressor, when it answers IStepProgressor.
#pragma once

#include "com/ComPtr.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/StepProgressor.h"

namespace survey {

inline com::ComPtr<IStepProgressor> StepProgressorOf(ITrackCancel* tracker) {
  com::ComPtr<IUnknown> progressor;
  tracker->Progressor(progressor.ReleaseAndGetAddressOf());
  return progressor ? progressor.As<IStepProgressor>() : nullptr;
}

}  // namespace survey
