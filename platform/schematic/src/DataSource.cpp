/*
 * Implements a data source that connects on demand. Members that need the data call Data, which
 * runs OpenNow when nothing is open; OpenNow chooses by kind what to connect with and fills data_,
 * and for workspace kinds and Access files connection_ as well. Putting another connection or
 * connection string drops data_, so the next use opens afresh. MakeStoredDataSource makes a source
 * again from its stored class identifier, or by name alone when that fails.
 */
#include "DataSource.h"

#include "QueryCursor.h"
#include "ValueLists.h"
#include "VxProject.h"
#include "com/ClassRegistry.h"
#include "com/Guid.h"
#include "gdb/DataAccessInterfaces.h"
#include "gdb/DataAccessObjects.h"
#include "gdb/DataSource.h"
#include "gdb/Workspaces.h"
#include "schematic/Errors.h"

namespace schematic {

namespace {
constexpr const char* kSource = "Schematic";

// Workspace leaves the switch for the final return. OpenNow calls this for the other three ways of
// access only and names Geodatabase itself for workspaces.
gdb::DataSourceKind DataKindOf(DataSourceKindInfo::Access access) {
  switch (access) {
    case DataSourceKindInfo::Access::AccessFile:
      return gdb::DataSourceKind::AccessFile;
    case DataSourceKindInfo::Access::OdbcName:
      return gdb::DataSourceKind::OdbcName;
    case DataSourceKindInfo::Access::DataLink:
      return gdb::DataSourceKind::DataLink;
    case DataSourceKindInfo::Access::Workspace:
      break;
  }
  return gdb::DataSourceKind::Geodatabase;
}
}  // namespace

// What the object answers to depends on its kind, not on its base classes: an ODBC source derives
// from IVxDataSourceTables like the others but refuses it, so a client can learn by asking whether
// tables are listed. A source without a kind refuses IPersist too, having no class to report.
HRESULT DataSource::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  if (kind_ && kind_->listsTables && iid == IVxDataSourceTables::kIid)
    *ppv = static_cast<IVxDataSourceTables*>(this);
  else if (kind_ && iid == IPersist::kIid)
    *ppv = static_cast<IPersist*>(this);
  if (!*ppv) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT DataSource::KindName(com::Bstr* kindName) {
  return Member("IVxDataSource.KindName", [&] { PutText(kindName, kind_ ? kind_->kindName : ""); });
}
HRESULT DataSource::Name(com::Bstr* name) {
  return Member("IVxDataSource.Name", [&] { PutText(name, name_); });
}
HRESULT DataSource::SetName(const com::Bstr& name) {
  return Member("IVxDataSource.SetName", [&] {
    if (name.IsEmpty()) Refuse(kVxNameRefused, "A data source needs a name.");
    // The name is compared with others only while a project is attached. Before that, any name
    // that is not empty is taken.
    if (project_ && project_->DataSourceNameTaken(name.str(), this))
      Refuse(kVxNameRefused, "A data source named '" + name.str() + "' exists already.");
    name_ = name.str();
  });
}
HRESULT DataSource::AutoOpen(VARIANT_BOOL* autoOpen) {
  return Member("IVxDataSource.AutoOpen", [&] { PutBool(autoOpen, autoOpen_); });
}
HRESULT DataSource::SetAutoOpen(VARIANT_BOOL autoOpen) {
  return Member("IVxDataSource.SetAutoOpen", [&] { autoOpen_ = autoOpen != VARIANT_FALSE; });
}

HRESULT DataSource::ParameterSupport(LONG* support) {
  return Member("IVxDataSource.ParameterSupport", [&] {
    com::RequireOut(support);
    *support = kind_ ? kVxParameterSupportYes : kVxParameterSupportUnknown;
  });
}

HRESULT DataSource::Connection(IUnknown** connection) {
  return Member("IVxDataSource.Connection", [&] {
    // A workspace kind gets its connection from OpenNow, so it is opened first and a failure to
    // open is reported here. The other kinds hand out what they hold at the moment, which for an
    // Access file is nothing until it has been opened or a connection put.
    if (IsWorkspaceKind()) Data();
    return PutObject(connection, connection_);
  });
}

HRESULT DataSource::SetConnection(IUnknown* connection) {
  return Member("IVxDataSource.SetConnection", [&] {
    // Only the check needs this pointer. What is kept is the object as it was put, and a refused
    // object leaves the earlier connection in place.
    com::ComPtr<IDataWorkspace> workspace;
    if (connection && IsWorkspaceKind() && FAILED(com::QueryTo(connection, &workspace)))
      Refuse(E_INVALIDARG,
             "The connection of the data source '" + name_ + "' must be a geodatabase workspace.");
    connection_ = connection;
    // Putting null withdraws the connection, and the next opening goes by text again.
    connectionPut_ = connection != nullptr;
    data_.reset();
  });
}

HRESULT DataSource::ConnectionString(com::Bstr* text) {
  return Member("IVxDataSource.ConnectionString", [&] { PutText(text, connectionString_); });
}
HRESULT DataSource::SetConnectionString(const com::Bstr& text) {
  return Member("IVxDataSource.SetConnectionString", [&] {
    connectionString_ = text.str();
    data_.reset();
    // A connection that OpenNow made belongs to the old string and goes with it. One that was put
    // stays, and for a workspace kind it still takes precedence over the new string.
    if (!connectionPut_) connection_ = nullptr;
  });
}

HRESULT DataSource::Open() {
  return Member("IVxDataSource.Open", [&] { OpenNow(); });
}

HRESULT DataSource::PrepareQuery(const com::Bstr& sql, IVxQueryCursor** cursor) {
  return Member("IVxDataSource.PrepareQuery", [&] {
    com::RequireOut(cursor);
    *cursor = nullptr;
    // Called for its effect: it makes sure data_ is set before the next line passes it to the
    // cursor.
    Data();
    return PutObject(cursor, QueryCursor::Prepare(data_, sql.str()));
  });
}

HRESULT DataSource::GetTableNames(VARIANT_BOOL includeSystem, IVxFieldNameList** names) {
  return Member("IVxDataSourceTables.GetTableNames", [&] {
    com::RequireOut(names);
    *names = FieldNameListOf(Data().TableNames(includeSystem != VARIANT_FALSE)).Detach();
  });
}

HRESULT DataSource::GetTable(const com::Bstr& name, IVxQueryCursor** cursor) {
  return Member("IVxDataSourceTables.GetTable", [&] {
    com::RequireOut(cursor);
    *cursor = nullptr;
    const gdb::DataSource& data = Data();
    const std::string selectAll = gdb::DataSource::SelectAllSql(name.str());
    return PutObject(cursor, QueryCursor::Prepare(data_, selectAll, selectAll,
                                                  data.StoredQueryText(name.str())));
  });
}

HRESULT DataSource::GetClassID(CLSID* clsid) {
  return Member("IPersist.GetClassID", [&] {
    com::RequireOut(clsid);
    *clsid = kind_ ? kind_->clsid : CLSID{};
  });
}

// The reference is good only as long as data_ holds the same object; Open, SetConnection and
// SetConnectionString let it go.
gdb::DataSource& DataSource::Data() {
  if (!data_) OpenNow();
  return *data_;
}

// Looks for the text in three places, in this order: the ADO connection held now, the text
// restored from the dataset, and last the plain connection string. A connection that is not an ADO
// one is passed over.
std::string DataSource::LinkText() const {
  com::ComPtr<IAdoConnection> ado;
  if (connection_ && SUCCEEDED(com::QueryTo(connection_.Get(), &ado))) {
    com::Bstr text;
    com::ThrowIfFailed(ado->ConnectionString(&text));
    return text.str();
  }
  return linkText_.empty() ? connectionString_ : linkText_;
}

std::string DataSource::StoredConnectionText() const {
  if (!kind_ || kind_->access != DataSourceKindInfo::Access::DataLink) return {};
  std::string text = LinkText();
  // An empty result means that there is no separate text to keep, since the link text is the
  // connection string itself.
  return text == connectionString_ ? std::string() : gdb::ConnectionTextWithoutPassword(text);
}

void DataSource::OpenNow() {
  if (!kind_)
    throw com::ComError(E_FAIL,
                        "The data source '" + name_ +
                            "' is known by its name only: it has no kind to connect with.",
                        kSource);
  // The old data goes before anything can fail, so an opening that fails leaves the source closed
  // rather than still reading through the earlier connection.
  data_.reset();
  const bool link = kind_->access == DataSourceKindInfo::Access::DataLink;
  const std::string text = link ? LinkText() : connectionString_;
  // A workspace that was put needs no text, as its path is asked from it below. For a data link,
  // LinkText has already taken a put ADO connection into account. The Access and ODBC kinds need
  // their string even when a connection was put.
  if (text.empty() && !(connectionPut_ && IsWorkspaceKind()))
    throw com::ComError(E_FAIL, "The data source '" + name_ + "' has no connection string.",
                        kSource);
  if (!IsWorkspaceKind()) {
    data_ = gdb::DataSource::Open(DataKindOf(kind_->access), text);
    // The Access kind's connection is the DAO database of its file.
    if (kind_->access == DataSourceKindInfo::Access::AccessFile && !connectionPut_)
      connection_ = gdb::DaoEngine().OpenDatabase(text);
    return;
  }
  com::ComPtr<IDataWorkspace> workspace;
  if (connectionPut_)
    com::ThrowIfFailed(com::QueryTo(connection_.Get(), &workspace));
  else
    workspace = gdb::OpenWorkspace(connectionString_);
  // The data is opened by the path the workspace reports, not by the connection string, which may
  // name a connection file or be empty when a workspace was put.
  com::Bstr path;
  com::ThrowIfFailed(workspace->PathName(&path));
  data_ = gdb::DataSource::Open(gdb::DataSourceKind::Geodatabase, path.str());
  // Set last, so a failure above leaves connection_ as it was. connectionPut_ is not touched: for
  // a workspace opened here it stays false, which lets SetConnectionString drop it later.
  connection_ = workspace;
}

com::ComPtr<IVxDataSource> MakeStoredDataSource(VxProject& project, const std::string& name,
                                                const std::string& kindClsid) {
  com::ComPtr<IVxDataSource> made;
  auto clsid = com::ParseGuid(kindClsid);
  // A DataSource made here has no project yet, so SetName does not compare its name with those in
  // the project.
  if (clsid && SUCCEEDED(com::CreateObject(*clsid, &made)) && SUCCEEDED(made->SetName(name))) {
    // The class may be implemented by something other than DataSource, which is then returned
    // without being attached.
    if (auto* own = dynamic_cast<DataSource*>(made.Get())) own->Attach(&project);
    return made;
  }
  // Reached when the identifier cannot be parsed, the class cannot be made or the name is refused.
  com::ComPtr<DataSource> byName;
  com::ThrowIfFailed(com::MakeObject(&byName, &project, name));
  return com::ComPtr<IVxDataSource>(byName.Get());
}

}  // namespace schematic
