#include "PrivateDataObject.h"

#include <memory>
#include <typeinfo>

#include "PrivateDataSet.h"
#include "com/OutParam.h"

namespace surveycore {

// An import makes one for every record it reads: the object base, the set and the record's place.
static_assert(sizeof(PrivateDataObject) <= 7 * sizeof(void*));

namespace {

// Cleared when that object goes, so that it names a live object or none.
thread_local PrivateDataObject* latestMade = nullptr;

const PrivateDataObjectValues kNoValues{};

}  // namespace

PrivateDataObject::PrivateDataObject() {
  latestMade = this;
}

PrivateDataObject::~PrivateDataObject() {
  if (latestMade == this) latestMade = nullptr;
  if (set_)
    set_->ViewGone(inSet_.place);  // the set keeps the record
  else
    delete own_;
}

PrivateDataObject* PrivateDataObject::LatestMadeAs(IDataObject* object) {
  return latestMade && static_cast<IDataObject*>(latestMade) == object ? latestMade : nullptr;
}

PrivateDataObject* PrivateDataObject::Of(IDataObject* object) {
  // A set's objects hand out the IDataObject of the generic object at their bottom: found so, the
  // walk through every layer is spared.
  if (object && typeid(*object) == typeid(PrivateDataObject))
    return static_cast<PrivateDataObject*>(object);
  return Of(static_cast<IUnknown*>(object));
}

PrivateDataObject* PrivateDataObject::Of(IUnknown* object) {
  void* link = nullptr;
  if (!object || FAILED(object->QueryInterface(IPrivateDataObjectLink::kIid, &link)))
    return nullptr;
  auto* found = static_cast<PrivateDataObject*>(static_cast<IDataObject*>(link));
  found->Release();  // the caller holds `object`, and so the object at its bottom
  return found;
}

PrivateDataIdentity PrivateDataObject::IdentityOf(IUnknown* object) {
  if (PrivateDataObject* bottom = Of(object)) return bottom->Identity();
  return reinterpret_cast<PrivateDataIdentity>(PrivateDataUnknownOf(object));
}

PrivateDataIdentity PrivateDataObject::IdentityOf(IDataObject* object) {
  PrivateDataObject* bottom = Of(object);
  return bottom ? bottom->Identity() : IdentityOf(static_cast<IUnknown*>(object));
}

PrivateDataIdentity PrivateDataObject::Identity() {
  if (set_) return PrivateDataRecordIdentity(set_->Serial(), inSet_.id);
  if (own_ && own_->formerRecord) return own_->formerRecord;
  return reinterpret_cast<PrivateDataIdentity>(ControllingUnknown());
}

HRESULT PrivateDataObject::QueryFallback(REFIID iid, void** ppv) {
  if (iid != IPrivateDataObjectLink::kIid) return ComObject::QueryFallback(iid, ppv);
  *ppv = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

PrivateDataObject::OwnRecord& PrivateDataObject::Own() {
  if (!own_) own_ = new OwnRecord;
  return *own_;
}

HRESULT PrivateDataObject::ObjectID(int32_t* id) {
  return com::Out(id, set_ ? inSet_.id : 0);
}

size_t PrivateDataObject::FieldBound() const {
  if (set_) return static_cast<size_t>(set_->FieldTotal());
  return own_ ? own_->values.Bound() : 0;
}

HRESULT PrivateDataObject::ReadValue(int32_t key, com::Variant* value) const {
  if (set_) return set_->Columns().Get(inSet_.place, key, value);
  return (own_ ? own_->values : kNoValues).Get(key, value);
}

HRESULT PrivateDataObject::WriteValue(int32_t key, const com::Variant& value) {
  if (set_) return set_->Columns().Put(inSet_.place, key, value);
  return Own().values.Put(key, value);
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

HRESULT PrivateDataObject::HasLayerValue(int32_t slot) {
  if (slot < 0) return E_INVALIDARG;
  const int32_t key = PrivateDataObjectValues::LayerSlotKey(slot);
  const bool held =
      set_ ? set_->Columns().Holds(inSet_.place, key) : own_ && own_->values.Holds(key);
  return held ? S_OK : S_FALSE;
}

HRESULT PrivateDataObject::KeepObject() {
  if (!set_) return S_FALSE;
  if (set_->KeepView(inSet_.place)) AddRef();  // the set's, let go when it lets go of the record
  return S_OK;
}

HRESULT PrivateDataObject::FieldScalarReference(const char* name, IScalarReference** reference) {
  if (HRESULT hr = com::CheckOut(reference); FAILED(hr)) return hr;
  if (!set_ || !name) return E_FAIL;
  const int32_t index = set_->IndexOfField(name);
  if (index < 0) return E_FAIL;
  return set_->FieldScalarReference(index, reference, nullptr);
}

HRESULT PrivateDataObject::DataObjectSet(IDataObjectSet** set) {
  if (HRESULT hr = com::CheckOut(set); FAILED(hr)) return hr;
  if (!set_) return E_FAIL;
  // The outermost layer of the set, as its holders know it.
  return set_->ControllingUnknown()->QueryInterface(IDataObjectSet::kIid,
                                                    reinterpret_cast<void**>(set));
}

size_t PrivateDataObject::ParentTotal() const {
  if (set_) return set_->Parents().Count(inSet_.place);
  return own_ ? own_->parents.Size() : 0;
}

HRESULT PrivateDataObject::ParentAt(size_t index, com::ComPtr<IDataObject>* parent,
                                    int32_t* role) const {
  // A record's chain is walked once: counting it first would walk it twice.
  if (set_) {
    PrivateDataParents::Relation relation;
    if (!set_->Parents().At(inSet_.place, index, &relation)) return E_INVALIDARG;
    *role = relation.role;
    return PrivateDataParents::ParentOf(relation, parent);
  }
  if (index >= ParentTotal()) return E_INVALIDARG;
  *parent = own_->parents[index].parent;
  *role = own_->parents[index].role;
  return S_OK;
}

HRESULT PrivateDataObject::ParentCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(ParentTotal()));
}

HRESULT PrivateDataObject::Parent(int32_t index, IDataObject** parent, int32_t* role) {
  if (HRESULT hr = com::CheckOut(parent, role); FAILED(hr)) return hr;
  if (index < 0) return E_INVALIDARG;
  com::ComPtr<IDataObject> held;
  if (HRESULT hr = ParentAt(static_cast<size_t>(index), &held, role); FAILED(hr)) return hr;
  *parent = held.Detach();
  return S_OK;
}

HRESULT PrivateDataObject::PeekParents(int32_t room, IDataObject** parents, int32_t* roles,
                                       int32_t* count) {
  if (HRESULT hr = com::CheckOut(count); FAILED(hr)) return hr;
  if (room < 0 || (room > 0 && (!parents || !roles))) return E_INVALIDARG;
  // One walk of the chain, and no parent's count touched: an import asks this of every record.
  // A parent held as a record that no object presents now cannot be named so.
  int32_t total = 0;
  bool named = true;
  auto take = [&](IDataObject* parent, int32_t role) {
    if (total < room) {
      named = named && parent;
      parents[total] = parent;
      roles[total] = role;
    }
    ++total;
  };
  if (set_)
    set_->Parents().ForEach(inSet_.place, [&](const PrivateDataParents::Relation& relation) {
      take(PrivateDataParents::PeekParent(relation), relation.role);
    });
  else
    for (size_t i = 0; i < ParentTotal(); ++i)
      take(own_->parents[i].parent.Get(), own_->parents[i].role);
  *count = total;
  return named ? S_OK : E_FAIL;
}

HRESULT PrivateDataObject::PeekParentPlaces(int32_t room, IDataObjectSet** sets, int32_t* ids,
                                            int32_t* roles, int32_t* count) {
  if (HRESULT hr = com::CheckOut(count); FAILED(hr)) return hr;
  if (room < 0 || (room > 0 && (!sets || !ids || !roles))) return E_INVALIDARG;
  int32_t total = 0;
  auto take = [&](PrivateDataSet* set, int32_t id, int32_t role) {
    if (total < room) {
      // Not counted: the container holds the set.
      sets[total] = set ? set->OutermostSet() : nullptr;
      ids[total] = set ? id : 0;
      roles[total] = role;
    }
    ++total;
  };
  auto takeObject = [&](IDataObject* parent, int32_t role) {
    PrivateDataObject* bottom = parent ? Of(parent) : nullptr;
    if (bottom)
      take(bottom->set_, bottom->inSet_.id, role);
    else
      take(nullptr, 0, role);
  };
  if (set_)
    set_->Parents().ForEach(inSet_.place, [&](const PrivateDataParents::Relation& relation) {
      if (relation.set)
        take(relation.set, relation.id, relation.role);
      else
        takeObject(relation.parent.Get(), relation.role);
    });
  else
    for (size_t i = 0; i < ParentTotal(); ++i)
      takeObject(own_->parents[i].parent.Get(), own_->parents[i].role);
  *count = total;
  return S_OK;
}

HRESULT PrivateDataObject::AddParent(IDataObject* parent, int32_t role) {
  if (!parent) return E_INVALIDARG;
  if (set_) return AddParentInSet(parent, role);
  // Identities are compared once asked: an import relates every record to two or three parents.
  const PrivateDataIdentity identity = IdentityOf(parent);
  // An object held by itself would never be freed.
  if (identity && identity == Identity()) return E_INVALIDARG;
  PrivateDataObjectParents& parents = Own().parents;
  for (size_t i = 0; identity && i < parents.Size(); ++i)
    if (parents[i].role == role && IdentityOf(parents[i].parent.Get()) == identity) return S_FALSE;
  parents.Add(parent, role);
  return S_OK;
}

HRESULT PrivateDataObject::AddParentInSet(IDataObject* parent, int32_t role) {
  PrivateDataParents& parents = set_->Parents();
  PrivateDataObject* bottom = Of(parent);
  const PrivateDataIdentity identity =
      bottom ? bottom->Identity()
             : reinterpret_cast<PrivateDataIdentity>(PrivateDataUnknownOf(parent));
  if (identity && identity == Identity()) return E_INVALIDARG;
  bool held = false;
  const PrivateDataParents::End end = parents.EndOf(inSet_.place, role, identity, &held);
  if (held) return S_FALSE;
  if (bottom && bottom->InSetOtherThan(set_)) {
    // A record of another set is held as the record: that set hands it over before it leaves.
    parents.AddRecord(inSet_.place, bottom->set_, role, bottom->inSet_.id, bottom->inSet_.place,
                      end);
  } else {
    uint32_t pair = parents.Find(identity, role);
    if (!pair) pair = parents.MakePair(parent, role, identity);
    parents.Add(inSet_.place, pair, end);
  }
  set_->ParentAdded(inSet_.id, identity, role);
  return S_OK;
}

HRESULT PrivateDataObject::RemoveParent(IDataObject* parent, int32_t role) {
  if (!parent) return E_INVALIDARG;
  if (!set_) {
    auto match = [&](const PrivateDataObjectParents::Relation& relation) {
      return relation.role == role && com::IsSameObject(relation.parent.Get(), parent);
    };
    return own_ && own_->parents.RemoveIf(match) ? S_OK : S_FALSE;
  }
  // An object that does not tell its identity is the same as none.
  const PrivateDataIdentity identity = IdentityOf(parent);
  if (!identity) return S_FALSE;
  const size_t removed =
      set_->Parents().RemoveIf(inSet_.place, [&](const PrivateDataParents::Relation& relation) {
        return relation.role == role && relation.identity == identity;
      });
  for (size_t i = 0; i < removed; ++i) set_->ParentRemoved(inSet_.id, identity, role);
  return removed ? S_OK : S_FALSE;
}

void PrivateDataObject::Attach(PrivateDataSet* set, int32_t id, uint32_t place) {
  delete own_;  // what a layer wrote before the object was placed
  set_ = set;
  inSet_ = {id, place};
}

void PrivateDataObject::Detach() {
  auto own = std::make_unique<OwnRecord>();
  // A value that cannot be copied is lost with its cell, as a record's values go with its set.
  set_->Columns().MoveOut(inSet_.place, own->values);
  set_->Parents().MoveOut(inSet_.place, own->parents);
  own->formerRecord = Identity();
  set_->ViewGone(inSet_.place);
  set_ = nullptr;
  own_ = own.release();
}

}  // namespace surveycore
