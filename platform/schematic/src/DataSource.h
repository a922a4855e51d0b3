// DataSource: a data source of the project. One class serves every kind: a
// kind's class (VxDataSourceKind1 to 8) is this class bound to its entry of
// the kind table, and a data source made by the project by name alone has no
// kind (its data cannot be reached until it is replaced by one of a kind).
//
// The data is opened by Open, or by the first member that needs it, and kept
// until the connection changes.
#pragma once

#include <memory>
#include <string>

#include "DataSourceKinds.h"
#include "Member.h"
#include "com/Object.h"
#include "com/Persist.h"
#include "schematic/DataAccessInterfaces.h"
#include "schematic/ProjectInterfaces.h"

namespace gdb {
class DataSource;
}

namespace schematic {

class VxProject;

class DataSource : public com::ComObject<IVxDataSource>,
                   public IVxDataSourceTables,
                   public IPersist {
 public:
  // Known by name only, made by the project.
  DataSource(VxProject* project, std::string name) : project_(project), name_(std::move(name)) {}
  // Of a kind, made by class identifier, named and added by the caller.
  explicit DataSource(const DataSourceKindInfo& kind) : kind_(&kind) {}

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  // IVxDataSource
  HRESULT KindName(com::Bstr* kindName) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT AutoOpen(VARIANT_BOOL* autoOpen) override;
  HRESULT SetAutoOpen(VARIANT_BOOL autoOpen) override;
  HRESULT ParameterSupport(LONG* support) override;
  HRESULT Connection(IUnknown** connection) override;
  HRESULT SetConnection(IUnknown* connection) override;
  HRESULT ConnectionString(com::Bstr* text) override;
  HRESULT SetConnectionString(const com::Bstr& text) override;
  HRESULT Open() override;
  HRESULT PrepareQuery(const com::Bstr& sql, IVxQueryCursor** cursor) override;

  // IVxDataSourceTables (kinds that list their tables)
  HRESULT GetTableNames(VARIANT_BOOL includeSystem, IVxFieldNameList** names) override;
  HRESULT GetTable(const com::Bstr& name, IVxQueryCursor** cursor) override;

  // IPersist (kinds): the kind's class, so a stored data source is made again of its kind.
  HRESULT GetClassID(CLSID* clsid) override;

  void Attach(VxProject* project) { project_ = project; }
  void Detach() { project_ = nullptr; }
  // The text an OLE DB kind connects with, for storing (its password left out).
  std::string StoredConnectionText() const;
  void RestoreConnectionText(std::string text) { linkText_ = std::move(text); }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // The open data, opening it when it is not.
  gdb::DataSource& Data();
  void OpenNow();
  std::string LinkText() const;
  bool IsWorkspaceKind() const {
    return kind_ && kind_->access == DataSourceKindInfo::Access::Workspace;
  }

  const DataSourceKindInfo* kind_ = nullptr;
  VxProject* project_ = nullptr;
  std::string name_;
  bool autoOpen_ = false;
  std::string connectionString_;
  // The object put (connectionPut_), or the workspace a geodatabase kind opened.
  com::ComPtr<IUnknown> connection_;
  bool connectionPut_ = false;
  // The OLE DB connection text kept with the dataset, used when no connection was put.
  std::string linkText_;
  std::shared_ptr<gdb::DataSource> data_;
};

// A data source read back from a dataset: of the kind whose class identifier
// was stored, or, when that class cannot be made any more, by its name only,
// so that nothing referring to it is lost. Attached to `project`, not added.
com::ComPtr<IVxDataSource> MakeStoredDataSource(VxProject& project, const std::string& name,
                                                const std::string& kindClsid);

// The class of data source kind N (1 to 8).
template <int N>
class VxDataSourceKind : public DataSource {
 public:
  static constexpr const DataSourceKindInfo& kInfo = kDataSourceKinds[N - 1];
  static constexpr GUID kClsid = kInfo.clsid;
  static constexpr const char* kProgId = kInfo.progId;
  VxDataSourceKind() : DataSource(kInfo) {}
};

}  // namespace schematic
