// Reads a geodatabase as a user's program does: every dataset listed and opened, its fields,
// domains, spatial reference and extent, its rows and shapes. For the fuzz targets of what
// another program wrote: anything may be refused (a failed HRESULT), nothing may crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace fuzz {

// Walks a workspace through its interfaces and throws the answers away, so making the calls is the
// whole purpose. ReadWorkspace is the entry: it reaches datasets first through the name
// enumeration, then through Datasets by kind, and hands them to ReadDataset, which queries for
// further interfaces and passes tables to ReadTable. Fields, domains, shapes and spatial
// references have their own readers, which accept null and return at once. The functions share no
// state, and a refused call skips its branch or leaves the walk to go on with the next item.
inline constexpr size_t kMostRows = 64;  // read back from each table

inline void ReadSpatialReference(ISpatialReference* reference) {
  if (!reference) return;
  com::Bstr name;
  int32_t code = 0;
  reference->Name(&name);
  reference->FactoryCode(&code);
}

// The coded-value and range interfaces are queried independently, so a domain that answers neither
// still has its name and type read. The raw pointer is wrapped because the query, As, is a member
// of ComPtr.
inline void ReadDomain(IDomain* domain) {
  if (!domain) return;
  com::Bstr name;
  int32_t type = 0;
  domain->Name(&name);
  domain->FieldType(&type);
  if (com::ComPtr<ICodedValueDomain> coded = com::ComPtr<IDomain>(domain).As<ICodedValueDomain>()) {
    int32_t count = 0;
    coded->CodeCount(&count);
    for (int32_t i = 0; i < count; ++i) {
      com::Bstr codeName;
      com::Variant value;
      coded->Name(i, &codeName);
      coded->Value(i, &value);
    }
  }
  if (com::ComPtr<IRangeDomain> range = com::ComPtr<IDomain>(domain).As<IRangeDomain>()) {
    com::Variant low, high;
    range->MinValue(&low);
    range->MaxValue(&high);
  }
}

// Returns the count that bounds ReadTable's loop over row values; null fields or a failed count
// give 0, so no values are asked for. A field that cannot be fetched is skipped here but stays in
// the count: with three fields and the second refused, ReadTable still asks a row for values 0, 1
// and 2.
inline int32_t ReadFields(IFields* fields) {
  int32_t count = 0;
  if (!fields || FAILED(fields->FieldCount(&count))) return 0;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IField> field;
    if (FAILED(fields->Field(i, field.ReleaseAndGetAddressOf())) || !field) continue;
    com::Bstr name, alias;
    int32_t type = 0, length = 0;
    VARIANT_BOOL nullable = VARIANT_FALSE, valid = VARIANT_FALSE;
    com::Variant value;
    field->Name(&name);
    field->AliasName(&alias);
    field->Type(&type);
    field->Length(&length);
    field->IsNullable(&nullable);
    field->DefaultValue(&value);
    // Whatever DefaultValue left in the variant, even after a failure, goes through the field's
    // own check; the verdict is dropped.
    field->CheckValue(value, &valid);
    com::ComPtr<IDomain> domain;
    if (SUCCEEDED(field->Domain(domain.ReleaseAndGetAddressOf()))) ReadDomain(domain.Get());
    com::ComPtr<IGeometryDef> geometry;
    // Success alone is not enough: the call may succeed and still leave the pointer null, which
    // the next calls would dereference.
    if (SUCCEEDED(field->GeometryDef(geometry.ReleaseAndGetAddressOf())) && geometry) {
      int32_t shapeType = 0;
      VARIANT_BOOL hasZ = VARIANT_FALSE;
      geometry->GeometryType(&shapeType);
      geometry->HasZ(&hasZ);
      com::ComPtr<ISpatialReference> reference;
      if (SUCCEEDED(geometry->SpatialReference(reference.ReleaseAndGetAddressOf())))
        ReadSpatialReference(reference.Get());
    }
  }
  return count;
}

// The envelope is asked for whatever IsEmpty answers, so an empty shape takes that path too.
inline void ReadShape(IGeometry* shape) {
  if (!shape) return;
  VARIANT_BOOL empty = VARIANT_TRUE;
  shape->IsEmpty(&empty);
  com::ComPtr<IEnvelope> envelope;
  shape->Envelope(envelope.ReleaseAndGetAddressOf());
}

// The table must not be null. Fields come first because their count is needed for the rows, and a
// table that refuses them is left unread. RowCount's answer is not used to bound the row loop, so
// a wrong count cannot lengthen it.
inline void ReadTable(ITable* table) {
  com::ComPtr<IFields> fields;
  if (FAILED(table->Fields(fields.ReleaseAndGetAddressOf()))) return;
  const int32_t fieldCount = ReadFields(fields.Get());
  int32_t rows = 0;
  table->RowCount(nullptr, &rows);
  com::ComPtr<ICursor> cursor;
  if (FAILED(table->Search(nullptr, VARIANT_FALSE, cursor.ReleaseAndGetAddressOf())) || !cursor)
    return;
  com::ComPtr<IRow> row;
  // The cap is tested before NextRow, so a table of 1000 rows stops after 64 and the 65th is not
  // fetched. Comparing with S_OK rather than using SUCCEEDED matters, since S_FALSE is also a
  // success code and would not end the loop.
  for (size_t read = 0;
       read < kMostRows && cursor->NextRow(row.ReleaseAndGetAddressOf()) == S_OK && row; ++read) {
    for (int32_t i = 0; i < fieldCount; ++i) {
      com::Variant value;
      row->Value(i, &value);
    }
    if (com::ComPtr<IFeature> feature = row.As<IFeature>()) {
      com::ComPtr<IGeometry> shape;
      if (SUCCEEDED(feature->Shape(shape.ReleaseAndGetAddressOf()))) ReadShape(shape.Get());
    }
  }
}

// The dataset must not be null; ReadWorkspace checks that before calling. The interface queries
// are not alternatives: one object may answer several and is then read through all of those.
inline void ReadDataset(IDataset* dataset) {
  com::Bstr name;
  int32_t type = 0;
  dataset->Name(&name);
  dataset->Type(&type);
  com::ComPtr<IDataset> held(dataset);
  if (com::ComPtr<IGeoDataset> geo = held.As<IGeoDataset>()) {
    com::ComPtr<ISpatialReference> reference;
    if (SUCCEEDED(geo->SpatialReference(reference.ReleaseAndGetAddressOf())))
      ReadSpatialReference(reference.Get());
    com::ComPtr<IEnvelope> extent;
    geo->Extent(extent.ReleaseAndGetAddressOf());
  }
  if (com::ComPtr<IObjectClassInfo> info = held.As<IObjectClassInfo>()) {
    com::Bstr alias, oid;
    int32_t id = 0;
    info->AliasName(&alias);
    info->OIDFieldName(&oid);
    info->ObjectClassID(&id);
  }
  if (com::ComPtr<IDatasetItemList> classes = held.As<IDatasetItemList>()) {
    int32_t count = 0;
    classes->ClassCount(&count);
    // Members are fetched but not passed back to ReadDataset, so this goes one level deep and
    // cannot recurse.
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IUnknown> member;
      classes->Class(i, member.ReleaseAndGetAddressOf());
    }
  }
  if (com::ComPtr<ITable> table = held.As<ITable>()) ReadTable(table.Get());
}

// The workspace must not be null. The two ways of listing may reach the same dataset, which is
// then read twice, through separately obtained pointers.
inline void ReadWorkspace(IDataWorkspace* workspace) {
  com::ComPtr<IEnumDatasetNames> names;
  if (SUCCEEDED(workspace->DatasetNames(gdb::kDatasetAny, names.ReleaseAndGetAddressOf())) &&
      names) {
    com::ComPtr<IDatasetNameInfo> name;
    // A dataset that refuses to open is passed over and the enumeration continues; anything but
    // S_OK from Next ends it.
    while (names->Next(name.ReleaseAndGetAddressOf()) == S_OK && name) {
      com::ComPtr<IDataset> dataset;
      if (SUCCEEDED(name->Open(dataset.ReleaseAndGetAddressOf())) && dataset)
        ReadDataset(dataset.Get());
    }
  }
  // The feature datasets' own lists, and the classes opened by their kind.
  for (int32_t type : {gdb::kDatasetFeatureDataset, gdb::kDatasetFeatureClass}) {
    com::ComPtr<IEnumDataset> datasets;
    if (FAILED(workspace->Datasets(type, datasets.ReleaseAndGetAddressOf())) || !datasets) continue;
    com::ComPtr<IDataset> dataset;
    while (datasets->Next(dataset.ReleaseAndGetAddressOf()) == S_OK && dataset)
      ReadDataset(dataset.Get());
  }
  com::ComPtr<IDataWorkspace> held(workspace);
  if (com::ComPtr<IWorkspaceDomains> domains = held.As<IWorkspaceDomains>()) {
    std::vector<std::string> domainNames;
    domains->DomainNames(&domainNames);
    // Domains are looked up again by the names just listed. Success with a null domain needs no
    // check here, because ReadDomain returns on null.
    for (const std::string& domainName : domainNames) {
      com::ComPtr<IDomain> domain;
      if (SUCCEEDED(domains->DomainByName(com::Bstr(domainName), domain.ReleaseAndGetAddressOf())))
        ReadDomain(domain.Get());
    }
  }
}

}  // namespace fuzz
