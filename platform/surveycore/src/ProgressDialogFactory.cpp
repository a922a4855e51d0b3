#include "surveycore/ProgressDialogFactory.h"

namespace surveycore {

HRESULT ProgressDialogFactory::Create(ITrackCancel* trackCancel, intptr_t window,
                                      IStepProgressor** progressor) {
  if (!progressor) return E_POINTER;
  *progressor = nullptr;
  com::ComPtr<StepProgressor> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  if (trackCancel) {
    if (HRESULT hr = trackCancel->SetProgressor(static_cast<IStepProgressor*>(made.Get()));
        FAILED(hr))
      return hr;
  }
  dialogs_.push_back({made, window});
  return made->QueryInterface(IStepProgressor::kIid, reinterpret_cast<void**>(progressor));
}

}  // namespace surveycore
