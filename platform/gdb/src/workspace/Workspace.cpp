// Workspace: edit sessions as transactions, edit operations as savepoints.
#include "workspace/Workspace.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/OutParam.h"
#include "com/PropertySet.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/ResultCodes.h"
#include "gdb/Savepoint.h"
#include "win/Text.h"
#include "workspace/DatasetName.h"
#include "workspace/EnumDataset.h"
#include "workspace/VersionSession.h"
#include "workspace/WorkspaceRegistry.h"

namespace gdb {

namespace {
// Digits are absent from kInvalidNameCharacters, so "Road2" passes both lists while "2Road" fails
// only this one.
constexpr const char* kInvalidStartingCharacters = "0123456789";

// Counts any nonzero value as true, which matters because VARIANT_TRUE is -1, not 1.
const char* BoolText(VARIANT_BOOL b) {
  return b ? "true" : "false";
}
}  // namespace

// The argument is moved into database_ first, so the later initializers read the member, not the
// parameter. That relies on database_ being declared before the others in the class, and on the
// pointer not being null.
Workspace::Workspace(std::shared_ptr<Database> database)
    : database_(std::move(database)),
      type_(EngineOf(*database_).workspaceKind),
      // A server geodatabase without its table of versions keeps none.
      keepsVersions_(EngineOf(*database_).keepsVersions && database_->TableExists("gdb_versions")),
      versionName_(kDefaultVersionName) {
  // The two flags start equal but have different jobs. versioned_ decides which version interfaces
  // are offered and whether VERSION is reported; keepsVersions_ decides whether StartEditing opens
  // a VersionSession. SetVersioned changes only the first.
  versioned_ = keepsVersions_;
}

// A session nobody stopped ends without saving, so that a connection still
// held by another component is not left inside it.
Workspace::~Workspace() {
  ForgetWorkspace(this);
  // The operation is a savepoint inside the session's transaction, so it has to go before the
  // session does.
  operation_.reset();
  session_.reset();
  version_.reset();
}

// Needs an open session: session_ is used without a check, so callers test for one first. It
// writes no versioned edits itself; StopEditing must have run VersionSession::Save before asking
// to keep.
void Workspace::EndSession(bool keep) {
  // Both savepoints move into locals before any database call, so the members are already empty if
  // a release or rollback throws and the workspace can start a new session. The operation is
  // declared second, so on such an exit it is destroyed before the session around it.
  std::unique_ptr<Savepoint> session = std::move(session_);
  std::unique_ptr<Savepoint> operation = std::move(operation_);
  version_.reset();
  editing_ = false;
  if (!keep) {
    if (operation) operation->RollBack();
    session->RollBack();
    return;
  }
  if (operation) operation->Release();
  session->Release();
}

// Answers for the interfaces that stand outside the ComObject list. The flags are read at the time
// of the call, so SetVersioned and SetOffersEditExtension affect the next query, not pointers
// already given out.
HRESULT Workspace::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  if (iid == IWorkspaceEdit2::kIid && offersEditExtension_)
    *ppv = static_cast<IWorkspaceEdit2*>(this);
  else if (versioned_ && iid == IVersion::kIid)
    *ppv = static_cast<IVersion*>(this);
  else if (versioned_ && iid == IVersionEdit::kIid)
    *ppv = static_cast<IVersionEdit*>(this);
  else if (versioned_ && iid == IVersionedWorkspace::kIid)
    *ppv = static_cast<IVersionedWorkspace*>(this);
  if (!*ppv) return E_NOINTERFACE;
  // The reference belongs to the caller and is taken only on a match, so a refused query leaves
  // the count unchanged.
  AddRef();
  return S_OK;
}

HRESULT Workspace::FindExtension(REFCLSID extensionClass, IUnknown** extension) {
  if (HRESULT hr = com::CheckOut(extension); FAILED(hr)) return hr;
  com::ComPtr<IWorkspaceExtension> made;
  if (HRESULT hr = com::CreateObject(extensionClass, &made); FAILED(hr)) return hr;
  // Init comes before the object is handed out: an extension that refuses this workspace is
  // released with the local pointer and never reaches the caller.
  if (HRESULT hr = made->Init(static_cast<IDataWorkspace*>(this)); FAILED(hr)) return hr;
  return com::Out(extension, com::ComPtr<IUnknown>(made));
}

// The first argument is the key for queued results, the second the text for the log:
// StopEditing(true) is logged with its argument but looked up as "StopEditing". The entry is added
// first, so refused calls are logged too. Callers run this before their own state checks, so a
// queued failure wins over "not being edited".
HRESULT Workspace::Begin(const std::string& call, const std::string& logged) {
  calls_.push_back(logged);
  auto failure = results_.Take(call);
  if (!failure) return S_OK;
  return com::ComError(failure->hr, call + " was refused", kGeodatabaseSource).Report();
}

// --- IDataWorkspace ----------------------------------------------------------

HRESULT Workspace::ConnectionProperties(IPropertySet** properties) {
  if (HRESULT hr = com::CheckOut(properties); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    com::ComPtr<com::PropertySet> set;
    com::ThrowIfFailed(com::MakeObject(&set));
    set->SetValue("DATABASE", com::Variant(database_->Path()));
    if (versioned_) set->SetValue("VERSION", com::Variant(versionName_));
    // An opener's own DATABASE entry is skipped in any letter case, so the path of the open
    // connection is the one reported.
    for (const auto& [name, value] : properties_)
      if (!win::EqualsNoCase(name, "DATABASE")) set->SetValue(com::Bstr(name), value);
    return set->QueryInterface(IPropertySet::kIid, reinterpret_cast<void**>(properties));
  });
}

HRESULT Workspace::DatasetNames(int32_t type, IEnumDatasetNames** names) {
  if (HRESULT hr = com::CheckOut(names); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    com::ComPtr<EnumDatasetNames> list;
    com::ThrowIfFailed(
        com::MakeObject(&list, com::ComPtr<IDataWorkspace>(this), ListDatasetNames(this, type)));
    return list->QueryInterface(IEnumDatasetNames::kIid, reinterpret_cast<void**>(names));
  });
}

// Builds on DatasetNames, so both calls select by type in the same way. The names are gathered to
// the end first, and the enumerator is made from names rather than from opened datasets.
HRESULT Workspace::Datasets(int32_t type, IEnumDataset** datasets) {
  if (HRESULT hr = com::CheckOut(datasets); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    com::ComPtr<IEnumDatasetNames> names;
    com::ThrowIfFailed(DatasetNames(type, names.ReleaseAndGetAddressOf()));
    std::vector<com::ComPtr<IDatasetNameInfo>> list;
    // Reused for each Next: the list has taken its own reference before ReleaseAndGetAddressOf
    // drops this one.
    com::ComPtr<IDatasetNameInfo> name;
    while (names->Next(name.ReleaseAndGetAddressOf()) == S_OK) list.push_back(name);
    com::ComPtr<EnumDataset> result;
    com::ThrowIfFailed(com::MakeObject(&result, std::move(list)));
    return result->QueryInterface(IEnumDataset::kIid, reinterpret_cast<void**>(datasets));
  });
}

HRESULT Workspace::Type(int32_t* type) {
  return com::Out(type, type_);
}

HRESULT Workspace::PathName(com::Bstr* path) {
  return com::Out(path, com::Bstr(database_->Path()));
}

// --- IWorkspaceEdit ----------------------------------------------------------

HRESULT Workspace::StartEditing(VARIANT_BOOL withUndoRedo) {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr =
            Begin("StartEditing", std::string("StartEditing(") + BoolText(withUndoRedo) + ")");
        FAILED(hr))
      return hr;
    // StartTransaction fills session_ too, so an open plain transaction also blocks an edit
    // session.
    if (session_)
      return com::ComError(kAlreadyEditing, "The workspace is already being edited",
                           kGeodatabaseSource)
          .Report();
    // Built in a local so that a throw here or from the Savepoint leaves the members as they were:
    // no session, editing_ still false, and the snapshot dropped.
    std::unique_ptr<VersionSession> version;
    if (keepsVersions_) version = std::make_unique<VersionSession>(*database_, versionName_);
    session_ = std::make_unique<Savepoint>(*database_, "edit_session");
    version_ = std::move(version);
    // Set last, once nothing more can throw. It is what tells an edit session from a plain
    // transaction, since both keep their Savepoint in session_.
    editing_ = true;
    return S_OK;
  });
}

HRESULT Workspace::StopEditing(VARIANT_BOOL saveEdits) {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("StopEditing", std::string("StopEditing(") + BoolText(saveEdits) + ")");
        FAILED(hr))
      return hr;
    // Tests editing_ rather than session_, so a transaction from StartTransaction cannot be ended
    // here.
    if (!editing_)
      return com::ComError(kNotEditing, "The workspace is not being edited", kGeodatabaseSource)
          .Report();
    // A refused save keeps the session open for the reconcile or a later try.
    if (saveEdits && version_) {
      VersionSession::SaveCheck check;
      try {
        check = version_->Save(*database_);
      } catch (const com::ComError& e) {
        // A row another transaction holds: the save took itself back, and may be tried again.
        if (e.Number() == kVersionBusy) throw;
        EndAfterFailedSave();
        throw;
      } catch (...) {
        EndAfterFailedSave();
        throw;
      }
      switch (check) {
        case VersionSession::SaveCheck::Busy:
          return com::ComError(
                     kVersionBusy,
                     "Another session is saving to the version '" + versionName_ + "': try again",
                     kGeodatabaseSource)
              .Report();
        case VersionSession::SaveCheck::Moved:
          return com::ComError(kVersionRedefined,
                               "Another session saved to the version '" + versionName_ +
                                   "' since this one began: reconcile first",
                               kGeodatabaseSource)
              .Report();
        // The edits are now written in the session's transaction but not committed; the EndSession
        // below commits them.
        case VersionSession::SaveCheck::Ready:
          break;
      }
    }
    EndSession(saveEdits != VARIANT_FALSE);
    return S_OK;
  });
}

// A save that fails outright (the server lost) leaves nothing to reconcile: the server took the
// session's transaction back, so the session ends, and the first failure is the one reported.
void Workspace::EndAfterFailedSave() {
  // Runs inside the caller's catch block. A second failure is swallowed here, so the caller's bare
  // throw still rethrows the failure of the save.
  try {
    EndSession(false);
  } catch (...) {
  }
}

HRESULT Workspace::IsBeingEdited(VARIANT_BOOL* beingEdited) {
  return com::Out(beingEdited, editing_ ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT Workspace::StartEditOperation() {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("StartEditOperation", "StartEditOperation"); FAILED(hr)) return hr;
    // A plain transaction is not enough: operations exist only inside an edit session.
    if (!editing_)
      return com::ComError(kNotEditing, "The workspace is not being edited", kGeodatabaseSource)
          .Report();
    if (operation_)
      return com::ComError(kAlreadyEditing, "An edit operation is already open", kGeodatabaseSource)
          .Report();
    // With versions an operation has two halves, this savepoint on the workspace's connection and
    // the one VersionSession keeps for its own edits. Stop and abort must end both the same way,
    // or the two sets of edits would disagree.
    operation_ = std::make_unique<Savepoint>(*database_, "edit_operation");
    if (version_) version_->StartOperation();
    return S_OK;
  });
}

HRESULT Workspace::StopEditOperation() {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("StopEditOperation", "StopEditOperation"); FAILED(hr)) return hr;
    if (!operation_)
      return com::ComError(kNoEditOperation, "No edit operation is open", kGeodatabaseSource)
          .Report();
    // Emptied before the release, so no operation counts as open even if the release throws. The
    // kept edits still belong to the session: a later StopEditing(false) takes them back.
    std::unique_ptr<Savepoint> operation = std::move(operation_);
    operation->Release();
    if (version_) version_->StopOperation(true);
    return S_OK;
  });
}

HRESULT Workspace::AbortEditOperation() {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("AbortEditOperation", "AbortEditOperation"); FAILED(hr)) return hr;
    if (!operation_)
      return com::ComError(kNoEditOperation, "No edit operation is open", kGeodatabaseSource)
          .Report();
    std::unique_ptr<Savepoint> operation = std::move(operation_);
    operation->RollBack();
    if (version_) version_->StopOperation(false);
    return S_OK;
  });
}

HRESULT Workspace::IsInEditOperation(VARIANT_BOOL* inOperation) {
  return com::Out(inOperation, operation_ ? VARIANT_TRUE : VARIANT_FALSE);
}

// --- Versions ----------------------------------------------------------------

HRESULT Workspace::VersionName(com::Bstr* name) {
  return com::Out(name, com::Bstr(versionName_));
}

// With a VersionSession the reconcile is real; without one the outcome comes from the queue of
// QueueReconcileResult. It logs directly instead of through Begin, so a failure queued with
// QueueResult does not apply here. The edit session stays open either way, and saving still takes
// a StopEditing.
HRESULT Workspace::Reconcile(const com::Bstr& versionName, VARIANT_BOOL* conflicts) {
  if (HRESULT hr = com::CheckOut(conflicts); FAILED(hr)) return hr;
  calls_.push_back("Reconcile(" + versionName.str() + ")");
  *conflicts = VARIANT_FALSE;
  if (!editing_)
    return com::ComError(kNotEditing, "Reconciling needs an edit session", kGeodatabaseSource)
        .Report();
  if (version_) {
    return com::ComCall([&]() -> HRESULT {
      // Only the version being edited can be reconciled against, in any letter case: "sde.default"
      // matches "SDE.DEFAULT".
      if (!win::EqualsNoCase(versionName.str(), versionName_))
        return com::ComError(kObjectNotFound, "There is no version '" + versionName.str() + "'",
                             kGeodatabaseSource)
            .Report();
      *conflicts = version_->Reconcile() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }
  if (reconcileResults_.empty()) return S_OK;
  // Copied, not referenced, because pop_front destroys the entry. Each call uses up one entry,
  // failures too: with (E_FAIL, false) and (S_OK, true) queued, the first call fails, the second
  // reports conflicts, and a third finds the queue empty and reports none.
  auto [result, found] = reconcileResults_.front();
  reconcileResults_.pop_front();
  if (FAILED(result))
    return com::ComError(result, "The reconcile failed", kGeodatabaseSource).Report();
  *conflicts = found ? VARIANT_TRUE : VARIANT_FALSE;
  return result;
}

HRESULT Workspace::DefaultVersionName(com::Bstr* name) {
  return com::Out(name, com::Bstr(kDefaultVersionName));
}

// --- ITransactions -----------------------------------------------------------

HRESULT Workspace::StartTransaction() {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("StartTransaction", "StartTransaction"); FAILED(hr)) return hr;
    if (session_)
      return com::ComError(kAlreadyEditing, "A transaction or edit session is already open",
                           kGeodatabaseSource)
          .Report();
    session_ = std::make_unique<Savepoint>(*database_, "edit_session");
    return S_OK;
  });
}

HRESULT Workspace::CommitTransaction() {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("CommitTransaction", "CommitTransaction"); FAILED(hr)) return hr;
    // An edit session is refused here because committing it this way would skip the version check
    // and the writing of its edits in StopEditing.
    if (!session_ || editing_)
      return com::ComError(E_UNEXPECTED, "No transaction is open", kGeodatabaseSource).Report();
    EndSession(true);
    return S_OK;
  });
}

HRESULT Workspace::AbortTransaction() {
  return com::ComCall([&]() -> HRESULT {
    if (HRESULT hr = Begin("AbortTransaction", "AbortTransaction"); FAILED(hr)) return hr;
    if (!session_ || editing_)
      return com::ComError(E_UNEXPECTED, "No transaction is open", kGeodatabaseSource).Report();
    EndSession(false);
    return S_OK;
  });
}

// True only for a transaction from StartTransaction; during an edit session this is false and
// IsBeingEdited is true.
HRESULT Workspace::InTransaction(VARIANT_BOOL* inTransaction) {
  return com::Out(inTransaction, session_ && !editing_ ? VARIANT_TRUE : VARIANT_FALSE);
}

// --- Names -------------------------------------------------------------------

HRESULT Workspace::InvalidCharacters(com::Bstr* characters) {
  return com::Out(characters, com::Bstr(kInvalidNameCharacters));
}

HRESULT Workspace::InvalidStartingCharacters(com::Bstr* characters) {
  return com::Out(characters, com::Bstr(kInvalidStartingCharacters));
}

HRESULT Workspace::InvalidNameCharacters(com::Bstr* characters) {
  return InvalidCharacters(characters);
}

HRESULT Workspace::Path(com::Bstr* path) {
  return PathName(path);
}

// The caller shares ownership, so the connection can outlive the workspace.
HRESULT Workspace::Connection(std::shared_ptr<Database>* database) {
  return com::Out(database, database_);
}

// --- IWorkspaceTesting -------------------------------------------------------

HRESULT Workspace::SetType(int32_t type) {
  type_ = type;
  return S_OK;
}

HRESULT Workspace::SetOffersEditExtension(bool offers) {
  offersEditExtension_ = offers;
  return S_OK;
}

// Leaves keepsVersions_ alone: a file made versioned offers the version interfaces, but its edit
// sessions get no VersionSession and its reconciles use queued results. An empty name keeps the
// current one.
HRESULT Workspace::SetVersioned(bool versioned, const std::string& versionName) {
  versioned_ = versioned;
  if (!versionName.empty()) versionName_ = versionName;
  return S_OK;
}

// The call must be the bare method name that Begin looks up, such as "StopEditing", without the
// arguments shown in the log.
HRESULT Workspace::QueueResult(const std::string& call, HRESULT result) {
  results_.Arm(call, result);
  return S_OK;
}

// Used in the order queued, and only by a Reconcile in an edit session without a VersionSession.
HRESULT Workspace::QueueReconcileResult(HRESULT result, bool conflicts) {
  reconcileResults_.emplace_back(result, conflicts);
  return S_OK;
}

HRESULT Workspace::CallLog(std::vector<std::string>* calls) {
  return com::Out(calls, calls_);
}

}  // namespace gdb
