#include "PrivateDataSet.h"

#include <algorithm>

#include "FieldsView.h"
#include "ListEnumerator.h"
#include "PrivateDataObjectLink.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "survey/types/DataSetKind.h"
#include "win/Text.h"

namespace surveycore {

namespace {

using ObjectEnumerator = ListEnumerator<IEnumDataObject, IDataObject>;

bool HasParent(IDataObject* child, IDataObject* parent, const int32_t* role) {
  int32_t count = 0;
  if (FAILED(child->ParentCount(&count))) return false;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> candidate;
    int32_t candidateRole = 0;
    if (FAILED(child->Parent(i, candidate.ReleaseAndGetAddressOf(), &candidateRole))) continue;
    if ((!role || candidateRole == *role) && com::IsSameObject(candidate.Get(), parent))
      return true;
  }
  return false;
}

void DetachObject(IDataObject* object) {
  com::ComPtr<IPrivateDataObjectLink> link;
  if (SUCCEEDED(com::QueryTo(object, &link))) link->Detach();
}

}  // namespace

PrivateDataSet::~PrivateDataSet() {
  DetachAll();
}

void PrivateDataSet::DetachAll() {
  for (const auto& object : objects_) DetachObject(object.Get());
}

int32_t PrivateDataSet::IndexOfField(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (win::EqualsNoCase(fields_[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

HRESULT PrivateDataSet::FieldCount(int32_t* count) {
  return com::Out(count, FieldTotal());
}

HRESULT PrivateDataSet::Name(com::Bstr* name) {
  return com::Out(name, name_);
}

HRESULT PrivateDataSet::SetName(const com::Bstr& name) {
  name_ = name;
  return S_OK;
}

HRESULT PrivateDataSet::Kind(int32_t* kind) {
  return com::Out(kind, survey::kDataSetKindNone);
}

HRESULT PrivateDataSet::Count(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(objects_.size()));
}

HRESULT PrivateDataSet::Item(int32_t index, IDataObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= objects_.size()) return E_INVALIDARG;
  return objects_[index].CopyTo(object);
}

HRESULT PrivateDataSet::ItemByID(int32_t id, IDataObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  for (const auto& candidate : objects_) {
    int32_t candidateId = 0;
    if (SUCCEEDED(candidate->ObjectID(&candidateId)) && candidateId == id)
      return candidate.CopyTo(object);
  }
  return S_FALSE;
}

HRESULT PrivateDataSet::ElementClass(IClassIdentifier** elementClass) {
  if (HRESULT hr = com::CheckOut(elementClass); FAILED(hr)) return hr;
  // On its own, a generic set makes generic objects.
  com::ComPtr<com::ClassIdentifier> identifier;
  if (HRESULT hr = com::MakeObject(&identifier); FAILED(hr)) return hr;
  if (HRESULT hr = identifier->SetGuid(kClsidPrivateDataObject, 0); FAILED(hr)) return hr;
  return identifier->QueryInterface(IClassIdentifier::kIid, reinterpret_cast<void**>(elementClass));
}

HRESULT PrivateDataSet::AddField(IField* field, int32_t* index) {
  if (!field) return E_INVALIDARG;
  com::Bstr name;
  if (HRESULT hr = field->Name(&name); FAILED(hr)) return hr;
  // Fields are found by name, so a name must be there and be unique.
  if (name.IsEmpty() || IndexOfField(name.str()) >= 0) return E_INVALIDARG;
  fields_.push_back({field, name.str(), nullptr, nullptr});
  if (index) *index = FieldTotal() - 1;
  return S_OK;
}

HRESULT PrivateDataSet::CreateDataObject(IDataObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  // The outermost set names the class: its layers wrap this set, and its
  // objects wrap the generic object the same way.
  com::ComPtr<IDataObjectSet> outermost;
  if (HRESULT hr = com::QueryTo(ControllingUnknown(), &outermost); FAILED(hr)) return hr;
  com::ComPtr<IClassIdentifier> elementClass;
  if (HRESULT hr = outermost->ElementClass(elementClass.ReleaseAndGetAddressOf()); FAILED(hr))
    return hr;
  com::ComPtr<IUID> uid;
  CLSID clsid = GUID_NULL;
  if (!elementClass || FAILED(com::QueryTo(elementClass.Get(), &uid)) ||
      FAILED(uid->Guid(&clsid, nullptr)))
    return E_UNEXPECTED;

  com::ComPtr<IDataObject> made;
  if (HRESULT hr = com::CreateObject(clsid, &made); FAILED(hr)) return hr;
  // An element class without a generic object at its bottom cannot hold values.
  com::ComPtr<IPrivateDataObjectLink> link;
  if (FAILED(com::QueryTo(made.Get(), &link))) return E_UNEXPECTED;
  link->Attach(this, nextId_++);
  objects_.push_back(made);
  return made.CopyTo(object);
}

HRESULT PrivateDataSet::RemoveDataObject(IDataObject* object) {
  if (!object) return E_INVALIDARG;
  auto found = std::find_if(objects_.begin(), objects_.end(), [&](const auto& candidate) {
    return com::IsSameObject(candidate.Get(), object);
  });
  if (found == objects_.end()) return S_FALSE;
  DetachObject(found->Get());
  objects_.erase(found);
  return S_OK;
}

HRESULT PrivateDataSet::RemoveAll() {
  DetachAll();
  objects_.clear();
  return S_OK;
}

HRESULT PrivateDataSet::Related(IDataObject* parent, const int32_t* role,
                                IEnumDataObject** objects) {
  if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
  if (!parent) return E_INVALIDARG;
  std::vector<com::ComPtr<IDataObject>> related;
  for (const auto& object : objects_)
    if (HasParent(object.Get(), parent, role)) related.push_back(object);
  return ObjectEnumerator::Make(std::move(related), objects);
}

HRESULT PrivateDataSet::ObjectsOfParent(IDataObject* parent, IEnumDataObject** objects) {
  return Related(parent, nullptr, objects);
}

HRESULT PrivateDataSet::ObjectsOfParentInRole(IDataObject* parent, int32_t role,
                                              IEnumDataObject** objects) {
  return Related(parent, &role, objects);
}

HRESULT PrivateDataSet::ObjectsWithValue(int32_t field, const com::Variant& value,
                                         IEnumDataObject** objects) {
  if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
  if (!ValidField(field)) return E_INVALIDARG;
  std::vector<com::ComPtr<IDataObject>> matching;
  for (const auto& object : objects_) {
    com::Variant held;
    if (FAILED(object->GetValue(field, &held))) continue;
    if (VarCmp(&held, &value, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ) matching.push_back(object);
  }
  return ObjectEnumerator::Make(std::move(matching), objects);
}

HRESULT PrivateDataSet::ParentsOfObjectInRole(IDataObject* child, int32_t role,
                                              IEnumDataObject** objects) {
  if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
  if (!child) return E_INVALIDARG;
  std::vector<com::ComPtr<IDataObject>> parents;
  for (const auto& object : objects_)
    if (HasParent(child, object.Get(), &role)) parents.push_back(object);
  return ObjectEnumerator::Make(std::move(parents), objects);
}

HRESULT PrivateDataSet::Fields(IFields** fields) {
  if (HRESULT hr = com::CheckOut(fields); FAILED(hr)) return hr;
  return com::CreateInstance<FieldsView>(nullptr, IFields::kIid, reinterpret_cast<void**>(fields),
                                         this);
}

HRESULT PrivateDataSet::Field(int32_t index, IField** field) {
  if (HRESULT hr = com::CheckOut(field); FAILED(hr)) return hr;
  if (!ValidField(index)) return E_INVALIDARG;
  return fields_[index].field.CopyTo(field);
}

HRESULT PrivateDataSet::FieldScalarReference(int32_t index, IScalarReference** reference,
                                             IClassIdentifier** unitCategory) {
  if (!ValidField(index)) return E_INVALIDARG;
  if (reference) fields_[index].unit.CopyTo(reference);
  if (unitCategory) fields_[index].category.CopyTo(unitCategory);
  return S_OK;
}

HRESULT PrivateDataSet::SetFieldScalarReference(int32_t index, IScalarReference* reference,
                                                IClassIdentifier* unitCategory) {
  if (!ValidField(index)) return E_INVALIDARG;
  fields_[index].unit = reference;
  fields_[index].category = unitCategory;
  return S_OK;
}

HRESULT PrivateDataSet::FindField(const com::Bstr& name, int32_t* index) {
  if (HRESULT hr = com::CheckOut(index); FAILED(hr)) return hr;
  *index = IndexOfField(name.str());
  return *index < 0 ? S_FALSE : S_OK;
}

}  // namespace surveycore
