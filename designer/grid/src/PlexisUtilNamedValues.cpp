// The designer's named values on diagram and element types, and the look-up of the feature
// class an object type stands for.
#include "NamedValueStore.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "gdb/WorkspaceInterfaces.h"
#include "grid/PlexisUtil.h"
#include "schematic/UserDataKey.h"

namespace designer::PlexisUtil {

namespace {

// Answers null for a null diagram type, a value that is not a class identifier, or an identifier
// with empty text; null is also the fallback given to Quietly.
com::ComPtr<IClassIdentifier> GetClsid(IUnknown* diagramType, const char* name) {
  return Quietly<com::ComPtr<IClassIdentifier>>(nullptr, [&]() -> com::ComPtr<IClassIdentifier> {
    if (!diagramType) return nullptr;
    auto clsid = As<IClassIdentifier>(ReadValue(diagramType, name).punkVal.Get());
    if (!clsid) return nullptr;
    com::Variant text;
    com::ThrowIfFailed(clsid->Value(&text));
    // An identifier without text counts as none, so CreateBuilder does not try to create an object
    // from an empty class identifier.
    return com::ToText(text).empty() ? nullptr : clsid;
  });
}

// Does not return null: without a stored set the caller gets a new, empty one. That set is not
// stored, so changes to it last only if the caller passes it to the matching setter.
com::ComPtr<IPropertySet> GetPropertySet(IUnknown* diagramType, const char* name) {
  auto stored = Quietly<com::ComPtr<IPropertySet>>(nullptr, [&] {
    return diagramType ? As<IPropertySet>(ReadValue(diagramType, name).punkVal.Get()) : nullptr;
  });
  if (stored) return stored;
  com::ComPtr<com::PropertySet> fresh;
  // Stands outside Quietly, so a failure to make the set reaches the caller.
  com::ThrowIfFailed(com::MakeObject(&fresh));
  return fresh;
}

// A null diagram type is ignored. The type says how the reference is wrapped: VT_DISPATCH for
// class identifiers, VT_UNKNOWN for property sets.
void SetObject(IUnknown* diagramType, const char* name, IUnknown* object, VARTYPE type) {
  if (diagramType) StoreValue(diagramType, name, ObjectReference(object, type));
}

// The feature class of that id in the workspace: first inside its feature datasets, then among
// the feature classes that stand directly in it.
com::ComPtr<IUnknown> FindFeatureClass(IDataWorkspace* workspace, int32_t id) {
  com::ComPtr<IEnumDataset> datasets;
  com::ComPtr<IDataset> dataset;
  com::ThrowIfFailed(
      workspace->Datasets(gdb::kDatasetFeatureDataset, datasets.ReleaseAndGetAddressOf()));
  // Any answer but S_OK ends the walk, S_FALSE at the end of the enumeration included.
  while (datasets->Next(dataset.ReleaseAndGetAddressOf()) == S_OK) {
    auto container = As<IDatasetItemList>(dataset.Get());
    if (!container) com::ThrowIfFailed(E_NOINTERFACE);
    com::ComPtr<IUnknown> found;
    // A container without the class answers with a failure: look in the next one.
    if (FAILED(container->ClassByID(id, found.ReleaseAndGetAddressOf()))) continue;
    // An object of that id that is not a feature class does not end the search; the next dataset
    // is tried.
    if (auto featureClass = As<IFeatureClassInfo>(found.Get())) return featureClass;
  }
  // Reached only when no feature dataset gave the class. The datasets here are feature classes
  // themselves, so their ids are compared one by one.
  com::ThrowIfFailed(
      workspace->Datasets(gdb::kDatasetFeatureClass, datasets.ReleaseAndGetAddressOf()));
  while (datasets->Next(dataset.ReleaseAndGetAddressOf()) == S_OK) {
    auto featureClass = As<IFeatureClassInfo>(dataset.Get());
    if (!featureClass) com::ThrowIfFailed(E_NOINTERFACE);
    int32_t classId = 0;
    com::ThrowIfFailed(featureClass->ObjectClassID(&classId));
    if (classId == id) return featureClass;
  }
  return nullptr;
}

}  // namespace

// Gives -1 for a null object type and as the fallback for a failed read. GetObjectClass accepts
// only ids above 0, so -1 cannot be taken for a class.
int32_t GetObjectClassID(IUnknown* objectType) {
  return Quietly<int32_t>(-1, [&] {
    if (!objectType) return -1;
    return com::ToInt32(ReadValue(objectType, kObjectClassID));
  });
}

// A data source stored under kObjectClassDS takes precedence over the object type's own one.
com::ComPtr<IVxDataSource> GetObjectClassDS(IUnknown* objectType) {
  return Quietly<com::ComPtr<IVxDataSource>>(nullptr, [&]() -> com::ComPtr<IVxDataSource> {
    auto values = As<IVxUserDataValues>(objectType);
    if (!values) return nullptr;
    com::Variant value;
    // The result is tested rather than thrown, because a missing value must lead on to the object
    // type's own data source instead of leaving the lambda.
    if (SUCCEEDED(values->GetValue(schematic::UserDataKey(kObjectClassDS).Get(), &value))) {
      if (auto dataSource = As<IVxDataSource>(value.punkVal.Get())) return dataSource;
    }
    com::ComPtr<IVxDataSource> own;
    // The result code is not examined; a null pointer tells the caller there is no data source.
    if (auto type = As<IVxObjectType>(objectType)) type->DataSource(own.ReleaseAndGetAddressOf());
    return own;
  });
}

// Goes from the data source to its connection, takes that as a workspace and looks up the stored
// id there. A missing link in this chain gives null, so callers must test the result.
com::ComPtr<IObjectClassInfo> GetObjectClass(IUnknown* objectType) {
  return Quietly<com::ComPtr<IObjectClassInfo>>(nullptr, [&]() -> com::ComPtr<IObjectClassInfo> {
    auto values = As<IVxUserDataValues>(objectType);
    if (!values) return nullptr;
    auto dataSource = GetObjectClassDS(objectType);
    if (!dataSource) return nullptr;
    com::ComPtr<IUnknown> connection;
    com::ThrowIfFailed(dataSource->Connection(connection.ReleaseAndGetAddressOf()));
    auto workspace = As<IDataWorkspace>(connection.Get());
    if (!workspace) return nullptr;
    com::Variant value;
    com::ThrowIfFailed(values->GetValue(schematic::UserDataKey(kObjectClassID).Get(), &value));
    const int32_t id = com::ToInt32(value);
    // Ids start at 1 here; anything lower answers null without walking the workspace's datasets.
    if (id <= 0) return nullptr;
    return As<IObjectClassInfo>(FindFeatureClass(workspace.Get(), id).Get());
  });
}

com::ComPtr<IVxValueObject> GetDiagramClass(IUnknown* diagramType) {
  return Quietly<com::ComPtr<IVxValueObject>>(nullptr, [&] {
    return diagramType ? As<IVxValueObject>(ReadValue(diagramType, kDiagramClass).punkVal.Get())
                       : nullptr;
  });
}

// Null means no usable builder class, which CreateBuilder and IsBuilderCLSID both rely on.
com::ComPtr<IClassIdentifier> GetBuilderCLSID(IUnknown* diagramType) {
  return GetClsid(diagramType, kBuilderCLSID);
}

void SetBuilderCLSID(IUnknown* diagramType, IClassIdentifier* clsid) {
  SetObject(diagramType, kBuilderCLSID, clsid, VT_DISPATCH);
}

com::ComPtr<IClassIdentifier> GetAlgorithmCLSID(IUnknown* diagramType) {
  return GetClsid(diagramType, kAlgorithmCLSID);
}

void SetAlgorithmCLSID(IUnknown* diagramType, IClassIdentifier* clsid) {
  SetObject(diagramType, kAlgorithmCLSID, clsid, VT_DISPATCH);
}

// Callers may pass the result on untested, as it is an empty set when nothing is stored.
com::ComPtr<IPropertySet> GetBuilderPropertySet(IUnknown* diagramType) {
  return GetPropertySet(diagramType, kBuilderPropertySet);
}

// LoadRuleTypes calls this with the set read back from the builder, replacing the stored one.
void SetBuilderPropertySet(IUnknown* diagramType, IPropertySet* propertySet) {
  SetObject(diagramType, kBuilderPropertySet, propertySet, VT_UNKNOWN);
}

com::ComPtr<IPropertySet> GetAlgorithmPropertySet(IUnknown* diagramType) {
  return GetPropertySet(diagramType, kAlgorithmPropertySet);
}

void SetAlgorithmPropertySet(IUnknown* diagramType, IPropertySet* propertySet) {
  SetObject(diagramType, kAlgorithmPropertySet, propertySet, VT_UNKNOWN);
}

}  // namespace designer::PlexisUtil
