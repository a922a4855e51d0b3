/*
 * Makes a step progressor, hands it to the cancel tracker when one is given, and records it with
 * its window before returning it.
 */
#include "surveycore/ProgressDialogFactory.h"
#include "com/OutParam.h"

namespace surveycore {

HRESULT ProgressDialogFactory::Create(ITrackCancel* trackCancel, intptr_t window,
                                      IStepProgressor** progressor) {
  if (HRESULT hr = com::CheckOut(progressor); FAILED(hr)) return hr;
  com::ComPtr<StepProgressor> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  if (trackCancel) {
    if (HRESULT hr = trackCancel->SetProgressor(static_cast<IStepProgressor*>(made.Get()));
        FAILED(hr))
      return hr;
  }
  // Comes after SetProgressor, so a tracker that refuses the progressor leaves no entry here.
  dialogs_.push_back({made, window});
  return made->QueryInterface(IStepProgressor::kIid, reinterpret_cast<void**>(progressor));
}

}  // namespace surveycore
