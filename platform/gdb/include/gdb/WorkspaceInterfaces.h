// Interfaces of a geodatabase workspace: its identity and connection
// properties, edit sessions and operations, transactions and versions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IPropertySet;
struct IEnumDatasetNames;
struct IEnumDataset;

namespace gdb {
class Database;

// Workspace types as IDataWorkspace::Type reports them.
enum WorkspaceType : int32_t {
  kFileSystemWorkspace = 0,
  kLocalDatabaseWorkspace = 1,
  kRemoteDatabaseWorkspace = 2,
};

// Dataset kinds, as dataset enumerations take them.
enum DatasetType : int32_t {
  kDatasetAny = 1,
  kDatasetFeatureDataset = 4,
  kDatasetFeatureClass = 5,
  kDatasetTable = 10,
};
}  // namespace gdb

// The workspace. Its first operation gives the connection properties.
struct IDataWorkspace : IUnknown {
  COM_INTERFACE_ID("{C383ADE9-D727-4007-B94F-1DC000B1D5E8}");
  // "DATABASE" holds the file's path; "SERVER", "INSTANCE", "USER", "VERSION" may be set.
  virtual HRESULT ConnectionProperties(IPropertySet** properties) = 0;
  virtual HRESULT Type(int32_t* type) = 0;
  virtual HRESULT PathName(com::Bstr* path) = 0;
  // Names of the datasets of a kind (gdb::DatasetType), in creation order.
  virtual HRESULT DatasetNames(int32_t type, IEnumDatasetNames** names) = 0;
  // The datasets of a kind, opened.
  virtual HRESULT Datasets(int32_t type, IEnumDataset** datasets) = 0;
};

struct IWorkspaceEdit : IUnknown {
  COM_INTERFACE_ID("{995D5C92-15C6-11D2-89ED-006097AFF44E}");
  virtual HRESULT StartEditing(VARIANT_BOOL withUndoRedo) = 0;
  virtual HRESULT StopEditing(VARIANT_BOOL saveEdits) = 0;
  virtual HRESULT IsBeingEdited(VARIANT_BOOL* beingEdited) = 0;
  virtual HRESULT StartEditOperation() = 0;
  virtual HRESULT StopEditOperation() = 0;
  // Takes back everything written since StartEditOperation.
  virtual HRESULT AbortEditOperation() = 0;
};

// Offered only where the workspace was not told to leave it out.
struct IWorkspaceEdit2 : IUnknown {
  COM_INTERFACE_ID("{199A1F9D-435A-4118-9B3F-4E0B8F984AA0}");
  virtual HRESULT IsInEditOperation(VARIANT_BOOL* inOperation) = 0;
};

// Versions: offered by versioned workspaces only.
struct IVersion : IUnknown {
  COM_INTERFACE_ID("{1A945841-B381-11D1-9CE6-0000F8780619}");
  virtual HRESULT VersionName(com::Bstr* name) = 0;
};

struct IVersionEdit : IUnknown {
  COM_INTERFACE_ID("{2393B65D-74D4-11D2-AAD9-00C04FA37585}");
  virtual HRESULT Reconcile(const com::Bstr& versionName, VARIANT_BOOL* conflicts) = 0;
};

struct IVersionedWorkspace : IUnknown {
  COM_INTERFACE_ID("{1B256191-B380-11D1-9CE6-0000F8780619}");
  virtual HRESULT DefaultVersionName(com::Bstr* name) = 0;
};

// Whether a dataset is registered as versioned.
struct IVersionedObject : IUnknown {
  COM_INTERFACE_ID("{4A1FB361-B863-11D1-9CE7-0000F8780619}");
  virtual HRESULT IsRegisteredAsVersioned(VARIANT_BOOL* versioned) = 0;
  virtual HRESULT RegisterAsVersioned(VARIANT_BOOL versioned) = 0;
};

struct ITransactions : IUnknown {
  COM_INTERFACE_ID("{F05D9BC1-D03C-11D1-887F-0000F877762D}");
  virtual HRESULT StartTransaction() = 0;
  virtual HRESULT CommitTransaction() = 0;
  virtual HRESULT AbortTransaction() = 0;
  virtual HRESULT InTransaction(VARIANT_BOOL* inTransaction) = 0;
};

// The characters names may not hold.
struct ISQLSyntax : IUnknown {
  COM_INTERFACE_ID("{18E2854E-EDC8-11D2-AAEF-00C04FA37849}");
  virtual HRESULT InvalidCharacters(com::Bstr* characters) = 0;
  virtual HRESULT InvalidStartingCharacters(com::Bstr* characters) = 0;
};

// The same for a workspace reached by path.
struct IWorkspacePath : IUnknown {
  COM_INTERFACE_ID("{EB471424-5735-4562-8FB0-AA3AF76F3EA8}");
  virtual HRESULT InvalidNameCharacters(com::Bstr* characters) = 0;
  virtual HRESULT Path(com::Bstr* path) = 0;
};

// The workspace's SQLite connection, for stand-ins that keep their own tables
// in the same file: what they write joins the open edit operation.
struct IWorkspaceConnection : IUnknown {
  COM_INTERFACE_ID("{8900222E-9135-46FE-A7DB-49AAB2B3D9D0}");
  virtual HRESULT Connection(std::shared_ptr<gdb::Database>* database) = 0;
};

// Extensions of a workspace: objects of other object models that keep their data in the
// workspace's file. Each call makes the extension anew (it keeps its state in the file), so the
// workspace holds no reference to it.
struct IWorkspaceExtensionManager : IUnknown {
  COM_INTERFACE_ID("{B2119283-0CD1-11D4-9FAC-00C04F6BDF0C}");
  // The extension of that class, given this workspace; the creation's failure when it cannot be
  // made, E_NOINTERFACE when the class is no workspace extension.
  virtual HRESULT FindExtension(REFCLSID extensionClass, IUnknown** extension) = 0;
};

// What a workspace extension answers, to be given its workspace.
struct IWorkspaceExtension : IUnknown {
  COM_INTERFACE_ID("{97ED7960-3802-456A-B1BA-A85F1B476581}");
  virtual HRESULT Init(IDataWorkspace* workspace) = 0;
};

// Opens and creates workspaces by path. One file has one workspace object in
// the process, so every opener shares its connection and edit session.
struct IWorkspaceFactory : IUnknown {
  COM_INTERFACE_ID("{C0A7BF52-BEC6-4275-9EDD-EBB78920F7D1}");
  virtual HRESULT OpenFromFile(const com::Bstr& path, int32_t hWnd, IDataWorkspace** workspace) = 0;
  // Properties: "DATABASE" names the file.
  virtual HRESULT Open(IPropertySet* properties, int32_t hWnd, IDataWorkspace** workspace) = 0;
  virtual HRESULT Create(const com::Bstr& path, IDataWorkspace** workspace) = 0;
  virtual HRESULT IsWorkspace(const com::Bstr& path, VARIANT_BOOL* isWorkspace) = 0;
};

// Scripting of the outcomes a test decides, and the record of edit calls.
struct IWorkspaceTesting : IUnknown {
  COM_INTERFACE_ID("{F306AFA3-87B6-4FD1-973D-33DB79216466}");
  virtual HRESULT SetType(int32_t type) = 0;
  // Leaves IWorkspaceEdit2 out (or offers it again).
  virtual HRESULT SetOffersEditExtension(bool offers) = 0;
  // A versioned workspace offers IVersion, IVersionEdit and IVersionedWorkspace.
  virtual HRESULT SetVersioned(bool versioned, const std::string& versionName) = 0;
  // The result of the next call of a kind ("StartEditing", "StopEditing",
  // "StartEditOperation", "StopEditOperation", "AbortEditOperation",
  // "StartTransaction", "CommitTransaction", "AbortTransaction"), queued in
  // order (the workspace's own com::FailureSet). A failure is returned and
  // changes nothing (a refused save keeps the session open for a reconcile);
  // S_OK lets the call run as usual.
  virtual HRESULT QueueResult(const std::string& call, HRESULT result) = 0;
  // Reconcile's next result and whether it finds conflicts.
  virtual HRESULT QueueReconcileResult(HRESULT result, bool conflicts) = 0;
  // "StartEditing", "StopEditing(save)", "Reconcile(name)", ... in call order.
  virtual HRESULT CallLog(std::vector<std::string>* calls) = 0;
};
