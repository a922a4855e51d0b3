#include "survey/common/EditSession.h"

#include <mutex>
#include <random>

#include "com/ComPtr.h"
#include "com/OutParam.h"
#include "gdb/ResultCodes.h"
#include "gdb/WorkspaceInterfaces.h"
#include "win/Clock.h"

namespace survey {
namespace {

constexpr int32_t kBusyBackoffMilliseconds = 10000;
constexpr int32_t kDefaultBackoffMilliseconds = 1000;
constexpr int kMaxBusyBackoffs = 200;

bool IsRetryCode(HRESULT hr) {
  return hr == gdb::kVersionRedefined || hr == gdb::kVersionBusy;
}

// Reconciles against the session's own version: S_OK with `conflicts` set, or the failure.
HRESULT ReconcileOwnVersion(IVersion* version, IVersionEdit* versionEdit, bool* conflicts) {
  com::Bstr name;
  if (HRESULT hr = version->VersionName(&name); FAILED(hr)) return hr;
  VARIANT_BOOL found = VARIANT_FALSE;
  if (HRESULT hr = versionEdit->Reconcile(name, &found); FAILED(hr)) return hr;
  *conflicts = found != VARIANT_FALSE;
  return S_OK;
}

}  // namespace

HRESULT StartEditSession(IWorkspaceEdit* workspace, VARIANT_BOOL* wasBeingEdited,
                         VARIANT_BOOL* operationWasOpen) {
  if (!workspace) return E_POINTER;
  if (HRESULT hr = com::Out(operationWasOpen, VARIANT_FALSE); FAILED(hr)) return hr;
  if (HRESULT hr = com::Out(wasBeingEdited, VARIANT_FALSE); FAILED(hr)) return hr;
  HRESULT hr = workspace->IsBeingEdited(wasBeingEdited);
  if (!*wasBeingEdited) {
    if (hr = workspace->StartEditing(VARIANT_TRUE); FAILED(hr)) return hr;
    HRESULT operation = workspace->StartEditOperation();
    if (FAILED(operation)) workspace->StopEditing(VARIANT_FALSE);
    return operation;
  }
  com::ComPtr<IWorkspaceEdit2> extension;
  if (FAILED(com::QueryTo(workspace, &extension))) {
    // Whether the caller holds an operation cannot be told, so the session is left alone:
    // stopping an operation here would close the caller's own, or fail.
    *operationWasOpen = VARIANT_TRUE;
    return S_OK;
  }
  if (HRESULT read = extension->IsInEditOperation(operationWasOpen); FAILED(read)) {
    *operationWasOpen = VARIANT_TRUE;  // unknown as well: leave the session alone
    return read;
  }
  if (!*operationWasOpen) return workspace->StartEditOperation();
  return hr;
}

HRESULT StopEditSession(IWorkspaceEdit* workspace, VARIANT_BOOL wasBeingEdited,
                        VARIANT_BOOL operationWasOpen, HRESULT workResult) {
  if (!workspace) return E_POINTER;
  if (operationWasOpen) return workResult;
  if (SUCCEEDED(workResult)) {
    HRESULT hr = workspace->StopEditOperation();
    if (wasBeingEdited) return hr;
    if (SUCCEEDED(hr)) return SaveEditsWithReconcile(workspace, -1);
    workspace->StopEditing(VARIANT_FALSE);
    return hr;
  }
  // The half-done writes must not stay behind for whoever saves later.
  if (wasBeingEdited)
    workspace->AbortEditOperation();
  else
    workspace->StopEditing(VARIANT_FALSE);
  return workResult;
}

HRESULT SaveEditsWithReconcile(IWorkspaceEdit* workspace, int32_t retryLimit) {
  if (!workspace) return E_POINTER;
  HRESULT hr = workspace->StopEditing(VARIANT_TRUE);
  if (SUCCEEDED(hr)) return hr;

  int32_t attempts = 0;
  int busyBackoffs = 0;
  while (IsRetryCode(hr)) {
    // Without the version interfaces there is nothing to reconcile against: the save's own
    // answer stands, so a save that could not go through is never reported as done.
    com::ComPtr<IVersion> version;
    com::ComPtr<IVersionEdit> versionEdit;
    if (FAILED(com::QueryTo(workspace, &version)) || FAILED(version.As(&versionEdit))) break;
    bool conflicts = false;
    hr = ReconcileOwnVersion(version.Get(), versionEdit.Get(), &conflicts);
    if (SUCCEEDED(hr)) {
      if (conflicts) {
        hr = gdb::kReconcileConflicts;
        break;
      }
      hr = workspace->StopEditing(VARIANT_TRUE);
      if (SUCCEEDED(hr)) break;
    }
    bool limitExceeded = false;
    if (retryLimit > 0) limitExceeded = attempts++ > retryLimit;
    if (limitExceeded || busyBackoffs > kMaxBusyBackoffs) {
      hr = gdb::kRetriesExhausted;
      break;
    }
    if (hr == gdb::kVersionBusy) {
      RandomBackoff(kBusyBackoffMilliseconds);
      ++busyBackoffs;
    } else {
      busyBackoffs = 0;
    }
  }
  if (FAILED(hr)) workspace->StopEditing(VARIANT_FALSE);
  return hr;
}

void RandomBackoff(int32_t limitMilliseconds) {
  if (limitMilliseconds == 0) return;
  if (limitMilliseconds < 0) limitMilliseconds = kDefaultBackoffMilliseconds;
  static std::once_flag seeded;
  std::call_once(seeded, [] { win::Srand(std::random_device{}()); });
  const int r = win::Rand();
  win::Sleep(static_cast<DWORD>(r / static_cast<double>(win::RAND_MAX_VALUE) * limitMilliseconds));
}

}  // namespace survey
