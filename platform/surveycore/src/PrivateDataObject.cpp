#include "PrivateDataObject.h"

#include <memory>

#include "PrivateDataSet.h"
#include "com/OutParam.h"

namespace surveycore {

// An import makes one for every record it reads: the object base, the record and the set.
static_assert(sizeof(PrivateDataObject) <= 7 * sizeof(void*));

namespace {

// Cleared when that object goes, so that it names a live object or none.
thread_local PrivateDataObject* latestMade = nullptr;

const PrivateDataObjectParents kNoParents{};
const PrivateDataObjectValues kNoValues{};

}  // namespace

PrivateDataObject::PrivateDataObject() {
  latestMade = this;
}

PrivateDataObject::~PrivateDataObject() {
  if (latestMade == this) latestMade = nullptr;
  if (set_)
    row_->view = nullptr;  // the set keeps the record
  else
    delete row_;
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

PrivateDataRow& PrivateDataObject::Row() {
  if (!row_) row_ = new PrivateDataRow;
  return *row_;
}

UsualObjectSizes* PrivateDataObject::UsualSizes() const {
  return set_ ? &set_->UsualSizes() : nullptr;
}

HRESULT PrivateDataObject::ObjectID(int32_t* id) {
  return com::Out(id, set_ ? row_->id : 0);
}

size_t PrivateDataObject::FieldBound() const {
  if (set_) return static_cast<size_t>(set_->FieldTotal());
  return row_ && row_->ownValues ? row_->ownValues->Bound() : 0;
}

HRESULT PrivateDataObject::ReadValue(int32_t key, com::Variant* value) const {
  if (set_) return set_->Columns().Get(row_->place, key, value);
  return (row_ && row_->ownValues ? *row_->ownValues : kNoValues).Get(key, value);
}

HRESULT PrivateDataObject::WriteValue(int32_t key, const com::Variant& value) {
  if (set_) return set_->Columns().Put(row_->place, key, value);
  PrivateDataRow& row = Row();
  if (!row.ownValues) row.ownValues = std::make_unique<PrivateDataObjectValues>();
  return row.ownValues->Put(key, value);
}

HRESULT PrivateDataObject::GetValue(int32_t field, com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (!InBound(field)) return E_INVALIDARG;
  // A field never written, or added after the object was made, reads empty.
  return ReadValue(field, value);
}

HRESULT PrivateDataObject::PutValue(int32_t field, const com::Variant& value) {
  if (!InBound(field)) return E_INVALIDARG;
  return WriteValue(field, value);
}

HRESULT PrivateDataObject::GetLayerValue(int32_t slot, com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (slot < 0) return E_INVALIDARG;
  return ReadValue(PrivateDataObjectValues::LayerSlotKey(slot), value);
}

HRESULT PrivateDataObject::PutLayerValue(int32_t slot, const com::Variant& value) {
  if (slot < 0) return E_INVALIDARG;
  return WriteValue(PrivateDataObjectValues::LayerSlotKey(slot), value);
}

HRESULT PrivateDataObject::KeepObject() {
  if (!set_) return S_FALSE;
  if (!row_->viewKept) {
    row_->viewKept = true;
    AddRef();  // the set's, let go when it lets go of the record
  }
  return S_OK;
}

HRESULT PrivateDataObject::DataObjectSet(IDataObjectSet** set) {
  if (HRESULT hr = com::CheckOut(set); FAILED(hr)) return hr;
  if (!set_) return E_FAIL;
  // The outermost layer of the set, as its holders know it.
  return set_->ControllingUnknown()->QueryInterface(IDataObjectSet::kIid,
                                                    reinterpret_cast<void**>(set));
}

HRESULT PrivateDataObject::ParentCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(row_ ? row_->parents.Size() : 0));
}

HRESULT PrivateDataObject::Parent(int32_t index, IDataObject** parent, int32_t* role) {
  if (HRESULT hr = com::CheckOut(parent, role); FAILED(hr)) return hr;
  const PrivateDataObjectParents& parents = row_ ? row_->parents : kNoParents;
  if (index < 0 || static_cast<size_t>(index) >= parents.Size()) return E_INVALIDARG;
  *role = parents[index].role;
  return parents[index].parent.CopyTo(parent);
}

HRESULT PrivateDataObject::AddParent(IDataObject* parent, int32_t role) {
  if (!parent) return E_INVALIDARG;
  // Identities are compared once asked: an import relates every record to two or three parents.
  IUnknown* identity = PrivateDataIdentityOf(parent);
  // An object held by itself would never be freed.
  if (identity && identity == ControllingUnknown()) return E_INVALIDARG;
  PrivateDataObjectParents& parents = Row().parents;
  for (size_t i = 0; identity && i < parents.Size(); ++i)
    if (parents[i].role == role && PrivateDataIdentityOf(parents[i].parent.Get()) == identity)
      return S_FALSE;
  UsualObjectSizes* usual = UsualSizes();
  parents.Add(parent, role, usual ? &usual->parents : nullptr);
  if (set_) set_->ParentAdded(row_->id, identity, role);
  return S_OK;
}

HRESULT PrivateDataObject::RemoveParent(IDataObject* parent, int32_t role) {
  if (!parent) return E_INVALIDARG;
  if (!row_) return S_FALSE;
  auto removed = row_->parents.RemoveIf([&](const PrivateDataObjectParents::Relation& relation) {
    return relation.role == role && com::IsSameObject(relation.parent.Get(), parent);
  });
  if (set_)
    for (size_t i = 0; i < removed; ++i)
      set_->ParentRemoved(row_->id, PrivateDataIdentityOf(parent), role);
  return removed ? S_OK : S_FALSE;
}

void PrivateDataObject::Attach(PrivateDataSet* set, PrivateDataRow* row) {
  delete row_;  // what a layer wrote before the object was placed
  set_ = set;
  row_ = row;
  row->view = this;
}

void PrivateDataObject::MoveTo(PrivateDataRow* row) {
  row_->view = nullptr;
  row_ = row;
  row->view = this;
}

void PrivateDataObject::Detach() {
  row_->view = nullptr;
  row_->viewKept = false;
  set_ = nullptr;
}

}  // namespace surveycore
