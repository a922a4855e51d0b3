// The merge modes and the session around a MergeAll: none of the merger's own (direct, but for
// a local geodatabase's transaction), one transaction, or one edit session and operation
// (versioned).
#include "TLDataExMerger.h"
#include "gdb/WorkspaceInterfaces.h"
#include "survey/common/EditSession.h"

namespace survey {
namespace {

// Ends the direct mode's own transaction: committed after a merge that succeeded, else taken
// back. A commit that fails is taken back too, unless the workspace already did. The result is
// the merge's, or the failure of the commit or the abort; `abortFailed` tells the latter.
HRESULT EndDirectTransaction(ITransactions* transactions, HRESULT result, bool* abortFailed) {
  if (SUCCEEDED(result)) {
    HRESULT committed = transactions->CommitTransaction();
    if (SUCCEEDED(committed)) return result;
    result = committed;
    VARIANT_BOOL open = VARIANT_FALSE;
    if (FAILED(transactions->InTransaction(&open)) || !open) return result;
  }
  HRESULT aborted = transactions->AbortTransaction();
  *abortFailed = FAILED(aborted);
  return FAILED(aborted) ? aborted : result;
}

}  // namespace

HRESULT TLDataExMerger::DecideMergeMode(VARIANT_BOOL versioned, int32_t* mode) const {
  if (!mode) return E_POINTER;
  *mode = kDirectMerge;
  // A versioned dataset is always merged in versioned mode.
  if (versioned) {
    *mode = kVersionedMerge;
    return S_OK;
  }
  if (m_lPreferredDataMergeMode == kVersionedMerge) return kMergeNeedsVersionedDataset;
  if (m_lPreferredDataMergeMode == kTransactionMerge) *mode = kTransactionMerge;
  return S_OK;
}

HRESULT TLDataExMerger::StartMergeSession(ISurveyDataset* dataset, IWorkspaceEdit* workspaceEdit,
                                          ITransactions** transactions,
                                          VARIANT_BOOL* wasBeingEdited,
                                          VARIANT_BOOL* wasInEditOperation,
                                          bool* startedTransaction, int32_t* mode) {
  if (!dataset || !workspaceEdit || !transactions) return E_FAIL;
  *mode = kDirectMerge;
  VARIANT_BOOL versioned = VARIANT_FALSE;
  if (com::ComPtr<IVersionedObject> object =
          com::ComPtr<ISurveyDataset>(dataset).As<IVersionedObject>())
    object->IsRegisteredAsVersioned(&versioned);
  if (HRESULT hr = DecideMergeMode(versioned, mode); FAILED(hr)) return hr;

  if (*mode == kVersionedMerge)
    return StartEditSession(workspaceEdit, wasBeingEdited, wasInEditOperation);
  if (*mode == kTransactionMerge) {
    com::ComPtr<ITransactions> held =
        com::ComPtr<IWorkspaceEdit>(workspaceEdit).As<ITransactions>();
    if (!held) return E_FAIL;
    VARIANT_BOOL open = VARIANT_FALSE;
    held->InTransaction(&open);
    if (!open) {
      if (HRESULT hr = held->StartTransaction(); FAILED(hr)) return hr;
      *startedTransaction = true;
    }
    // Handed out also when the caller's transaction was open: the merge ends it either way.
    *transactions = held.Detach();
  }
  return S_OK;
}

HRESULT TLDataExMerger::StartDirectTransaction(IDataWorkspace* workspace,
                                               IWorkspaceEdit* workspaceEdit,
                                               ITransactions** transactions,
                                               bool* startedTransaction) {
  if (!workspace || !workspaceEdit || !transactions || !startedTransaction) return S_OK;
  com::ComPtr<ITransactions> held = com::ComPtr<IDataWorkspace>(workspace).As<ITransactions>();
  if (!held) return S_OK;
  VARIANT_BOOL open = VARIANT_FALSE, editing = VARIANT_FALSE;
  held->InTransaction(&open);
  workspaceEdit->IsBeingEdited(&editing);
  if (open || editing) return S_OK;
  if (HRESULT hr = held->StartTransaction(); FAILED(hr)) return hr;
  *startedTransaction = true;
  *transactions = held.Detach();
  return S_OK;
}

HRESULT TLDataExMerger::FinishMergeSession(VARIANT_BOOL wasBeingEdited,
                                           VARIANT_BOOL wasInEditOperation, bool startedTransaction,
                                           HRESULT result, IWorkspaceEdit* workspaceEdit,
                                           ITransactions* transactions, int32_t mode) {
  if (!workspaceEdit || (!transactions && (startedTransaction || mode == kTransactionMerge)))
    return E_FAIL;
  bool abortFailed = false;
  switch (mode) {
    case kVersionedMerge:
      result = StopEditSession(workspaceEdit, wasBeingEdited, wasInEditOperation, result);
      if (SUCCEEDED(result))
        LogMessage("DataExchangeMerger: Successful Data Merging (Halden Versioned Mode).", 0);
      else
        LogMessage("DataExchangeMerger: Data Merging failed (Halden Versioned Mode).", 3);
      return result;
    case kTransactionMerge:
      if (SUCCEEDED(result)) {
        // Success is told only once the commit has succeeded.
        HRESULT committed = transactions->CommitTransaction();
        if (SUCCEEDED(committed)) {
          LogMessage("DataExchangeMerger: Successful Data Merging (Transaction Mode).", 0);
          return committed;
        }
        LogMessage("DataExchangeMerger: Data Merging failed (Transaction Mode).", 3);
        return committed;
      }
      LogMessage("DataExchangeMerger: Data Merging failed (Transaction Mode).", 3);
      if (HRESULT aborted = transactions->AbortTransaction(); FAILED(aborted)) {
        LogMessage("DataExchangeMerger: Stop Editing Operation failed.", 3);
        return aborted;
      }
      return result;
    default:
      if (startedTransaction) result = EndDirectTransaction(transactions, result, &abortFailed);
      if (SUCCEEDED(result))
        LogMessage("DataExchangeMerger: Successful Data Merging (No-Transaction/Direct Mode).", 0);
      else
        LogMessage("DataExchangeMerger: Data Merging failed (No-Transaction/Direct Mode).", 3);
      if (abortFailed) LogMessage("DataExchangeMerger: Stop Editing Operation failed.", 3);
      return result;
  }
}

}  // namespace survey
