// Workspace: one geodatabase file or server schema with its connection, edit session and versions.
//
// Edits are real transactions: an edit session is a transaction, an edit
// operation a savepoint inside it, so aborting an operation takes back every
// row written through the connection since it started, whichever component
// wrote it. A geodatabase on a server has versions (gdb_versions): its edit
// sessions see the tables registered as versioned as they were when the session
// began, with their own edits, and save, reconcile and find conflicts against
// the other sessions' saves (VersionSession). A file has none; there a test may still make the
// workspace versioned, and the outcomes an outside party would decide (a stop
// that needs a reconcile, a busy version, conflicts) come from results it queues.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/FailureInjection.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"

namespace gdb {

class Database;
class Savepoint;
class VersionSession;

// Characters a dataset or field name may not hold.
inline constexpr const char* kInvalidNameCharacters = " `~@#$%^&*()-+=|\\,<>?/{}.!'[]:;\"";

class Workspace
    : public com::ComObject<IDataWorkspace, IWorkspaceEdit, ITransactions, ISQLSyntax,
                            IWorkspacePath, IWorkspaceConnection, IWorkspaceTesting,
                            IFeatureWorkspace, IWorkspaceDomains, IWorkspaceExtensionManager>,
      public IWorkspaceEdit2,
      public IVersion,
      public IVersionEdit,
      public IVersionedWorkspace {
 public:
  // Its kind and whether it keeps versions are its engine's (Engines.h).
  explicit Workspace(std::shared_ptr<Database> database);
  ~Workspace() override;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  // IDataWorkspace
  HRESULT ConnectionProperties(IPropertySet** properties) override;
  HRESULT Type(int32_t* type) override;
  HRESULT PathName(com::Bstr* path) override;
  HRESULT DatasetNames(int32_t type, IEnumDatasetNames** names) override;
  HRESULT Datasets(int32_t type, IEnumDataset** datasets) override;

  // IWorkspaceEdit
  HRESULT StartEditing(VARIANT_BOOL withUndoRedo) override;
  HRESULT StopEditing(VARIANT_BOOL saveEdits) override;
  HRESULT IsBeingEdited(VARIANT_BOOL* beingEdited) override;
  HRESULT StartEditOperation() override;
  HRESULT StopEditOperation() override;
  HRESULT AbortEditOperation() override;
  // IWorkspaceEdit2
  HRESULT IsInEditOperation(VARIANT_BOOL* inOperation) override;

  // IVersion, IVersionEdit, IVersionedWorkspace
  HRESULT VersionName(com::Bstr* name) override;
  HRESULT Reconcile(const com::Bstr& versionName, VARIANT_BOOL* conflicts) override;
  HRESULT DefaultVersionName(com::Bstr* name) override;

  // ITransactions
  HRESULT StartTransaction() override;
  HRESULT CommitTransaction() override;
  HRESULT AbortTransaction() override;
  HRESULT InTransaction(VARIANT_BOOL* inTransaction) override;

  // ISQLSyntax, IWorkspacePath
  HRESULT InvalidCharacters(com::Bstr* characters) override;
  HRESULT InvalidStartingCharacters(com::Bstr* characters) override;
  HRESULT InvalidNameCharacters(com::Bstr* characters) override;
  HRESULT Path(com::Bstr* path) override;

  // IWorkspaceConnection
  HRESULT Connection(std::shared_ptr<Database>* database) override;

  // IFeatureWorkspace, IWorkspaceDomains (WorkspaceFeatures.cpp)
  HRESULT OpenTable(const com::Bstr& name, ITable** table) override;
  HRESULT CreateTable(const com::Bstr& name, IFields* fields, IUnknown* classId,
                      IUnknown* extensionClassId, const com::Bstr& keyword,
                      ITable** table) override;
  HRESULT OpenFeatureClass(const com::Bstr& name, IFeatureClass** featureClass) override;
  HRESULT CreateFeatureClass(const com::Bstr& name, IFields* fields, IUnknown* classId,
                             IUnknown* extensionClassId, int32_t featureType,
                             const com::Bstr& shapeFieldName, const com::Bstr& keyword,
                             IFeatureClass** featureClass) override;
  HRESULT OpenFeatureDataset(const com::Bstr& name, IFeatureDataset** dataset) override;
  HRESULT CreateFeatureDataset(const com::Bstr& name, ISpatialReference* reference,
                               IFeatureDataset** dataset) override;
  HRESULT AddDomain(IDomain* domain) override;
  HRESULT DomainByName(const com::Bstr& name, IDomain** domain) override;
  HRESULT DomainNames(std::vector<std::string>* names) override;

  // IWorkspaceExtensionManager
  HRESULT FindExtension(REFCLSID extensionClass, IUnknown** extension) override;

  // IWorkspaceTesting
  HRESULT SetType(int32_t type) override;
  HRESULT SetOffersEditExtension(bool offers) override;
  HRESULT SetVersioned(bool versioned, const std::string& versionName) override;
  HRESULT QueueResult(const std::string& call, HRESULT result) override;
  HRESULT QueueReconcileResult(HRESULT result, bool conflicts) override;
  HRESULT CallLog(std::vector<std::string>* calls) override;

  const std::shared_ptr<Database>& Db() const { return database_; }
  // The open edit session's view of the versioned tables, where versions are kept; else null.
  VersionSession* VersionEdits() const { return editing_ ? version_.get() : nullptr; }
  // Connection properties beside "DATABASE", as the last opener gave them.
  void SetConnectionProperties(std::vector<std::pair<std::string, com::Variant>> properties) {
    properties_ = std::move(properties);
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // Records the call; a scripted failure comes back as a reported error.
  HRESULT Begin(const std::string& call, const std::string& logged);
  // Ends the session and its operation, keeping or taking back their changes. The session is
  // over even when keeping fails: the failed release took everything back.
  void EndSession(bool keep);
  void EndAfterFailedSave();

  std::shared_ptr<Database> database_;
  int32_t type_;
  bool offersEditExtension_ = true;
  bool versioned_ = false;
  // The geodatabase keeps versions: edit sessions are checked against the others' saves.
  bool keepsVersions_ = false;
  std::string versionName_;
  // The open edit session or transaction, and the edit operation inside it. Declared after
  // the connection, which they use until they go.
  std::unique_ptr<Savepoint> session_;
  std::unique_ptr<Savepoint> operation_;
  std::unique_ptr<VersionSession> version_;  // of an edit session where versions are kept
  bool editing_ = false;                     // the session is an edit session, not a transaction
  com::FailureSet results_;                  // the scripted results, by call
  std::deque<std::pair<HRESULT, bool>> reconcileResults_;
  std::vector<std::string> calls_;
  std::vector<std::pair<std::string, com::Variant>> properties_;
};

}  // namespace gdb
