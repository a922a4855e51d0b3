/*
 * Makes, opens and lists the representation classes of one workspace. Init must succeed first: it
 * builds the store on the workspace's connection, and until then the other methods answer
 * E_UNEXPECTED. Creating adds two fields to the feature class and then a row to the store; opening
 * and listing go from stored rows back to objects. The objects handed out share this extension's
 * store, so their work goes through the same connection.
 */
#include "display/RepresentationWorkspaceExtension.h"

#include <cctype>

#include "RepresentationStore.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/RepresentationClass.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/Workspaces.h"

namespace display {
namespace {

constexpr const char* kRepresentationSource = "RepresentationWorkspaceExtension";

// The name also becomes the start of two field names, so it is held to letters, digits and
// underscores, with a letter first: "Roads_1" passes, while "1Roads", "_Roads" and an empty name
// do not. The casts are needed because the character tests are undefined for negative char values.
bool IsRepresentationClassName(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

com::ComPtr<IField> NewField(const std::string& name, int32_t type) {
  com::ComPtr<IFieldEdit> field;
  com::ThrowIfFailed(com::CreateObject(gdb::kClsidField, &field));
  com::ThrowIfFailed(field->SetName(com::Bstr(name)));
  com::ThrowIfFailed(field->SetType(type));
  // Nullable, so that features already in the class can go without a value when the field is
  // added.
  com::ThrowIfFailed(field->SetIsNullable(VARIANT_TRUE));
  return field.As<IField>();
}

// The name comes from the dataset interface, and it is the key under which rep_classes ties a
// representation class to its feature class.
std::string DatasetNameOf(IFeatureClass* featureClass) {
  const auto item = com::ComPtr<IFeatureClass>(featureClass).As<IDatasetItem>();
  com::Bstr name;
  if (!item || FAILED(item->Name(&name)))
    throw com::ComError(E_INVALIDARG, "The feature class has no name", kRepresentationSource);
  return name.str();
}

}  // namespace

HRESULT RepresentationWorkspaceExtension::Init(IDataWorkspace* workspace) {
  if (!workspace) return E_POINTER;
  return com::ComCall([&] {
    std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace);
    if (!db)
      throw com::ComError(E_INVALIDARG, "The workspace keeps no geodatabase file",
                          kRepresentationSource);
    // The store's constructor may throw while making its tables. Both members are set after it has
    // succeeded, so a failed first Init leaves store_ null and the other methods still refuse.
    store_ = std::make_shared<RepresentationStore>(std::move(db));
    workspace_ = workspace;
  });
}

HRESULT RepresentationWorkspaceExtension::CreateRepresentationClass(
    IFeatureClass* featureClass, const com::Bstr& name, IRepresentationClass** repClass) {
  if (HRESULT hr = com::CheckOut(repClass); FAILED(hr)) return hr;
  if (!featureClass) return E_POINTER;
  if (!store_) return E_UNEXPECTED;
  return com::ComCall([&] {
    if (!IsRepresentationClassName(name.str()))
      throw com::ComError(E_INVALIDARG,
                          "'" + name.str() + "' is no valid representation class name",
                          kRepresentationSource);
    const auto item = com::ComPtr<IFeatureClass>(featureClass).As<IDatasetItem>();
    com::ComPtr<IDataWorkspace> owner;
    // The tables and the feature class have to be in the same workspace, because opening later
    // looks the stored name up in this one. Identity is compared as COM objects, since two
    // interface pointers to one object may differ.
    if (!item || FAILED(item->Workspace(owner.ReleaseAndGetAddressOf())) ||
        !com::IsSameObject(owner.Get(), workspace_.Get()))
      throw com::ComError(E_INVALIDARG, "The feature class belongs to another workspace",
                          kRepresentationSource);
    // Asked before any field is added, so a taken name leaves the feature class as it was. The
    // lookup ignores case, as the table's UNIQUE rule does.
    if (store_->FindClass(name.str()))
      throw com::ComError(gdb::kNameExists,
                          "A representation class named '" + name.str() + "' exists",
                          kRepresentationSource);
    // The id of 0 holds the place until the store gives one. A class named "Roads" gets the fields
    // Roads_RULEID and Roads_OVERRIDE.
    RepresentationClassRecord record{0, name.str(), DatasetNameOf(featureClass),
                                     name.str() + "_RULEID", name.str() + "_OVERRIDE"};
    // The fields come before the row: if either cannot be added, rep_classes gets no entry naming
    // fields that are not there.
    com::ThrowIfFailed(
        featureClass->AddField(NewField(record.ruleIdField, gdb::kFieldInteger).Get()));
    com::ThrowIfFailed(
        featureClass->AddField(NewField(record.overrideField, gdb::kFieldBlob).Get()));
    record.id = store_->CreateClass(record);
    com::ComPtr<RepresentationClassObject> made;
    com::ThrowIfFailed(
        com::MakeObject(&made, store_, record, com::ComPtr<IFeatureClass>(featureClass)));
    *repClass = com::ComPtr<IRepresentationClass>(made).Detach();
  });
}

HRESULT RepresentationWorkspaceExtension::OpenRepresentationClass(const com::Bstr& name,
                                                                  IRepresentationClass** repClass) {
  if (HRESULT hr = com::CheckOut(repClass); FAILED(hr)) return hr;
  if (!store_) return E_UNEXPECTED;
  // The lambda can end early without an error, so an unknown name is carried out as S_FALSE in
  // this variable; a failure from ComCall takes precedence over it.
  HRESULT result = S_OK;
  const HRESULT hr = com::ComCall([&] {
    const auto record = store_->FindClass(name.str());
    if (!record) {
      result = S_FALSE;
      return;
    }
    com::ComPtr<IFeatureClass> featureClass;
    // The row holds just the feature class's name, so the class is opened anew through the
    // workspace; if that fails, so does the call.
    com::ThrowIfFailed(workspace_.As<IFeatureWorkspace>()->OpenFeatureClass(
        com::Bstr(record->featureClass), featureClass.ReleaseAndGetAddressOf()));
    com::ComPtr<RepresentationClassObject> made;
    com::ThrowIfFailed(com::MakeObject(&made, store_, *record, featureClass));
    *repClass = com::ComPtr<IRepresentationClass>(made).Detach();
  });
  return FAILED(hr) ? hr : result;
}

HRESULT RepresentationWorkspaceExtension::FeatureClassRepresentations(
    IFeatureClass* featureClass, std::vector<com::ComPtr<IRepresentationClass>>* classes) {
  if (!featureClass || !classes) return E_POINTER;
  if (!store_) return E_UNEXPECTED;
  return com::ComCall([&] {
    // Gathered apart from the caller's vector, which is replaced once all the objects are made and
    // is left alone by a failure halfway.
    std::vector<com::ComPtr<IRepresentationClass>> found;
    for (const RepresentationClassRecord& record : store_->ClassesOf(DatasetNameOf(featureClass))) {
      com::ComPtr<RepresentationClassObject> made;
      // The caller's feature class is shared by the objects made here instead of being opened
      // again for each record.
      com::ThrowIfFailed(
          com::MakeObject(&made, store_, record, com::ComPtr<IFeatureClass>(featureClass)));
      found.emplace_back(made);
    }
    *classes = std::move(found);
  });
}

}  // namespace display
