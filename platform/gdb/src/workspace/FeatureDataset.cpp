/*
 * Builds feature classes from a caller's field list and presents a feature dataset as a container
 * of them. CreateFeatureClassIn turns the fields into a TableSchema, validates the shape field,
 * creates the table and opens the result; the dataset's CreateFeatureClass passes its own name and
 * spatial reference into it. The dataset object stores no member list: counting, lookup by index
 * or id and the extent query gdb_items again through MemberNames, while Subsets lists members
 * through a DatasetName.
 */
#include "workspace/FeatureDataset.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/OutParam.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "tables/ObjectClass.h"
#include "workspace/DatasetName.h"
#include "workspace/EnumDataset.h"

namespace gdb {

com::ComPtr<IFeatureClass> CreateFeatureClassIn(IDataWorkspace* workspace,
                                                const std::string& featureDataset,
                                                ISpatialReference* datasetReference,
                                                const std::string& name, IFields* fields,
                                                const std::string& shapeFieldName,
                                                int32_t featureType) {
  if (!fields)
    throw com::ComError(E_INVALIDARG, "A feature class needs fields", kGeodatabaseSource);
  TableSchema schema;
  schema.name = name;
  schema.kind = kDatasetFeatureClass;
  schema.featureDataset = featureDataset;
  schema.shapeField = shapeFieldName;
  schema.featureType = featureType;
  // The dataset's reference wins: a shape field is asked for its own only while this is null, so a
  // class made in a dataset with a reference takes that one.
  com::ComPtr<ISpatialReference> reference(datasetReference);
  int32_t count = 0;
  com::ThrowIfFailed(fields->FieldCount(&count));
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IField> field;
    com::ThrowIfFailed(fields->Field(i, field.ReleaseAndGetAddressOf()));
    if (!field) throw com::ComError(E_INVALIDARG, "The field list has a gap", kGeodatabaseSource);
    FieldInfo info = ReadField(field.Get());
    if (info.type == kFieldOID) schema.oidField = info.name;
    if (info.type == kFieldGeometry) {
      com::ComPtr<IGeometryDef> definition;
      field->GeometryDef(definition.ReleaseAndGetAddressOf());
      // Without a definition there is no shape type to record, so creation stops here, before the
      // table is made.
      if (!definition)
        throw com::ComError(E_INVALIDARG, "The shape field has no geometry definition",
                            kGeodatabaseSource);
      definition->GeometryType(&schema.shapeType);
      VARIANT_BOOL hasZ = VARIANT_FALSE;
      definition->HasZ(&hasZ);
      schema.hasZ = hasZ != VARIANT_FALSE;
      if (!reference) definition->SpatialReference(reference.ReleaseAndGetAddressOf());
      // A name passed by the caller is kept; otherwise the first geometry field supplies it.
      if (schema.shapeField.empty()) schema.shapeField = info.name;
    }
    // info is moved from here, so its name and type have to be read above this line.
    schema.fields.push_back(std::move(info));
  }
  int shape = schema.FieldIndex(schema.shapeField);
  // The shape field name may have come from the caller, so it is matched against the fields:
  // naming an absent field or one that is not geometry fails here. A shape type outside 1 to 4,
  // such as 5, is refused too.
  if (shape < 0 || schema.fields[static_cast<size_t>(shape)].type != kFieldGeometry ||
      schema.shapeType < 1 || schema.shapeType > 4)
    throw com::ComError(E_INVALIDARG,
                        "The feature class has no shape field '" + schema.shapeField + "'",
                        kGeodatabaseSource);
  std::shared_ptr<Database> db = ConnectionOf(workspace);
  CreateTable(*db, schema, reference.Get());
  com::ComPtr<IFeatureClass> made;
  // The new class is opened by name from the workspace, and the call fails if the object does not
  // offer IFeatureClass.
  com::ThrowIfFailed(OpenObjectClass(workspace, name).As(&made));
  return made;
}

FeatureDataset::FeatureDataset(com::ComPtr<IDataWorkspace> workspace, std::string name,
                               com::ComPtr<ISpatialReference> reference)
    : workspace_(std::move(workspace)), name_(std::move(name)), reference_(std::move(reference)) {}

HRESULT FeatureDataset::CreateFeatureClass(const com::Bstr& name, IFields* fields, IUnknown*,
                                           IUnknown*, int32_t featureType,
                                           const com::Bstr& shapeFieldName, const com::Bstr&,
                                           IFeatureClass** featureClass) {
  if (HRESULT hr = com::CheckOut(featureClass); FAILED(hr)) return hr;
  return com::ComCall([&] {
    CreateFeatureClassIn(workspace_.Get(), name_, reference_.Get(), name.str(), fields,
                         shapeFieldName.str(), featureType)
        .CopyTo(featureClass);
  });
}

HRESULT FeatureDataset::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(name_));
}

HRESULT FeatureDataset::Type(int32_t* type) {
  return com::Out(type, kDatasetFeatureDataset);
}

HRESULT FeatureDataset::Workspace(IDataWorkspace** workspace) {
  return com::Out(workspace, workspace_);
}

HRESULT FeatureDataset::FullName(com::Bstr* fullName) {
  if (HRESULT hr = com::CheckOut(fullName); FAILED(hr)) return hr;
  return com::ComCall(
      [&] { *fullName = com::Bstr(ConnectionOf(workspace_.Get())->Path() + "\\" + name_); });
}

HRESULT FeatureDataset::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, reference_);
}

// The union of its classes' extents.
HRESULT FeatureDataset::Extent(IEnvelope** extent) {
  if (HRESULT hr = com::CheckOut(extent); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<IEnvelope> total;
    com::ThrowIfFailed(com::CreateObject(geometry::kClsidEnvelope, &total));
    // Set before the first Union, so the total is given the dataset's reference even when there
    // are no classes to merge.
    total->SetSpatialReference(reference_.Get());
    for (const std::string& name : MemberNames()) {
      com::ComPtr<IEnvelope> part;
      // A class that fails to open or to report its extent ends the whole call. The result is
      // assigned after the loop, so no partial union is handed out.
      com::ThrowIfFailed(
          OpenObjectClass(workspace_.Get(), name)->Extent(part.ReleaseAndGetAddressOf()));
      total->Union(part.Get());
    }
    *extent = total.Detach();
  });
}

// The order of the rows makes a name's place in this list its index in Class. The query runs on
// each call, so a class added between two calls shows up in the second.
std::vector<std::string> FeatureDataset::MemberNames() {
  std::shared_ptr<Database> db = ConnectionOf(workspace_.Get());
  Statement s = db->Prepare(
      "SELECT name FROM gdb_items WHERE kind = 5 AND feature_dataset = ? ORDER BY rowid");
  s.Bind(1, com::Variant(name_));
  std::vector<std::string> names;
  while (s.Step()) names.push_back(s.Text(0));
  return names;
}

HRESULT FeatureDataset::ClassCount(int32_t* count) {
  if (HRESULT hr = com::CheckOut(count); FAILED(hr)) return hr;
  return com::ComCall([&] { *count = static_cast<int32_t>(MemberNames().size()); });
}

HRESULT FeatureDataset::Class(int32_t index, IUnknown** featureClass) {
  return ClassOfList(workspace_.Get(), MemberNames(), index, featureClass);
}

HRESULT FeatureDataset::ClassByID(int32_t id, IUnknown** featureClass) {
  return ClassOfListByID(workspace_.Get(), MemberNames(), id, "dataset", featureClass);
}

HRESULT FeatureDataset::Subsets(IEnumDataset** datasets) {
  if (HRESULT hr = com::CheckOut(datasets); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<DatasetName> own;
    // A name object for this dataset is made on the spot so that DatasetName does the listing; its
    // objectClassId keeps the default of -1.
    com::ThrowIfFailed(
        com::MakeObject(&own, workspace_, DatasetNameEntry{name_, kDatasetFeatureDataset}));
    com::ComPtr<IEnumDatasetNames> members;
    com::ThrowIfFailed(own->FeatureClassNames(members.ReleaseAndGetAddressOf()));
    std::vector<com::ComPtr<IDatasetNameInfo>> names;
    // Each pass releases the previous name before Next fills the variable, and the vector holds
    // its own reference through the copy. No dataset is opened here; that waits for
    // EnumDataset::Next.
    for (com::ComPtr<IDatasetNameInfo> name;
         members->Next(name.ReleaseAndGetAddressOf()) == S_OK && name;)
      names.push_back(name);
    com::ComPtr<EnumDataset> list;
    com::ThrowIfFailed(com::MakeObject(&list, std::move(names)));
    *datasets = list.Detach();
  });
}

}  // namespace gdb
