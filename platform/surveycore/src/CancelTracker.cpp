/*
 * Long work polls the tracker through GoesOn and stops once it has been cancelled, its count of
 * polls has reached a positive limit, or a poll fails.
 */
#include "surveycore/CancelTracker.h"

#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace surveycore {

// Having no tracker means going on; a failed Continue counts as a stop, whatever it wrote.
bool GoesOn(ITrackCancel* tracker) {
  VARIANT_BOOL goOn = VARIANT_TRUE;
  return !tracker || (SUCCEEDED(tracker->Continue(&goOn)) && goOn != VARIANT_FALSE);
}

HRESULT CancelTracker::Cancel() {
  cancelled_ = true;
  return S_OK;
}

HRESULT CancelTracker::Reset() {
  cancelled_ = false;
  return S_OK;
}

HRESULT CancelTracker::SetProgressor(IUnknown* progressor) {
  progressor_ = progressor;
  return S_OK;
}

HRESULT CancelTracker::Progressor(IUnknown** progressor) {
  return com::Out(progressor, progressor_);
}

HRESULT CancelTracker::Continue(VARIANT_BOOL* goOn) {
  if (HRESULT hr = com::CheckOut(goOn); FAILED(hr)) return hr;
  ++calls_;
  auto failure = com::TakeFailure("ITrackCancel.Continue");
  // With stopAt_ at 3, two polls go on and the third and later ones stop; 0 or less sets no limit.
  // Reset clears cancelled_ but not calls_, so a reached limit still holds.
  bool stop = cancelled_ || (stopAt_ > 0 && calls_ >= stopAt_) || failure;
  *goOn = stop ? VARIANT_FALSE : VARIANT_TRUE;
  return failure ? failure->hr : S_OK;
}

}  // namespace surveycore
