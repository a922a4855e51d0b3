#include "surveycore/CancelTracker.h"

#include "com/FailureInjection.h"

namespace surveycore {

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
  if (!progressor) return E_POINTER;
  return progressor_.CopyTo(progressor);
}

HRESULT CancelTracker::Continue(VARIANT_BOOL* goOn) {
  if (!goOn) return E_POINTER;
  ++calls_;
  auto failure = com::TakeFailure("ITrackCancel.Continue");
  bool stop = cancelled_ || (stopAt_ > 0 && calls_ >= stopAt_) || failure;
  *goOn = stop ? VARIANT_FALSE : VARIANT_TRUE;
  return failure ? failure->hr : S_OK;
}

}  // namespace surveycore
