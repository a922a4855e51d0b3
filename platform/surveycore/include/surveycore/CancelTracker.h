// CancelTracker: lets a long step ask whether to go on, and hands out the
// progressor that shows the step's progress.
//
// A test scripts the answers: from a given call of Continue on the answer is
// false (the user cancels); a failing call ("ITrackCancel.Continue" of
// com/FailureInjection.h) answers false too.
#pragma once

#include "com/Object.h"

struct ITrackCancel : IUnknown {
  COM_INTERFACE_ID("{34C20005-4D3C-11D0-92D8-00805F7C28B0}");
  // Asks the running step to stop: Continue answers false from now on.
  virtual HRESULT Cancel() = 0;
  // Takes back a Cancel.
  virtual HRESULT Reset() = 0;
  virtual HRESULT SetProgressor(IUnknown* progressor) = 0;
  // S_OK with null when no progressor is set.
  virtual HRESULT Progressor(IUnknown** progressor) = 0;
  // Callers reach Continue by position; these hold the places before it and answer E_NOTIMPL.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  // VARIANT_TRUE to go on.
  virtual HRESULT Continue(VARIANT_BOOL* goOn) = 0;
};

namespace surveycore {

// Whether a step goes on: no tracker goes on; a tracker that says stop, or fails, stops it.
bool GoesOn(ITrackCancel* tracker);

class CancelTracker : public com::ComObject<ITrackCancel> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{EB16E597-B4F7-11D0-865F-0000F8751720}");

  HRESULT Cancel() override;
  HRESULT Reset() override;
  HRESULT SetProgressor(IUnknown* progressor) override;
  HRESULT Progressor(IUnknown** progressor) override;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Continue(VARIANT_BOOL* goOn) override;

  // Calls of Continue count from 1 since the tracker was made. From call `nth`
  // on the answer is false.
  void StopAtCall(int nth) { stopAt_ = nth; }
  int ContinueCalls() const { return calls_; }

 private:
  com::ComPtr<IUnknown> progressor_;
  bool cancelled_ = false;
  int calls_ = 0;
  int stopAt_ = 0;  // 0: never
};

}  // namespace surveycore
