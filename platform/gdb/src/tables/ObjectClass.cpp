// ObjectClass: rows travel as bound values; shapes as GeoPackage binary.
#include "tables/ObjectClass.h"

#include <optional>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/OutParam.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/SchemaDialect.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/GeoPackageBinary.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceText.h"
#include "tables/Field.h"
#include "tables/InsertCursor.h"
#include "tables/Row.h"
#include "tables/SearchCursor.h"
#include "workspace/Domains.h"
#include "workspace/PointIds.h"
#include "workspace/VersionSession.h"
#include "workspace/Workspace.h"

namespace gdb {

namespace {

// The value as the column keeps it.
com::Variant StoredValue(const FieldInfo& field, const com::Variant& value) {
  // Empty and Null both become a stored Null; whether the field allows that is tested by WriteRow
  // before it calls this.
  if (value.IsEmpty() || value.IsNull()) return com::Variant::Null();
  VARTYPE to = VT_BSTR;
  switch (field.type) {
    case kFieldSmallInteger:
      to = VT_I2;
      break;
    case kFieldInteger:
      to = VT_I4;
      break;
    case kFieldSingle:
      to = VT_R4;
      break;
    case kFieldDouble:
      to = VT_R8;
      break;
    case kFieldDate:
      // Dates are kept as text, and ReadRow turns them back with OleDate, so the two conversions
      // must stay a pair.
      return com::Variant(DateText(com::ToDouble(value)));
    case kFieldBlob:
      return value;
    default:
      break;
  }
  com::Variant converted;
  // Fields without a case above are kept as text. The text "12" for an integer field becomes the
  // number 12, while "abc" cannot be converted and ends in kTypeMismatch.
  if (FAILED(VariantChangeType(&converted, &value, 0, to)))
    throw com::ComError(kTypeMismatch, "A value does not suit the field '" + field.name + "'",
                        kGeodatabaseSource);
  return converted;
}
}  // namespace

// Loads the schema afresh on each call and gives it to a new object. Two objects opened for one
// table therefore hold separate schemas, and an alias changed through one does not show in the
// other.
com::ComPtr<ObjectClass> OpenObjectClass(IDataWorkspace* workspace, const std::string& name) {
  std::shared_ptr<Database> db = ConnectionOf(workspace);
  com::ComPtr<ObjectClass> made;
  com::ThrowIfFailed(
      com::MakeObject(&made, com::ComPtr<IDataWorkspace>(workspace), LoadSchema(*db, name)));
  return made;
}

// The index counts from 0 in `names`. The cast to ITable picks one IUnknown among the class's
// several bases, and Detach hands the reference to the caller.
HRESULT ClassOfList(IDataWorkspace* workspace, const std::vector<std::string>& names, int32_t index,
                    IUnknown** featureClass) {
  if (HRESULT hr = com::CheckOut(featureClass); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return E_INVALIDARG;
    com::ComPtr<ObjectClass> opened = OpenObjectClass(workspace, names[static_cast<size_t>(index)]);
    *featureClass = static_cast<ITable*>(opened.Detach());
    return S_OK;
  });
}

// Opens the classes in list order until one has the id, so a late match costs a schema load for
// every name before it. Classes that do not match are released as the loop goes on.
HRESULT ClassOfListByID(IDataWorkspace* workspace, const std::vector<std::string>& names,
                        int32_t id, const std::string& holder, IUnknown** featureClass) {
  if (HRESULT hr = com::CheckOut(featureClass); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    for (const std::string& name : names) {
      com::ComPtr<ObjectClass> opened = OpenObjectClass(workspace, name);
      if (opened->Schema().objectClassId != id) continue;
      *featureClass = static_cast<ITable*>(opened.Detach());
      return S_OK;
    }
    return com::ComError(kObjectNotFound, "The " + holder + " holds no class " + std::to_string(id),
                         kGeodatabaseSource)
        .Report();
  });
}

// The last two members are built from workspace_ and schema_, not from the parameters, which have
// been moved from by then. Members are initialized in the order the class declares them, so
// workspace_ and schema_ must stay declared ahead of db_ and reference_.
ObjectClass::ObjectClass(com::ComPtr<IDataWorkspace> workspace, TableSchema schema)
    : workspace_(std::move(workspace)),
      db_(ConnectionOf(workspace_.Get())),
      schema_(std::move(schema)),
      reference_(geometry::FromStorageText(schema_.spatialReference)) {}

// Offers the feature interfaces only where the schema is a feature class, so a caller can tell a
// plain table by E_NOINTERFACE although the same C++ class serves both.
HRESULT ObjectClass::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  if (!schema_.IsFeatureClass()) return E_NOINTERFACE;
  if (iid == IFeatureClass::kIid)
    *ppv = static_cast<IFeatureClass*>(this);
  else if (iid == IGeoDataset::kIid)
    *ppv = static_cast<IGeoDataset*>(this);
  else if (iid == IFeatureClassInfo::kIid)
    *ppv = static_cast<IFeatureClassInfo*>(this);
  else if (iid == IFeatureClassType::kIid)
    *ppv = static_cast<IFeatureClassType*>(this);
  if (!*ppv) return E_NOINTERFACE;
  // The pointer handed out carries a reference of its own, as QueryInterface requires.
  AddRef();
  return S_OK;
}

// --- Schema ------------------------------------------------------------------

com::ComPtr<IField> ObjectClass::MakeField(const FieldInfo& info) {
  // Builds a new Field from the schema entry each time, so a caller that edits the field it got
  // does not change this class.
  com::ComPtr<Field> field;
  com::ThrowIfFailed(com::MakeObject(&field));
  field->SetName(com::Bstr(info.name));
  field->SetAliasName(com::Bstr(info.alias));
  field->SetType(info.type);
  field->SetLength(info.length);
  field->SetIsNullable(info.nullable ? VARIANT_TRUE : VARIANT_FALSE);
  field->SetDefaultValue(info.defaultValue);
  if (!info.domain.empty()) {
    com::ComPtr<IDomain> domain;
    // The schema keeps just the domain's name, and the object is looked up in the workspace here.
    // When the lookup gives nothing, the field is made without a domain rather than refused.
    if (auto domains = workspace_.As<IWorkspaceDomains>())
      domains->DomainByName(com::Bstr(info.domain), domain.ReleaseAndGetAddressOf());
    field->SetDomain(domain.Get());
  }
  if (info.type == kFieldGeometry) {
    com::ComPtr<GeometryDef> definition;
    com::ThrowIfFailed(com::MakeObject(&definition));
    definition->SetGeometryType(schema_.shapeType);
    definition->SetHasZ(schema_.hasZ ? VARIANT_TRUE : VARIANT_FALSE);
    definition->SetSpatialReference(reference_.Get());
    field->SetGeometryDef(definition.Get());
  }
  return com::ComPtr<IField>(static_cast<IField*>(field.Get()));
}

// Fields are added in schema order, so an index from FindField is also the index in this list and
// in a row's values.
HRESULT ObjectClass::Fields(IFields** fields) {
  if (HRESULT hr = com::CheckOut(fields); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<gdb::Fields> list;
    com::ThrowIfFailed(com::MakeObject(&list));
    for (const FieldInfo& info : schema_.fields) list->AddField(MakeField(info).Get());
    *fields = static_cast<IFields*>(list.Detach());
  });
}

HRESULT ObjectClass::FindField(const com::Bstr& name, int32_t* index) {
  return com::Out(index, schema_.FieldIndex(name.str()));
}

HRESULT ObjectClass::AddField(IField* field) {
  if (!field) return E_INVALIDARG;
  // The session's view of the class holds its columns as they were; and on a server a change of
  // them would hold every reader of the table until the session ends.
  if (VersionEdits())
    return com::ComError(kAlreadyEditing,
                         "The class '" + schema_.name +
                             "' is edited as versioned in the open edit session: add its fields "
                             "outside the session",
                         kGeodatabaseSource)
        .Report();
  return com::ComCall([&] { AddColumn(*db_, schema_, ReadField(field)); });
}

// Tests the value with a field built as for callers, so a row is held to the same rule that
// IField::CheckValue reports. The index must be a valid one, as it is used unchecked.
void ObjectClass::CheckValue(int index, const com::Variant& value) {
  com::ComPtr<IField> field = MakeField(schema_.fields[static_cast<size_t>(index)]);
  VARIANT_BOOL valid = VARIANT_FALSE;
  com::ThrowIfFailed(field->CheckValue(value, &valid));
  if (!valid)
    throw com::ComError(kTypeMismatch,
                        "The value does not suit the field '" +
                            schema_.fields[static_cast<size_t>(index)].name + "'",
                        kGeodatabaseSource);
}

// --- Rows --------------------------------------------------------------------

VersionSession* ObjectClass::VersionEdits() const {
  // Null means that rows are read from and written to the table directly: the class is not
  // versioned, the workspace is of another type, or no versioned edit session is open. The row
  // methods ask again on each call, because a session can open or close during this object's life.
  if (!schema_.versioned) return nullptr;
  auto* workspace = dynamic_cast<gdb::Workspace*>(workspace_.Get());
  return workspace ? workspace->VersionEdits() : nullptr;
}

// Gives a row with one value per schema field, in schema order, filled from the defaults. Its id
// is -1, which marks it as not stored yet; nothing is written here.
com::ComPtr<Row> ObjectClass::NewRow() {
  std::vector<com::Variant> values;
  for (const FieldInfo& f : schema_.fields) values.push_back(f.defaultValue);
  com::ComPtr<Row> row;
  com::ThrowIfFailed(com::MakeObject(&row, com::ComPtr<ObjectClass>(this), -1, values, nullptr));
  return row;
}

// Builds and binds the query behind searches and counts; a null filter selects all rows. `what`
// goes into the SQL as it stands, so it must be made from quoted names or fixed text. Field names
// in the filter have to exist in the schema and are written as the schema spells them, while
// values are bound and never become part of the text.
Statement ObjectClass::Select(IQueryFilter* filter, const std::string& what) {
  std::vector<Condition> conditions;
  if (filter) {
    com::Bstr where;
    com::ThrowIfFailed(filter->WhereClause(&where));
    conditions = ParseWhereClause(where.str());
  }
  VersionSession* edits = VersionEdits();
  std::string sql = "SELECT " + what + " FROM " +
                    (edits ? edits->RowsOf(schema_) : Database::QuoteIdentifier(schema_.name));
  // Two conditions on A and B become WHERE A op ? AND B op ?, the names quoted, with one mark for
  // each value.
  for (size_t i = 0; i < conditions.size(); ++i) {
    int index = schema_.FieldIndex(conditions[i].field);
    if (index < 0)
      throw com::ComError(kFieldNotFound, "The field '" + conditions[i].field + "' does not exist",
                          kGeodatabaseSource);
    sql += (i ? " AND " : " WHERE ") +
           Database::QuoteIdentifier(schema_.fields[static_cast<size_t>(index)].name) + " " +
           conditions[i].op + " ?";
  }
  // The order by id gives callers a repeatable sequence. A count yields a single row, and some
  // engines refuse to order it by a column that is not grouped.
  if (what != "COUNT(*)") sql += " ORDER BY " + Database::QuoteIdentifier(schema_.oidField);
  // The source that RowsOf names belongs to the session's view, so the statement has to be
  // prepared on that same connection.
  Statement statement = (edits ? edits->View() : *db_).Prepare(sql);
  // SQL parameters count from 1, in the order the conditions were written above.
  for (size_t i = 0; i < conditions.size(); ++i)
    statement.Bind(static_cast<int>(i + 1), conditions[i].value);
  return statement;
}

// Expects the columns of ColumnsRead in their order, followed by the object id: result column i is
// schema field i. Search and GetRow both build their SELECT this way.
com::ComPtr<Row> ObjectClass::ReadRow(const Statement& s) {
  std::vector<com::Variant> values;
  com::ComPtr<IGeometry> shape;
  int32_t oid = -1;
  for (size_t i = 0; i < schema_.fields.size(); ++i) {
    const FieldInfo& f = schema_.fields[i];
    int column = static_cast<int>(i);
    com::Variant value = s.Value(column);
    if (f.type == kFieldOID) {
      oid = static_cast<int32_t>(s.Int64(column));
    } else if (f.type == kFieldGeometry) {
      if (!s.IsNull(column))
        shape =
            geometry::DecodeGeoPackageBinary(s.Blob(column), schema_.shapeType, reference_.Get());
      // The shape travels beside the values, so its slot holds Null and just keeps the indexes
      // aligned.
      value = com::Variant::Null();
    } else if (f.type == kFieldDate && !s.IsNull(column)) {
      value = com::Variant::Date(OleDate(s.Text(column)));
    } else if (f.type == kFieldSmallInteger && value.vt == VT_I4) {
      // Engines may return small integers and singles in a wider type; narrowing gives the value
      // the type its field declares.
      value = com::Variant(static_cast<int16_t>(value.lVal));
    } else if (f.type == kFieldSingle && value.vt == VT_R8) {
      value = com::Variant(static_cast<float>(value.dblVal));
    }
    values.push_back(std::move(value));
  }
  // When the id is not among the fields, it is taken from the extra column at the end: with 4
  // fields in columns 0 to 3, it is column 4.
  if (schema_.FieldIndex(schema_.oidField) < 0)
    oid = static_cast<int32_t>(s.Int64(static_cast<int>(schema_.fields.size())));
  // Point ids are found by class and object id, so this waits until the loop has passed the id
  // column, which may come after the shape.
  if (shape) LoadPointIds(*db_, schema_.name, oid, shape.Get());
  com::ComPtr<Row> row;
  com::ThrowIfFailed(com::MakeObject(&row, com::ComPtr<ObjectClass>(this), oid, values, shape));
  return row;
}

std::string ObjectClass::ColumnsRead() const {
  std::string what;
  for (size_t i = 0; i < schema_.fields.size(); ++i) {
    const FieldInfo& f = schema_.fields[i];
    const std::string column = Database::QuoteIdentifier(f.name);
    // The dialect may wrap the geometry column in an expression; the alias gives the result its
    // plain name again.
    what +=
        (i ? ", " : "") +
        (f.type == kFieldGeometry ? db_->Dialect().ShapeRead(column) + " AS " + column : column);
  }
  return what;
}

// `previous` is the id this caller drew last, or 0 to start afresh. A buffered InsertCursor passes
// its last id, since the rows it holds back are not in the table yet.
int32_t ObjectClass::NextObjectId(int32_t previous) {
  return static_cast<int32_t>(db_->Dialect().ReservedObjectId(*db_, schema_, previous));
}

// Writes one row and returns its object id. With `update` set, the row `oid` is changed; without
// it, an id above 0 is inserted as given, which is how buffered rows keep the ids they drew, and
// any other id asks for a new one. `values` must have an entry for each schema field. The columns,
// marks and bound values are built side by side and have to stay in step.
int32_t ObjectClass::WriteRow(int32_t oid, const std::vector<com::Variant>& values,
                              IGeometry* shape, bool update) {
  const SchemaDialect& dialect = db_->Dialect();
  std::vector<std::string> columns, marks;
  std::vector<com::Variant> bound;
  // The shape's bytes are bound as they are, in place of the null bound at `shapeAt`: as an
  // array of one variant a byte they cost more than the rest of the row.
  std::optional<std::vector<uint8_t>> shapeBytes;
  size_t shapeAt = 0;
  for (size_t i = 0; i < schema_.fields.size(); ++i) {
    const FieldInfo& f = schema_.fields[i];
    // The id is left out here because each path below places it differently: first for inserts,
    // last for updates.
    if (f.type == kFieldOID) continue;
    columns.push_back(Database::QuoteIdentifier(f.name));
    marks.push_back(f.type == kFieldGeometry ? dialect.ShapeWritten(schema_) : "?");
    if (f.type == kFieldGeometry) {
      if (shape) {
        shapeBytes = geometry::EncodeGeoPackageBinary(shape, schema_.shapeType, schema_.srsId);
        // Taken before the push, so it is the 0-based place of the shape's Null in `bound`.
        // Whatever is later put ahead of it must move it along.
        shapeAt = bound.size();
      }
      bound.push_back(com::Variant::Null());
    } else {
      if (!f.nullable && (values[i].IsEmpty() || values[i].IsNull()))
        throw com::ComError(kTypeMismatch, "The field '" + f.name + "' needs a value",
                            kGeodatabaseSource);
      bound.push_back(StoredValue(f, values[i]));
    }
  }
  // A class is written row after row: its statements stay prepared. Gives the object id the
  // statement returns, 0 for none.
  auto run = [&](Database& db, const std::string& sql) -> int64_t {
    Statement& statement = db.Kept(sql);
    int64_t returned = 0;
    try {
      statement.BindAll(bound);
      // Must follow BindAll, whose Null it replaces. Parameters count from 1: with two values
      // ahead of the shape, shapeAt is 2 and the bytes go to parameter 3.
      if (shapeBytes) statement.BindBlob(static_cast<int>(shapeAt) + 1, *shapeBytes);
      if (statement.Step()) returned = statement.Int64(0);
    } catch (...) {
      // The kept statement outlives this call, so it is reset on failure too; left in mid-run, it
      // could not be bound again for the next row and might hold a lock.
      statement.Reset();
      throw;
    }
    statement.Reset();
    return returned;
  };
  // A versioned edit session writes the row as it edited it into its own view.
  if (VersionSession* edits = VersionEdits()) {
    // An update of a row the session does not hold writes nothing and still returns the id, much
    // as the UPDATE below does when no row matches.
    if (update && !edits->Holds(schema_, oid)) return oid;
    // The session's statement takes the id as its first value, so a new row needs one before it is
    // written, not after.
    if (!update && oid <= 0) oid = NextObjectId(0);
    bound.insert(bound.begin(), com::Variant(oid));
    // The id now stands ahead of the shape, which moves one place on.
    ++shapeAt;
    run(edits->View(), edits->StoreStatement(schema_, columns, marks));
    if (schema_.IsFeatureClass()) StorePointIds(*db_, schema_.name, oid, shape, update);
    return oid;
  }
  std::string table = Database::QuoteIdentifier(schema_.name);
  std::string oidColumn = Database::QuoteIdentifier(schema_.oidField);
  if (update) {
    std::string sql = "UPDATE " + table + " SET ";
    for (size_t i = 0; i < columns.size(); ++i)
      sql += (i ? ", " : "") + columns[i] + " = " + marks[i];
    // The WHERE clause follows the SET list, so its id is bound last and shapeAt stays as it is.
    bound.push_back(com::Variant(oid));
    run(*db_, sql + " WHERE " + oidColumn + " = ?");
    if (schema_.IsFeatureClass()) StorePointIds(*db_, schema_.name, oid, shape, true);
    return oid;
  }
  if (oid > 0) {
    // A given id goes to the front of all three lists at once, and the shape's place moves with
    // it.
    columns.insert(columns.begin(), oidColumn);
    marks.insert(marks.begin(), "?");
    bound.insert(bound.begin(), com::Variant(oid));
    ++shapeAt;
  } else if (std::string newId = dialect.NewObjectId(schema_); !newId.empty()) {
    // The new id is an SQL expression with no bound value, so `bound` and shapeAt stay unchanged.
    columns.insert(columns.begin(), oidColumn);
    marks.insert(marks.begin(), std::move(newId));
  }
  std::string sql = "INSERT INTO " + table;
  // A table whose only field is its id has no columns to name, and an empty list would not be
  // valid SQL.
  if (columns.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string values;
    for (size_t i = 0; i < columns.size(); ++i) {
      sql += (i ? ", " : " (") + columns[i];
      values += (i ? ", " : "") + marks[i];
    }
    sql += ") VALUES (" + values + ")";
  }
  const int64_t returned = run(*db_, sql + dialect.ReturnedObjectId(schema_));
  // Some dialects return the id from the INSERT itself; 0 means that none came back, and the
  // connection's last row id is used. This must be read before StorePointIds, which may insert
  // rows of its own on the same connection.
  const auto inserted = static_cast<int32_t>(returned ? returned : db_->LastInsertRowId());
  if (schema_.IsFeatureClass()) StorePointIds(*db_, schema_.name, inserted, shape, false);
  return inserted;
}

// Removes the row's point ids along with it, so that they cannot attach to a later row with the
// same id. An id that matches no row in the table is not an error.
void ObjectClass::DeleteRow(int32_t oid) {
  if (schema_.IsFeatureClass()) DeletePointIds(*db_, schema_.name, oid);
  if (VersionSession* edits = VersionEdits()) return edits->Delete(schema_, oid);
  db_->Run("DELETE FROM " + Database::QuoteIdentifier(schema_.name) + " WHERE " +
               Database::QuoteIdentifier(schema_.oidField) + " = ?",
           {com::Variant(oid)});
}

// The buffer is not written to the table; it holds default values until a cursor inserts it.
HRESULT ObjectClass::CreateRowBuffer(IRowBuffer** buffer) {
  if (HRESULT hr = com::CheckOut(buffer); FAILED(hr)) return hr;
  return com::ComCall([&] { *buffer = NewRow().Detach()->AsIRow(); });
}

HRESULT ObjectClass::CreateRow(IRow** row) {
  if (HRESULT hr = com::CheckOut(row); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // Unlike a buffer, the row is stored at once, so it reaches the caller with its object id. It
    // is handed out after Store succeeds, and a failure releases it here.
    com::ComPtr<Row> made = NewRow();
    com::ThrowIfFailed(made->Store());
    *row = made.Detach()->AsIRow();
  });
}

HRESULT ObjectClass::GetRow(int32_t oid, IRow** row) {
  if (HRESULT hr = com::CheckOut(row); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    VersionSession* edits = VersionEdits();
    // The id is selected once more after the fields, as ReadRow looks for it there when the schema
    // does not list it. Reading through the session's view lets a caller see its own unsaved
    // edits.
    Statement s =
        (edits ? edits->View() : *db_)
            .Prepare("SELECT " + ColumnsRead() + ", " +
                     Database::QuoteIdentifier(schema_.oidField) + " FROM " +
                     (edits ? edits->RowsOf(schema_) : Database::QuoteIdentifier(schema_.name)) +
                     " WHERE " + Database::QuoteIdentifier(schema_.oidField) + " = ?");
    s.Bind(1, com::Variant(oid));
    if (!s.Step())
      return com::ComError(kObjectNotFound, "No row has the object id " + std::to_string(oid),
                           kGeodatabaseSource)
          .Report();
    *row = ReadRow(s).Detach()->AsIRow();
    return S_OK;
  });
}

// Serves both cursor interfaces, with `Out` choosing the one returned. The cursor receives a
// reference to this class as well as the statement, so the class lives on while the cursor needs
// it to read rows.
template <class Cursor, class Out>
HRESULT ObjectClass::OpenSearch(IQueryFilter* filter, Out** cursor) {
  if (HRESULT hr = com::CheckOut(cursor); FAILED(hr)) return hr;
  return com::ComCall([&] {
    const std::string what = ColumnsRead() + ", " + Database::QuoteIdentifier(schema_.oidField);
    com::ComPtr<Cursor> made;
    com::ThrowIfFailed(
        com::MakeObject(&made, com::ComPtr<ObjectClass>(this), Select(filter, what)));
    *cursor = static_cast<Out*>(made.Detach());
  });
}

// Passes any value other than VARIANT_FALSE as a wish for buffering. The cursor holds a reference
// to this class, which it needs even in its destructor to write the rows still pending.
template <class Cursor, class Out>
HRESULT ObjectClass::OpenInsert(VARIANT_BOOL useBuffering, Out** cursor) {
  if (HRESULT hr = com::CheckOut(cursor); FAILED(hr)) return hr;
  com::ComPtr<Cursor> made;
  HRESULT hr =
      com::MakeObject(&made, com::ComPtr<ObjectClass>(this), useBuffering != VARIANT_FALSE);
  if (SUCCEEDED(hr)) *cursor = static_cast<Out*>(made.Detach());
  return hr;
}

HRESULT ObjectClass::Insert(VARIANT_BOOL useBuffering, ICursor** cursor) {
  return OpenInsert<InsertCursor>(useBuffering, cursor);
}

HRESULT ObjectClass::Insert(VARIANT_BOOL useBuffering, IFeatureCursor** cursor) {
  return OpenInsert<InsertCursor>(useBuffering, cursor);
}

// The VARIANT_BOOL has no effect: both of its values give the same kind of cursor.
HRESULT ObjectClass::Search(IQueryFilter* filter, VARIANT_BOOL, ICursor** cursor) {
  return OpenSearch<SearchCursor>(filter, cursor);
}

HRESULT ObjectClass::Search(IQueryFilter* filter, VARIANT_BOOL, IFeatureCursor** cursor) {
  return OpenSearch<SearchCursor>(filter, cursor);
}

HRESULT ObjectClass::RowCount(IQueryFilter* filter, int32_t* count) {
  if (HRESULT hr = com::CheckOut(count); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // Goes through Select, so the count obeys the same filter rules as a search and includes the
    // edits of an open versioned session.
    Statement s = Select(filter, "COUNT(*)");
    s.Step();
    *count = static_cast<int32_t>(s.Int64(0));
  });
}

HRESULT ObjectClass::FeatureCount(IQueryFilter* filter, int32_t* count) {
  return RowCount(filter, count);
}

// --- Feature class -----------------------------------------------------------

HRESULT ObjectClass::ShapeType(int32_t* type) {
  return com::Out(type, schema_.shapeType);
}

HRESULT ObjectClass::FeatureType(int32_t* type) {
  return com::Out(type, schema_.featureType);
}

HRESULT ObjectClass::ShapeFieldName(com::Bstr* name) {
  return com::Out(name, schema_.shapeField);
}

HRESULT ObjectClass::CreateFeatureBuffer(IFeatureBuffer** buffer) {
  if (HRESULT hr = com::CheckOut(buffer); FAILED(hr)) return hr;
  return com::ComCall([&] { *buffer = static_cast<IFeatureBuffer*>(NewRow().Detach()); });
}

HRESULT ObjectClass::CreateFeature(IFeature** feature) {
  if (HRESULT hr = com::CheckOut(feature); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<Row> made = NewRow();
    com::ThrowIfFailed(made->Store());
    *feature = static_cast<IFeature*>(made.Detach());
  });
}

HRESULT ObjectClass::GetFeature(int32_t oid, IFeature** feature) {
  if (HRESULT hr = com::CheckOut(feature); FAILED(hr)) return hr;
  com::ComPtr<IRow> row;
  // GetRow supplies the lookup and its kObjectNotFound error. QueryInterface then takes the
  // caller's reference, and the local one is released on return.
  if (HRESULT hr = GetRow(oid, row.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  return row->QueryInterface(IFeature::kIid, reinterpret_cast<void**>(feature));
}

HRESULT ObjectClass::FeatureDataset(IFeatureDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  // A class that stands outside any feature dataset is a normal case: the answer is S_OK without a
  // dataset.
  if (schema_.featureDataset.empty()) return S_OK;
  auto features = workspace_.As<IFeatureWorkspace>();
  if (!features) return E_NOINTERFACE;
  return features->OpenFeatureDataset(com::Bstr(schema_.featureDataset), dataset);
}

HRESULT ObjectClass::ObjectClassID(int32_t* id) {
  return com::Out(id, schema_.objectClassId);
}

// --- Dataset -----------------------------------------------------------------

HRESULT ObjectClass::Name(com::Bstr* name) {
  return com::Out(name, schema_.name);
}

HRESULT ObjectClass::Type(int32_t* type) {
  return com::Out(type, schema_.kind);
}

HRESULT ObjectClass::Workspace(IDataWorkspace** workspace) {
  return com::Out(workspace, workspace_);
}

HRESULT ObjectClass::FullName(com::Bstr* fullName) {
  // The class name is appended to the database's path like a file in a folder: for
  // C:\data\city.gpkg and roads, the result is C:\data\city.gpkg\roads.
  return com::Out(fullName, db_->Path() + "\\" + schema_.name);
}

HRESULT ObjectClass::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, reference_);
}

// Works the extent out by reading and decoding the features through a search, so its cost grows
// with the class. In return it takes in the edits of an open session. A class without shapes gives
// the envelope as it was created, with just the spatial reference set.
HRESULT ObjectClass::Extent(IEnvelope** extent) {
  if (HRESULT hr = com::CheckOut(extent); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<IEnvelope> total;
    com::ThrowIfFailed(com::CreateObject(geometry::kClsidEnvelope, &total));
    total->SetSpatialReference(reference_.Get());
    com::ComPtr<IFeatureCursor> cursor;
    com::ThrowIfFailed(Search(nullptr, VARIANT_FALSE, cursor.ReleaseAndGetAddressOf()));
    com::ComPtr<IFeature> feature;
    while (cursor->NextFeature(feature.ReleaseAndGetAddressOf()) == S_OK) {
      com::ComPtr<IGeometry> shape;
      feature->Shape(shape.ReleaseAndGetAddressOf());
      com::ComPtr<IEnvelope> envelope;
      // Features without a shape add nothing and are passed over.
      if (shape && SUCCEEDED(shape->Envelope(envelope.ReleaseAndGetAddressOf())))
        total->Union(envelope.Get());
    }
    *extent = total.Detach();
  });
}

HRESULT ObjectClass::AliasName(com::Bstr* alias) {
  // A class without an alias goes by its table name, so callers have something to show.
  return com::Out(alias, schema_.alias.empty() ? schema_.name : schema_.alias);
}

HRESULT ObjectClass::OIDFieldName(com::Bstr* name) {
  return com::Out(name, schema_.oidField);
}

// --- Schema edits ------------------------------------------------------------

HRESULT ObjectClass::RegisterAsObjectClass(const com::Bstr&, const com::Bstr&) {
  // Registers nothing: it reports whether the class is registered already, which an object class
  // id of 0 or more means. The schema edits below rely on the same test.
  return schema_.objectClassId >= 0 ? S_OK : E_NOTIMPL;
}

// A null domain clears the field's domain. Otherwise the domain is given to the workspace and the
// field keeps its name, by which MakeField finds it again.
HRESULT ObjectClass::AlterDomain(const com::Bstr& fieldName, IDomain* domain) {
  return com::ComCall([&]() -> HRESULT {
    int index = schema_.FieldIndex(fieldName.str());
    // One code answers both for an unknown field and for a class that is not registered; the other
    // field edits do the same.
    if (index < 0 || schema_.objectClassId < 0) return kFieldNotFound;
    std::string name;
    if (domain) {
      com::Bstr text;
      domain->Name(&text);
      name = text.str();
      if (auto domains = workspace_.As<IWorkspaceDomains>()) domains->AddDomain(domain);
    }
    schema_.fields[static_cast<size_t>(index)].domain = name;
    SaveItemProperties(*db_, schema_);
    return S_OK;
  });
}

HRESULT ObjectClass::AlterDefaultValue(const com::Bstr& fieldName, const com::Variant& value) {
  return com::ComCall([&]() -> HRESULT {
    int index = schema_.FieldIndex(fieldName.str());
    if (index < 0 || schema_.objectClassId < 0) return kFieldNotFound;
    // NewRow reads this for the rows it makes from now on. The value is not tested against the
    // field's type here.
    schema_.fields[static_cast<size_t>(index)].defaultValue = value;
    SaveItemProperties(*db_, schema_);
    return S_OK;
  });
}

HRESULT ObjectClass::AlterAliasName(const com::Bstr& alias) {
  if (schema_.objectClassId < 0) return E_UNEXPECTED;
  return com::ComCall([&] {
    schema_.alias = alias.str();
    SaveItemProperties(*db_, schema_);
  });
}

HRESULT ObjectClass::AlterFieldAliasName(const com::Bstr& fieldName, const com::Bstr& alias) {
  return com::ComCall([&]() -> HRESULT {
    int index = schema_.FieldIndex(fieldName.str());
    if (index < 0 || schema_.objectClassId < 0) return kFieldNotFound;
    schema_.fields[static_cast<size_t>(index)].alias = alias.str();
    SaveItemProperties(*db_, schema_);
    return S_OK;
  });
}

HRESULT ObjectClass::IsRegisteredAsVersioned(VARIANT_BOOL* versioned) {
  return com::Out(versioned, schema_.versioned ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT ObjectClass::RegisterAsVersioned(VARIANT_BOOL versioned) {
  if (schema_.objectClassId < 0) return E_UNEXPECTED;
  return com::ComCall([&] {
    // VersionEdits reads this flag on each call, so the change decides from the next row operation
    // on whether an open session handles this object's rows.
    schema_.versioned = versioned != VARIANT_FALSE;
    SaveItemProperties(*db_, schema_);
  });
}

}  // namespace gdb
