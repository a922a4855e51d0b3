#include "PrivateDataObject.h"

#include "PrivateDataSet.h"
#include "com/OutParam.h"

namespace surveycore {

// An import makes one for every record: one table pointer, the values and parents in place.
static_assert(sizeof(PrivateDataObject) <= 11 * sizeof(void*));

namespace {

// Cleared when that object goes, so that it names a live object or none.
thread_local PrivateDataObject* latestMade = nullptr;

}  // namespace

PrivateDataObject::PrivateDataObject() {
  latestMade = this;
}

PrivateDataObject::~PrivateDataObject() {
  if (latestMade == this) latestMade = nullptr;
}

PrivateDataObject* PrivateDataObject::LatestMadeAs(IDataObject* object) {
  return latestMade && static_cast<IDataObject*>(latestMade) == object ? latestMade : nullptr;
}

PrivateDataObject* PrivateDataObject::Of(IUnknown* object) {
  void* link = nullptr;
  if (!object || FAILED(object->QueryInterface(IPrivateDataObjectLink::kIid, &link)))
    return nullptr;
  auto* found = static_cast<PrivateDataObject*>(static_cast<IDataObject*>(link));
  found->Release();  // the caller holds `object`, and so the object at its bottom
  return found;
}

HRESULT PrivateDataObject::QueryFallback(REFIID iid, void** ppv) {
  if (iid != IPrivateDataObjectLink::kIid) return ComObject::QueryFallback(iid, ppv);
  *ppv = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

HRESULT PrivateDataObject::ObjectID(int32_t* id) {
  return com::Out(id, id_);
}

size_t PrivateDataObject::FieldBound() const {
  return set_ ? static_cast<size_t>(set_->FieldTotal()) : values_.Bound();
}

HRESULT PrivateDataObject::GetValue(int32_t field, com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (!InBound(field)) return E_INVALIDARG;
  // A field never written, or added after the object was made, reads empty.
  return values_.Get(field, value);
}

HRESULT PrivateDataObject::PutValue(int32_t field, const com::Variant& value) {
  if (!InBound(field)) return E_INVALIDARG;
  return values_.Put(field, value, set_ ? &set_->UsualSizes().values : nullptr);
}

HRESULT PrivateDataObject::DataObjectSet(IDataObjectSet** set) {
  if (HRESULT hr = com::CheckOut(set); FAILED(hr)) return hr;
  if (!set_) return E_FAIL;
  // The outermost layer of the set, as its holders know it.
  return set_->ControllingUnknown()->QueryInterface(IDataObjectSet::kIid,
                                                    reinterpret_cast<void**>(set));
}

HRESULT PrivateDataObject::ParentCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(parents_.Size()));
}

HRESULT PrivateDataObject::Parent(int32_t index, IDataObject** parent, int32_t* role) {
  if (HRESULT hr = com::CheckOut(parent, role); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= parents_.Size()) return E_INVALIDARG;
  *role = parents_[index].role;
  return parents_[index].parent.CopyTo(parent);
}

HRESULT PrivateDataObject::AddParent(IDataObject* parent, int32_t role) {
  if (!parent) return E_INVALIDARG;
  // Identities are compared once asked: an import relates every record to two or three parents.
  IUnknown* identity = PrivateDataIdentityOf(parent);
  // An object held by itself would never be freed.
  if (identity && identity == ControllingUnknown()) return E_INVALIDARG;
  for (size_t i = 0; identity && i < parents_.Size(); ++i)
    if (parents_[i].role == role && PrivateDataIdentityOf(parents_[i].parent.Get()) == identity)
      return S_FALSE;
  parents_.Add(parent, role, set_ ? &set_->UsualSizes().parents : nullptr);
  if (set_) set_->ParentAdded(id_, identity, role);
  return S_OK;
}

HRESULT PrivateDataObject::RemoveParent(IDataObject* parent, int32_t role) {
  if (!parent) return E_INVALIDARG;
  auto removed = parents_.RemoveIf([&](const PrivateDataObjectParents::Relation& relation) {
    return relation.role == role && com::IsSameObject(relation.parent.Get(), parent);
  });
  if (set_)
    for (size_t i = 0; i < removed; ++i)
      set_->ParentRemoved(id_, PrivateDataIdentityOf(parent), role);
  return removed ? S_OK : S_FALSE;
}

void PrivateDataObject::Attach(PrivateDataSet* set, int32_t id) {
  set_ = set;
  id_ = id;
}

void PrivateDataObject::Detach() {
  set_ = nullptr;
  id_ = 0;
}

}  // namespace surveycore
