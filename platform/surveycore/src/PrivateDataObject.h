// PrivateDataObject: the generic data object at the bottom of every data exchange object. It
// presents a record of its set, which keeps the record's values and parents at its place: one
// value per field of the set, the identifier in the set, and the parents with a role each. An
// object no set holds, or one its set let go, keeps a record of its own.
#pragma once

#include "PrivateDataObjectLink.h"
#include "PrivateDataObjectParents.h"
#include "PrivateDataObjectValues.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectStorage.h"

namespace surveycore {

class PrivateDataSet;

// Pooled: an import makes one for every record, and most go again as soon as the record is read.
class PrivateDataObject : public com::ComObject<IDataObject, IDataObjectStorage>,
                          public com::PooledObject {
 public:
  static constexpr GUID kClsid = kClsidPrivateDataObject;

  PrivateDataObject();
  ~PrivateDataObject() override;

  // The generic object whose IDataObject `object` is, when it is the latest one made on this
  // thread and still alive; else null. A set that has just made an object of its element class
  // finds the generic object at its bottom so, without a query through every layer.
  static PrivateDataObject* LatestMadeAs(IDataObject* object);
  // The generic object at the bottom of `object`, found through its layers
  // (IPrivateDataObjectLink); null for none. Not counted: valid while `object` is held.
  static PrivateDataObject* Of(IUnknown* object);
  static PrivateDataObject* Of(IDataObject* object);
  // What tells `object` apart as a parent (PrivateDataIdentity); 0 for none.
  static PrivateDataIdentity IdentityOf(IUnknown* object);
  static PrivateDataIdentity IdentityOf(IDataObject* object);
  // The record it presents, or presented before its set let it go; else its IUnknown.
  PrivateDataIdentity Identity();

  HRESULT ObjectID(int32_t* id) override;
  HRESULT GetValue(int32_t field, com::Variant* value) override;
  HRESULT PutValue(int32_t field, const com::Variant& value) override;
  HRESULT DataObjectSet(IDataObjectSet** set) override;
  HRESULT ParentCount(int32_t* count) override;
  HRESULT Parent(int32_t index, IDataObject** parent, int32_t* role) override;
  HRESULT AddParent(IDataObject* parent, int32_t role) override;
  HRESULT RemoveParent(IDataObject* parent, int32_t role) override;

  HRESULT GetLayerValue(int32_t slot, com::Variant* value) override;
  HRESULT PutLayerValue(int32_t slot, const com::Variant& value) override;
  HRESULT HasLayerValue(int32_t slot) override;
  HRESULT KeepObject() override;
  HRESULT PeekParents(int32_t room, IDataObject** parents, int32_t* roles, int32_t* count) override;
  HRESULT PeekParentPlaces(int32_t room, IDataObjectSet** sets, int32_t* ids, int32_t* roles,
                           int32_t* count) override;
  HRESULT FieldScalarReference(const char* name, IScalarReference** reference) override;

  // Presents the record `id` at `place`, which `set` keeps; what a layer wrote before goes. `set`
  // is not counted: the set detaches the object before it goes, and knows which object presents
  // which record.
  void Attach(PrivateDataSet* set, int32_t id, uint32_t place);
  // The set lets go of the object, which takes the values and parents of its record.
  void Detach();
  // Presents another record of its set in place of the one it presents, which the set keeps.
  void MoveTo(int32_t id, uint32_t place) { inSet_ = {id, place}; }
  // The object's id in `set`; 0 when it is not an object of that set.
  int32_t IdIn(const PrivateDataSet* set) const { return set && set == set_ ? inSet_.id : 0; }
  // Whether it presents a record of a set other than `set`, which holds it as a parent by id.
  bool InSetOtherThan(const PrivateDataSet* set) const { return set_ && set_ != set; }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // How many fields the object may hold: its set's, or those it holds once detached.
  size_t FieldBound() const;
  bool InBound(int32_t field) const {
    return field >= 0 && static_cast<size_t>(field) < FieldBound();
  }
  // The record of an object no set holds.
  struct OwnRecord : com::PooledObject {
    PrivateDataObjectValues values;
    PrivateDataObjectParents parents;
    PrivateDataIdentity formerRecord = 0;  // the record it presented before its set let it go
  };
  struct InSet {
    int32_t id;
    uint32_t place;
  };

  // The record to write of an object no set holds: one without makes its own.
  OwnRecord& Own();
  // The value of `key` (a field or a layer's slot key) in its set's columns, or in its own record.
  HRESULT ReadValue(int32_t key, com::Variant* value) const;
  HRESULT WriteValue(int32_t key, const com::Variant& value);
  // The parent at `index` (not counted) and its role; false beyond the last.
  // The parent at `index` and its role; E_INVALIDARG beyond the last.
  HRESULT ParentAt(size_t index, com::ComPtr<IDataObject>* parent, int32_t* role) const;
  size_t ParentTotal() const;
  // AddParent of an object its set holds.
  HRESULT AddParentInSet(IDataObject* parent, int32_t role);

  PrivateDataSet* set_ = nullptr;  // not counted: the set holds the record
  union {
    InSet inSet_;               // while `set_` is given
    OwnRecord* own_ = nullptr;  // else; null while nothing was written
  };
};

}  // namespace surveycore
