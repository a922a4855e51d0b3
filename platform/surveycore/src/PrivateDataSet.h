// PrivateDataSet: the generic data set at the bottom of every data exchange set. It keeps the
// fields (each with the scalar reference of its unit and the unit's category) and the data
// objects, makes new objects of the class that the outermost set names, and finds objects by their
// relations.
//
// The set keeps its records, in the order made (their ids rise with it), as an id and a place: the
// values at that place in columns (PrivateDataColumns), the parents in chains (PrivateDataParents)
// and the object presenting the record while one is alive. It holds no object but the last it
// made: an object presents its record while somebody holds it, and one is made again by class
// whenever a record is asked for that none presents. While nobody else holds the last object made,
// the next record presented takes it over: an import reads a million records and lets go of each
// object once its record is written. A layer that holds what the record cannot has the set keep
// its object (IDataObjectStorage). The set indexes the records by the parents they hold, which its
// objects report as they change, so that a lookup does not grow with the set. The index is made at
// the first lookup: an import relates every record it reads, and looks up only once it has read
// them all.
//
// The records of another set that hold records of this one as parents hold them by id
// (PrivateDataParents): this set tells them before such a record leaves it, so that they hold
// its object from then on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OpenTable.h"
#include "PrivateDataColumns.h"
#include "PrivateDataObject.h"
#include "PrivateDataParents.h"
#include "PrivateDataSetRelations.h"

#include "com/ClassIdentifier.h"
#include "com/Object.h"
#include "gdb/FieldInterfaces.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace surveycore {

// Only the generic set answers it, with its IDataObjectSet, through the layers around it.
struct IPrivateDataSetLink : IUnknown {
  COM_INTERFACE_ID("{5B0E7A52-3F4C-4D2B-9C1E-6A8F0D2B7E41}");
};

class PrivateDataSet : public com::ComObject<IDataObjectSet, IDataSetSchema> {
 public:
  static constexpr GUID kClsid = kClsidPrivateDataSet;

  // The generic set at the bottom of `set`, found through its layers; null for none. Not
  // counted: valid while `set` is held.
  static PrivateDataSet* Of(IUnknown* set);

  PrivateDataSet();
  ~PrivateDataSet() override;

  HRESULT FieldCount(int32_t* count) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Kind(int32_t* kind) override;
  HRESULT Count(int32_t* count) override;
  HRESULT Item(int32_t index, IDataObject** object) override;
  HRESULT ItemByID(int32_t id, IDataObject** object) override;
  HRESULT ElementClass(IClassIdentifier** elementClass) override;
  HRESULT AddField(IField* field, int32_t* index) override;
  HRESULT CreateDataObject(IDataObject** object) override;
  HRESULT RemoveDataObject(IDataObject* object) override;
  HRESULT RemoveAll() override;
  HRESULT ObjectsOfParent(IDataObject* parent, IEnumDataObject** objects) override;
  HRESULT ObjectsOfParentInRole(IDataObject* parent, int32_t role,
                                IEnumDataObject** objects) override;
  HRESULT ObjectsWithValue(int32_t field, const com::Variant& value,
                           IEnumDataObject** objects) override;
  HRESULT ParentsOfObjectInRole(IDataObject* child, int32_t role,
                                IEnumDataObject** objects) override;

  HRESULT Fields(IFields** fields) override;
  HRESULT Field(int32_t index, IField** field) override;
  HRESULT FieldScalarReference(int32_t index, IScalarReference** reference,
                               IClassIdentifier** unitCategory) override;
  HRESULT SetFieldScalarReference(int32_t index, IScalarReference* reference,
                                  IClassIdentifier* unitCategory) override;
  HRESULT FindField(const com::Bstr& name, int32_t* index) override;

  int32_t FieldTotal() const { return static_cast<int32_t>(fields_.size()); }
  // -1 when there is no such field.
  int32_t IndexOfField(std::string_view name) const;

  // What an object of the set reports of its relations: the object of `id` now holds, or no
  // longer holds, the parent of identity `parentIdentity` (PrivateDataObject::IdentityOf) in
  // `role`.
  void ParentAdded(int32_t id, PrivateDataIdentity parentIdentity, int32_t role);
  void ParentRemoved(int32_t id, PrivateDataIdentity parentIdentity, int32_t role);
  // The values and the parents of its records, at their places.
  PrivateDataColumns& Columns() { return columns_; }
  PrivateDataParents& Parents() { return parents_; }
  // What its objects report: the object presenting the record at `place` goes or leaves it.
  void ViewGone(uint32_t place) { views_.Set(place, 0); }
  // Has the set hold the object presenting the record at `place`; false when it held it already.
  bool KeepView(uint32_t place);

  // The number that tells the set's records apart from those of every other set.
  uint32_t Serial() const { return serial_; }
  // The outermost layer of the set, as its holders know it; not counted: the layers live as long
  // as the set. Asked once: an import names a set for each parent of each record it relates.
  IDataObjectSet* OutermostSet();
  // The object presenting the record `id`, made when none is alive; E_FAIL for no such record.
  HRESULT RecordObject(int32_t id, IDataObject** object);
  // The object presenting the record `id` while one is alive, not counted; else null.
  IDataObject* LiveObject(int32_t id) const;
  // The records of another set that hold records of this one by id (PrivateDataParents): each is
  // handed the objects of those records before they leave the set.
  void AddDependent(PrivateDataParents* parents) { dependents_.push_back(parents); }
  void RemoveDependent(PrivateDataParents* parents);
  // Whether records of another set hold records of this one by id.
  bool RecordsHeldElsewhere() const { return !dependents_.empty(); }
  // The record at `place` is held by id as a parent somewhere: it is handed over when it goes.
  void HeldAsParent(uint32_t place) {
    if (place / 64 >= heldPlaces_.size()) heldPlaces_.resize(place / 64 + 1, 0);
    heldPlaces_[place / 64] |= uint64_t{1} << (place % 64);
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // Any role matches when `role` is empty.
  HRESULT Related(IDataObject* parent, const int32_t* role, IEnumDataObject** objects);
  bool ValidField(int32_t index) const { return index >= 0 && index < FieldTotal(); }
  struct Record {
    int32_t id;
    uint32_t place;
  };
  void DetachAll();
  // Lets go of the record at `place`: its object, when one is alive, takes its values and parents.
  void LetGo(uint32_t place);
  // The object presenting the record at `place`, when one is alive, takes its values and parents
  // and leaves the set; false when none is.
  bool DetachView(uint32_t place);
  // The object presenting the record at `place`; null for none.
  PrivateDataObject* ViewAt(uint32_t place) const {
    if (SpareAt(place)) return spareBottom_;
    return reinterpret_cast<PrivateDataObject*>(views_.At(place) & ~kViewKept);
  }
  // Whether the set holds that object.
  bool ViewKept(uint32_t place) const {
    return SpareAt(place) ? spareKept_ : (views_.At(place) & kViewKept) != 0;
  }
  bool SpareAt(uint32_t place) const {
    return spareBottom_ && place == sparePlace_ && spareBottom_->IdIn(this);
  }
  // The index of the records by their parents, made from the records when first asked for
  // `parent`: where a role is asked, the relations in that role to parents of the set `parent`
  // is a record of (or to objects of their own) alone, until a lookup of a parent of another
  // set adds the role's rest, and one in another role or in any adds every relation.
  PrivateDataSetRelations& Children(const int32_t* role, PrivateDataIdentity parent);
  // Whether the index holds the relation to `parent` in `role`.
  bool Indexes(int32_t role, PrivateDataIdentity parent) const {
    return indexed_.Covers(role, parent);
  }
  size_t RowCount() const { return listed_ ? rows_.size() : nextPlace_; }
  Record RowAt(size_t index) const {
    return listed_ ? rows_[index]
                   : Record{firstId_ + static_cast<int32_t>(index), static_cast<uint32_t>(index)};
  }
  // The index of the record of `id`; RowCount() for none.
  size_t FindRow(int32_t id) const;
  // The class the outermost set names its objects by, asked once.
  HRESULT ElementClsid(CLSID* clsid);
  // The object presenting `row`: the one alive, else the spare one, else one made of the element
  // class.
  HRESULT ObjectOf(Record record, IDataObject** object);
  // An object for `row`, which none presents: the spare one, else one made of the element class.
  HRESULT NewObjectOf(Record record, IDataObject** object);
  // The object made last, with a reference taken for the caller, when it is still one of the
  // set's, nobody but the set held it and it keeps nothing in the set; else null.
  PrivateDataObject* TakeSpare();
  // The id of `object` in this set; 0 when it is not one of its objects.
  int32_t IdOfMember(IUnknown* object) const;
  // The objects of `ids`, in the set's order, each once, made as they are asked for.
  HRESULT ObjectsOfIds(std::vector<int32_t> ids, IEnumDataObject** objects);

  struct FieldEntry {
    com::ComPtr<IField> field;
    std::string name;
    com::ComPtr<IScalarReference> unit;
    com::ComPtr<IClassIdentifier> category;
  };
  com::Bstr name_;
  std::vector<FieldEntry> fields_;
  // The records, ids rising. Until one is removed, the record at index i is the id firstId_ + i at
  // place i, and none is listed: an import removes few.
  std::vector<Record> rows_;
  bool listed_ = false;
  int32_t firstId_ = 1;
  PrivateDataColumns columns_;
  PrivateDataParents parents_;
  // By place: the object presenting the record (not counted), with kViewKept when the set holds
  // it, as a layer of it holds what the record cannot. The spare object is not among them while
  // it is the spare: it moves from record to record as an import reads them.
  static constexpr uintptr_t kViewKept = 1;
  OpenTable views_;
  uint32_t nextPlace_ = 0;            // the first place no record took yet
  std::vector<uint32_t> freePlaces_;  // of records removed
  // The records that hold a parent, by the parent's identity, with their roles. The records hold
  // their parents, so a key lives as long as its entries.
  PrivateDataSetRelations children_;
  // What `children_` holds: nothing, the relations in one role to parents of one set (a
  // parent's set, PrivateDataIdentitySet), those in one role, or all.
  struct Indexed {
    enum Kind : uint8_t { kNone, kOneSet, kOneRole, kAllRoles } kind = kNone;
    int32_t role = 0;  // while kOneSet or kOneRole
    uint32_t set = 0;  // while kOneSet
    bool Covers(int32_t relationRole, PrivateDataIdentity parent) const {
      return kind == kAllRoles || (kind != kNone && relationRole == role &&
                                   (kind == kOneRole || PrivateDataIdentitySet(parent) == set));
    }
  };
  Indexed indexed_;
  int32_t nextId_ = 1;
  // The class of the objects, as the outermost set names it; asked at the first creation.
  std::optional<CLSID> elementClsid_;
  // The object made last, and the generic object at its bottom (not counted: `spare_` holds it).
  com::ComPtr<IDataObject> spare_;
  PrivateDataObject* spareBottom_ = nullptr;
  uint32_t sparePlace_ = 0;  // the record it presents while it is one of the set's
  bool spareKept_ = false;   // the set holds it as a view it keeps
  uint32_t serial_;
  IDataObjectSet* outermost_ = nullptr;          // once asked
  std::vector<PrivateDataParents*> dependents_;  // not counted: each forgets the set as it goes
  // By place, a bit for each record ever held by id: only those are handed over when they go.
  std::vector<uint64_t> heldPlaces_;
  // Hands the object of `row`, or of every record (a null row), to the dependents.
  void HandOver(const Record* row);
};

}  // namespace surveycore
