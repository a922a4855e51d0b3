// Workspace: creating and opening datasets, and the attribute domains it keeps.
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/SchemaDialect.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "geometry/SpatialReferenceText.h"
#include "tables/ObjectClass.h"
#include "workspace/Domains.h"
#include "workspace/FeatureDataset.h"
#include "workspace/Workspace.h"

namespace gdb {

namespace {

// Names must be non-empty, free of the invalid characters, and not start with a digit.
void CheckName(const std::string& name) {
  // The empty test comes first, so name[0] is read only when there is a character. As an example,
  // "2roads" is refused for its leading digit, while "roads2" passes that test.
  if (name.empty() || name.find_first_of(kInvalidNameCharacters) != std::string::npos ||
      (name[0] >= '0' && name[0] <= '9'))
    throw com::ComError(kInvalidName, "'" + name + "' is not a valid name", kGeodatabaseSource);
}

// Opens the object class by name and refuses one of the other kind, so asking OpenTable for a
// feature class gives kObjectNotFound rather than an object behind the wrong interface.
com::ComPtr<ObjectClass> OpenOfKind(IDataWorkspace* workspace, const std::string& name,
                                    bool featureClass) {
  com::ComPtr<ObjectClass> opened = OpenObjectClass(workspace, name);
  if (opened->Schema().IsFeatureClass() != featureClass)
    throw com::ComError(kObjectNotFound,
                        "'" + name + "' is not a " + (featureClass ? "feature class" : "table"),
                        kGeodatabaseSource);
  return opened;
}
}  // namespace

HRESULT Workspace::OpenTable(const com::Bstr& name, ITable** table) {
  if (HRESULT hr = com::CheckOut(table); FAILED(hr)) return hr;
  // Detach hands the reference over to the caller; with Get, the temporary ComPtr would release it
  // at the end of the statement.
  return com::ComCall(
      [&] { *table = static_cast<ITable*>(OpenOfKind(this, name.str(), false).Detach()); });
}

HRESULT Workspace::OpenFeatureClass(const com::Bstr& name, IFeatureClass** featureClass) {
  if (HRESULT hr = com::CheckOut(featureClass); FAILED(hr)) return hr;
  return com::ComCall([&] {
    *featureClass = static_cast<IFeatureClass*>(OpenOfKind(this, name.str(), true).Detach());
  });
}

// Collects the fields into a TableSchema, makes the table, then opens it by name as OpenTable
// does. The table is made only after the loop, so a bad name, a gap or a shape field stops the
// call before anything is written. The unnamed arguments are ignored.
HRESULT Workspace::CreateTable(const com::Bstr& name, IFields* fields, IUnknown*, IUnknown*,
                               const com::Bstr&, ITable** table) {
  if (HRESULT hr = com::CheckOut(table); FAILED(hr)) return hr;
  if (!fields) return E_INVALIDARG;
  return com::ComCall([&] {
    CheckName(name.str());
    TableSchema schema;
    schema.name = name.str();
    schema.kind = kDatasetTable;
    int32_t count = 0;
    com::ThrowIfFailed(fields->FieldCount(&count));
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IField> field;
      com::ThrowIfFailed(fields->Field(i, field.ReleaseAndGetAddressOf()));
      if (!field) throw com::ComError(E_INVALIDARG, "The field list has a gap", kGeodatabaseSource);
      FieldInfo info = ReadField(field.Get());
      if (info.type == kFieldGeometry)
        throw com::ComError(E_INVALIDARG, "A table has no shape field", kGeodatabaseSource);
      // The OID field is both named in the schema and kept in the field list. Its name must be
      // copied here, before the next line moves info away.
      if (info.type == kFieldOID) schema.oidField = info.name;
      schema.fields.push_back(std::move(info));
    }
    // The gdb:: is needed: inside this class the bare name finds the member CreateTable, which
    // hides the free function.
    gdb::CreateTable(*database_, schema, nullptr);
    *table = static_cast<ITable*>(OpenOfKind(this, schema.name, false).Detach());
  });
}

// Both test hooks answer before the name is checked or the class made. S_FALSE passes SUCCEEDED,
// so a caller has to test the returned pointer as well as the HRESULT.
HRESULT Workspace::CreateFeatureClass(const com::Bstr& name, IFields* fields, IUnknown*, IUnknown*,
                                      int32_t featureType, const com::Bstr& shapeFieldName,
                                      const com::Bstr&, IFeatureClass** featureClass) {
  if (HRESULT hr = com::CheckOut(featureClass); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("IFeatureWorkspace.CreateFeatureClass"); FAILED(hr))
    return hr;
  // A creation that succeeds without giving a class, as an outside library might.
  if (com::TakeFailure("IFeatureWorkspace.CreateFeatureClass gives no class")) return S_FALSE;
  return com::ComCall([&] {
    CheckName(name.str());
    CreateFeatureClassIn(this, "", nullptr, name.str(), fields, shapeFieldName.str(), featureType)
        .CopyTo(featureClass);
  });
}

HRESULT Workspace::OpenFeatureDataset(const com::Bstr& name, IFeatureDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    // Kind 4 is what CreateFeatureDataset inserts, so an item of another kind with this name is
    // not matched and the call reports kObjectNotFound.
    Statement s = database_->Prepare(
        "SELECT name, spatial_reference FROM gdb_items WHERE kind = 4 AND name = ?");
    s.Bind(1, com::Variant(name.str()));
    if (!s.Step())
      return com::ComError(kObjectNotFound,
                           "The feature dataset '" + name.str() + "' does not exist",
                           kGeodatabaseSource)
          .Report();
    com::ComPtr<FeatureDataset> made;
    com::ThrowIfFailed(com::MakeObject(&made, com::ComPtr<IDataWorkspace>(this), s.Text(0),
                                       geometry::FromStorageText(s.Text(1))));
    *dataset = static_cast<IFeatureDataset*>(made.Detach());
    return S_OK;
  });
}

HRESULT Workspace::CreateFeatureDataset(const com::Bstr& name, ISpatialReference* reference,
                                        IFeatureDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    CheckName(name.str());
    // The query has no kind filter, so a name held by an item of another kind is taken too.
    // TableExists adds tables that gdb_items does not list.
    Statement exists = database_->Prepare("SELECT 1 FROM gdb_items WHERE name = ?");
    exists.Bind(1, com::Variant(name.str()));
    if (exists.Step() || database_->TableExists(name.str()))
      return com::ComError(kNameExists, "'" + name.str() + "' exists already", kGeodatabaseSource)
          .Report();
    database_->Run("INSERT INTO gdb_items (name, kind, spatial_reference) VALUES (?, 4, ?)",
                   {com::Variant(name.str()), com::Variant(geometry::ToStorageText(reference))});
    // Reads the new row back, so a created dataset is built by the same code as an opened one,
    // with its spatial reference taken from the stored text.
    return OpenFeatureDataset(name, dataset);
  });
}

// --- Domains -----------------------------------------------------------------

HRESULT Workspace::AddDomain(IDomain* domain) {
  // Stores the domain under its name, replacing one already there. The common properties and the
  // bounds go into one gdb_domains row, and the codes of a coded value domain into
  // gdb_coded_values, a row for each.
  if (!domain) return E_INVALIDARG;
  return com::ComCall([&] {
    com::Bstr name, description;
    int32_t type = 0, fieldType = 0;
    domain->Name(&name);
    domain->Description(&description);
    domain->Type(&type);
    domain->FieldType(&fieldType);
    if (name.IsEmpty())
      throw com::ComError(kInvalidName, "A domain needs a name", kGeodatabaseSource);
    // Both bounds start as Null, and a domain without IRangeDomain keeps them so.
    com::Variant min = com::Variant::Null(), max = com::Variant::Null();
    if (auto range = com::ComPtr<IDomain>(domain).As<IRangeDomain>()) {
      range->MinValue(&min);
      range->MaxValue(&max);
    }
    // A domain added again goes last, as a new one.
    database_->Run("DELETE FROM gdb_domains WHERE name = ?", {com::Variant(name)});
    const SchemaDialect& dialect = database_->Dialect();
    database_->Run(
        "INSERT INTO gdb_domains VALUES (?, ?, ?, ?, ?, ?)",
        {com::Variant(name), com::Variant(type), com::Variant(fieldType), com::Variant(description),
         dialect.AnyValueStored(min), dialect.AnyValueStored(max)});
    // Runs for a range domain too, so one that replaces a coded value domain of the same name
    // leaves no old codes behind. It has to come before the inserts below, or it would delete
    // them.
    database_->Run("DELETE FROM gdb_coded_values WHERE domain = ?", {com::Variant(name)});
    if (auto coded = com::ComPtr<IDomain>(domain).As<ICodedValueDomain>()) {
      int32_t count = 0;
      coded->CodeCount(&count);
      for (int32_t i = 0; i < count; ++i) {
        com::Variant value;
        com::Bstr codeName;
        coded->Value(i, &value);
        coded->Name(i, &codeName);
        // The index is stored as the position that DomainByName sorts by: three codes get 0, 1 and
        // 2 and come back in that order.
        database_->Run("INSERT INTO gdb_coded_values VALUES (?, ?, ?, ?)",
                       {com::Variant(name), com::Variant(i), dialect.AnyValueStored(value),
                        com::Variant(codeName)});
      }
    }
  });
}

// Builds a new object from the stored rows at each call. That object is given no connection, so
// changing it leaves the database alone until AddDomain stores it again.
HRESULT Workspace::DomainByName(const com::Bstr& name, IDomain** domain) {
  if (HRESULT hr = com::CheckOut(domain); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    Statement s = database_->Prepare(
        "SELECT name, type, field_type, description, min_value, max_value FROM gdb_domains "
        "WHERE name = ?");
    s.Bind(1, com::Variant(name.str()));
    if (!s.Step())
      return com::ComError(kObjectNotFound, "No domain is named '" + name.str() + "'",
                           kGeodatabaseSource)
          .Report();
    com::ComPtr<IDomain> made;
    // The stored type picks the class to build: kDomainCodedValue gives a coded value domain, and
    // whatever else is stored gives a range domain.
    if (s.Int64(1) == kDomainCodedValue) {
      com::ComPtr<CodedValueDomain> coded;
      com::ThrowIfFailed(com::MakeObject(&coded));
      Statement codes = database_->Prepare(
          "SELECT code, name FROM gdb_coded_values WHERE domain = ? ORDER BY position");
      codes.Bind(1, com::Variant(s.Text(0)));
      while (codes.Step())
        coded->AddCode(database_->Dialect().AnyValueRead(codes, 0), com::Bstr(codes.Text(1)));
      // The local ComPtr ends with this branch; made holds its own reference, which keeps the
      // object alive for the setters below.
      made = static_cast<IDomain*>(coded.Get());
    } else {
      com::ComPtr<RangeDomain> range;
      com::ThrowIfFailed(com::MakeObject(&range));
      // Columns count from 0, so 4 is min_value and 5 is max_value. A null column skips its
      // setter, leaving that bound as a new RangeDomain has it.
      if (!s.IsNull(4)) range->SetMinValue(database_->Dialect().AnyValueRead(s, 4));
      if (!s.IsNull(5)) range->SetMaxValue(database_->Dialect().AnyValueRead(s, 5));
      made = static_cast<IDomain*>(range.Get());
    }
    made->SetName(com::Bstr(s.Text(0)));
    made->SetFieldType(static_cast<int32_t>(s.Int64(2)));
    made->SetDescription(com::Bstr(s.Text(3)));
    *domain = made.Detach();
    return S_OK;
  });
}

HRESULT Workspace::DomainNames(std::vector<std::string>* names) {
  if (HRESULT hr = com::CheckOut(names); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // Entries the caller left in the vector are dropped, so with no domains stored the result is
    // empty.
    names->clear();
    // Rowid order follows the inserts, and AddDomain deletes before it inserts: after adding A, B
    // and then A again, the list is B, A.
    Statement s = database_->Prepare("SELECT name FROM gdb_domains ORDER BY rowid");
    while (s.Step()) names->push_back(s.Text(0));
  });
}

}  // namespace gdb
