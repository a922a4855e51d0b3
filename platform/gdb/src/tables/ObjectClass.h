// ObjectClass: a table or a feature class of a workspace. Feature classes
// also answer the feature class, geo dataset and class identity interfaces.
#pragma once

#include <memory>
#include <vector>

#include "com/Object.h"
#include "database/TableSchema.h"
#include "gdb/DatasetContents.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/WhereClause.h"

namespace gdb {

class Database;
class Statement;
class Row;
class VersionSession;

class ObjectClass : public com::ComObject<ITable, IDataset, IObjectClassInfo, IObjectClassIdentity,
                                          IClassSchemaEdit, IVersionedObject, IDatasetItem>,
                    public IFeatureClass,
                    public IGeoDataset,
                    public IFeatureClassInfo,
                    public IFeatureClassType {
 public:
  ObjectClass(com::ComPtr<IDataWorkspace> workspace, TableSchema schema);

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  // ITable
  HRESULT Fields(IFields** fields) override;
  HRESULT FindField(const com::Bstr& name, int32_t* index) override;
  HRESULT AddField(IField* field) override;
  HRESULT CreateRowBuffer(IRowBuffer** buffer) override;
  HRESULT CreateRow(IRow** row) override;
  HRESULT GetRow(int32_t oid, IRow** row) override;
  HRESULT Insert(VARIANT_BOOL useBuffering, ICursor** cursor) override;
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  HRESULT RowCount(IQueryFilter* filter, int32_t* count) override;

  // IFeatureClass
  HRESULT ShapeType(int32_t* type) override;
  HRESULT ShapeFieldName(com::Bstr* name) override;
  HRESULT CreateFeatureBuffer(IFeatureBuffer** buffer) override;
  HRESULT CreateFeature(IFeature** feature) override;
  HRESULT GetFeature(int32_t oid, IFeature** feature) override;
  HRESULT Insert(VARIANT_BOOL useBuffering, IFeatureCursor** cursor) override;
  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;
  HRESULT FeatureCount(IQueryFilter* filter, int32_t* count) override;
  HRESULT FeatureDataset(IFeatureDataset** dataset) override;
  HRESULT ObjectClassID(int32_t* id) override;
  HRESULT FeatureType(int32_t* type) override;

  // IDataset, IGeoDataset, IObjectClassInfo
  HRESULT Name(com::Bstr* name) override;
  HRESULT Type(int32_t* type) override;
  HRESULT Workspace(IDataWorkspace** workspace) override;
  HRESULT FullName(com::Bstr* fullName) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT Extent(IEnvelope** extent) override;
  HRESULT AliasName(com::Bstr* alias) override;
  HRESULT OIDFieldName(com::Bstr* name) override;

  // IClassSchemaEdit, IVersionedObject
  HRESULT RegisterAsObjectClass(const com::Bstr& oidFieldName, const com::Bstr& keyword) override;
  HRESULT AlterDomain(const com::Bstr& fieldName, IDomain* domain) override;
  HRESULT AlterDefaultValue(const com::Bstr& fieldName, const com::Variant& value) override;
  HRESULT AlterAliasName(const com::Bstr& alias) override;
  HRESULT AlterFieldAliasName(const com::Bstr& fieldName, const com::Bstr& alias) override;
  HRESULT IsRegisteredAsVersioned(VARIANT_BOOL* versioned) override;
  HRESULT RegisterAsVersioned(VARIANT_BOOL versioned) override;

  // For rows and cursors.
  const TableSchema& Schema() const { return schema_; }
  Database& Db() const { return *db_; }
  ISpatialReference* Reference() const { return reference_.Get(); }
  // Throws kTypeMismatch when the value does not suit field `index`.
  void CheckValue(int index, const com::Variant& value);
  com::ComPtr<Row> NewRow();
  // Reads the row the statement stands on (columns in field order).
  com::ComPtr<Row> ReadRow(const Statement& statement);
  // Writes a row; oid <= 0 lets the table choose. Returns the object id.
  int32_t WriteRow(int32_t oid, const std::vector<com::Variant>& values, IGeometry* shape,
                   bool update);
  void DeleteRow(int32_t oid);
  // The id a buffered insert gives its row: the one after `previous` it drew, or a first.
  int32_t NextObjectId(int32_t previous);
  // The class's fields for a SELECT, its shape as GeoPackage binary.
  std::string ColumnsRead() const;
  Statement Select(IQueryFilter* filter, const std::string& what);

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  com::ComPtr<IField> MakeField(const FieldInfo& info);
  // The edit session's view where it edits this class as versioned; else null.
  VersionSession* VersionEdits() const;
  template <class Cursor, class Out>
  HRESULT OpenSearch(IQueryFilter* filter, Out** cursor);
  template <class Cursor, class Out>
  HRESULT OpenInsert(VARIANT_BOOL useBuffering, Out** cursor);

  com::ComPtr<IDataWorkspace> workspace_;
  std::shared_ptr<Database> db_;
  TableSchema schema_;
  com::ComPtr<ISpatialReference> reference_;
};

// Opens a table or feature class of a workspace by name; throws kObjectNotFound.
com::ComPtr<ObjectClass> OpenObjectClass(IDataWorkspace* workspace, const std::string& name);

// IDatasetItemList's Class and ClassByID over a container's classes, named in order; `holder`
// names the container in the error of an unknown id.
HRESULT ClassOfList(IDataWorkspace* workspace, const std::vector<std::string>& names, int32_t index,
                    IUnknown** featureClass);
HRESULT ClassOfListByID(IDataWorkspace* workspace, const std::vector<std::string>& names,
                        int32_t id, const std::string& holder, IUnknown** featureClass);

}  // namespace gdb
