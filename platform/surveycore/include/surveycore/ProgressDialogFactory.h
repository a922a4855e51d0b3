// ProgressDialogFactory: makes the progress dialog of a long step, tied to a
// cancel tracker. Headless, the dialog is a StepProgressor that becomes the
// tracker's progressor; the factory records each dialog it made.
#pragma once

#include <cstdint>
#include <vector>

#include "com/Object.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/StepProgressor.h"

struct IProgressDialogFactory : IUnknown {
  COM_INTERFACE_ID("{31A6AEB1-F644-11D1-A248-080009B6F22B}");
  // `trackCancel` may be null; `window` is the owner (0 for none).
  virtual HRESULT Create(ITrackCancel* trackCancel, intptr_t window,
                         IStepProgressor** progressor) = 0;
};

namespace surveycore {

class ProgressDialogFactory : public com::ComObject<IProgressDialogFactory> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{31A6AEB2-F644-11D1-A248-080009B6F22B}");

  HRESULT Create(ITrackCancel* trackCancel, intptr_t window, IStepProgressor** progressor) override;

  struct Dialog {
    com::ComPtr<StepProgressor> progressor;
    intptr_t window;
  };
  const std::vector<Dialog>& Dialogs() const { return dialogs_; }

 private:
  std::vector<Dialog> dialogs_;
};

}  // namespace surveycore
