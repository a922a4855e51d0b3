// PrivateDataObject: the generic data object at the bottom of every data
// exchange object. It keeps one value per field of its set, its identifier in
// the set, and its parents with a role each.
#pragma once

#include "PrivateDataObjectLink.h"
#include "PrivateDataObjectParents.h"
#include "PrivateDataObjectValues.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObject.h"

namespace surveycore {

class PrivateDataSet;

// Pooled: an import makes one for every record.
class PrivateDataObject : public com::ComObject<IDataObject>, public com::PooledObject {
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

  HRESULT ObjectID(int32_t* id) override;
  HRESULT GetValue(int32_t field, com::Variant* value) override;
  HRESULT PutValue(int32_t field, const com::Variant& value) override;
  HRESULT DataObjectSet(IDataObjectSet** set) override;
  HRESULT ParentCount(int32_t* count) override;
  HRESULT Parent(int32_t index, IDataObject** parent, int32_t* role) override;
  HRESULT AddParent(IDataObject* parent, int32_t role) override;
  HRESULT RemoveParent(IDataObject* parent, int32_t role) override;

  // `set` is not counted: the set holds the object, and detaches it before it goes.
  void Attach(PrivateDataSet* set, int32_t id);
  void Detach();
  // The object's id in `set`; 0 when it is not an object of that set.
  int32_t IdIn(const PrivateDataSet* set) const { return set && set == set_ ? id_ : 0; }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // How many fields the object may hold: its set's, or those it holds once detached.
  size_t FieldBound() const;
  bool InBound(int32_t field) const {
    return field >= 0 && static_cast<size_t>(field) < FieldBound();
  }

  // First: it takes the room the object base leaves behind its count.
  int32_t id_ = 0;
  PrivateDataSet* set_ = nullptr;  // not counted: the set holds this object
  PrivateDataObjectValues values_;
  PrivateDataObjectParents parents_;
};

}  // namespace surveycore
