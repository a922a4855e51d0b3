#include "ImportSession.h"

#include <chrono>
#include <random>
#include <thread>

#include "com/ErrorInfo.h"
#include "gdb/ResultCodes.h"

namespace hosts {
namespace {

// Saves at once wait a moment of their own each, so that they do not meet again.
constexpr int kMostBusyMilliseconds = 50;
// Each failed try means another session saved meanwhile: bounded all the same.
constexpr int kMostSaves = 1000;

// A failure the session finds itself: no call's error information (an earlier refusal's) goes
// with it.
HRESULT OwnFailure(HRESULT hr) {
  SetErrorInfo(0, nullptr);
  return hr;
}

void WaitAMoment() {
  static std::minstd_rand random{std::random_device{}()};
  std::uniform_int_distribution<int> milliseconds(1, kMostBusyMilliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}

}  // namespace

ImportSession::ImportSession(IDataWorkspace* workspace) {
  const com::ComPtr<IDataWorkspace> held(workspace);
  if (held.As<IVersionedWorkspace>()) edit_ = held.As<IWorkspaceEdit>();
  if (!edit_) transactions_ = held.As<ITransactions>();
}

HRESULT ImportSession::Start() {
  if (!edit_) return transactions_ ? transactions_->StartTransaction() : E_NOINTERFACE;
  if (HRESULT hr = edit_->StartEditing(VARIANT_FALSE); FAILED(hr)) return hr;
  return edit_->StartEditOperation();
}

HRESULT ImportSession::Save() {
  if (!edit_) return transactions_->CommitTransaction();
  if (HRESULT hr = edit_->StopEditOperation(); FAILED(hr)) return hr;
  const com::ComPtr<IVersion> version = edit_.As<IVersion>();
  const com::ComPtr<IVersionEdit> versionEdit = edit_.As<IVersionEdit>();
  com::Bstr name;
  if (!version || !versionEdit) return OwnFailure(E_NOINTERFACE);
  if (HRESULT hr = version->VersionName(&name); FAILED(hr)) return hr;
  for (int tries = 0; tries < kMostSaves; ++tries) {
    const HRESULT saved = edit_->StopEditing(VARIANT_TRUE);
    if (saved == gdb::kVersionBusy) {
      WaitAMoment();
      continue;
    }
    if (saved != gdb::kVersionRedefined) return saved;
    VARIANT_BOOL conflicts = VARIANT_FALSE;
    if (HRESULT hr = versionEdit->Reconcile(name, &conflicts); FAILED(hr)) return hr;
    if (conflicts) return OwnFailure(gdb::kReconcileConflicts);
  }
  return OwnFailure(gdb::kRetriesExhausted);
}

void ImportSession::Discard() {
  VARIANT_BOOL open = VARIANT_FALSE;
  if (edit_) {
    if (SUCCEEDED(edit_->IsBeingEdited(&open)) && open) edit_->StopEditing(VARIANT_FALSE);
  } else if (transactions_ && SUCCEEDED(transactions_->InTransaction(&open)) && open) {
    transactions_->AbortTransaction();
  }
}

}  // namespace hosts
