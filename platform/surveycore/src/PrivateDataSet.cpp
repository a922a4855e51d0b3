#include "PrivateDataSet.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "FieldsView.h"
#include "PrivateDataEnumerator.h"
#include "PrivateDataObject.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "surveycore/DataSetKind.h"
#include "win/Text.h"

namespace surveycore {

namespace {

std::atomic<uint32_t> setsMade{0};

}  // namespace

PrivateDataSet::PrivateDataSet() : serial_(++setsMade) {}

PrivateDataSet::~PrivateDataSet() {
  DetachAll();
}

PrivateDataSet* PrivateDataSet::Of(IUnknown* set) {
  void* link = nullptr;
  if (!set || FAILED(set->QueryInterface(IPrivateDataSetLink::kIid, &link))) return nullptr;
  auto* found = static_cast<PrivateDataSet*>(static_cast<IDataObjectSet*>(link));
  found->Release();  // the caller holds `set`, and so the set at its bottom
  return found;
}

HRESULT PrivateDataSet::QueryFallback(REFIID iid, void** ppv) {
  if (iid != IPrivateDataSetLink::kIid) return ComObject::QueryFallback(iid, ppv);
  *ppv = static_cast<IDataObjectSet*>(this);
  AddRef();
  return S_OK;
}

void PrivateDataSet::RemoveDependent(PrivateDataParents* parents) {
  dependents_.erase(std::remove(dependents_.begin(), dependents_.end(), parents),
                    dependents_.end());
}

void PrivateDataSet::HandOver(const Record* row) {
  if (row && (row->place / 64 >= heldPlaces_.size() ||
              !(heldPlaces_[row->place / 64] >> (row->place % 64) & 1)))
    return;
  // A dependent may forget the set while it is handed the objects.
  for (PrivateDataParents* dependent : std::vector<PrivateDataParents*>(dependents_))
    dependent->HandOver(this, row ? row->id : 0);
  if (!row) dependents_.clear();
}

HRESULT PrivateDataSet::RecordObject(int32_t id, IDataObject** object) {
  const size_t row = FindRow(id);
  if (row == RowCount()) return E_FAIL;
  return ObjectOf(RowAt(row), object);
}

IDataObject* PrivateDataSet::LiveObject(int32_t id) const {
  const size_t row = FindRow(id);
  PrivateDataObject* view = row == RowCount() ? nullptr : ViewAt(RowAt(row).place);
  if (!view) return nullptr;
  // The outermost layer's, held by whoever holds the object.
  com::ComPtr<IDataObject> outer;
  if (FAILED(view->QueryInterface(IDataObject::kIid, outer.ReleaseAndGetVoidAddress())))
    return nullptr;
  return outer.Get();
}

bool PrivateDataSet::DetachView(uint32_t place) {
  PrivateDataObject* view = ViewAt(place);
  if (!view) return false;
  const bool kept = ViewKept(place);
  view->Detach();
  if (kept) view->Release();
  return true;
}

void PrivateDataSet::LetGo(uint32_t place) {
  if (DetachView(place)) return;
  columns_.Clear(place);
  parents_.Clear(place);
}

void PrivateDataSet::DetachAll() {
  // The records held by id elsewhere are handed over first, as objects that take them along.
  HandOver(nullptr);
  heldPlaces_ = std::vector<uint64_t>();
  // The objects presenting records take theirs along; the other records' values and parents go
  // with the columns and the pairs, all at once, after them. An object that takes its parents
  // may let go of the last reference to an object of another record of the set, which then
  // leaves its record to the set: the list stays as it is until every one is gone.
  for (size_t index = 0; index < RowCount(); ++index) DetachView(RowAt(index).place);
  rows_ = std::vector<Record>();
  listed_ = false;
  firstId_ = nextId_;
  columns_.Reset();
  parents_.Reset();
  views_.Reset();
  nextPlace_ = 0;
  freePlaces_.clear();
  spareBottom_ = nullptr;
  spareKept_ = false;
  spare_.Reset();
  children_.Clear();
  indexed_ = {};
}

PrivateDataSetRelations& PrivateDataSet::Children(const int32_t* role, PrivateDataIdentity parent) {
  if (role ? Indexes(*role, parent) : indexed_.kind == Indexed::kAllRoles) return children_;
  // A merge asks the measurements of each setup, one role of three a measurement's parents hold,
  // where the role's other parents are the points measured: the others take no room and no time
  // until somebody asks for them.
  const Indexed before = indexed_;
  if (!role || (before.kind != Indexed::kNone && before.role != *role))
    indexed_ = {Indexed::kAllRoles};
  else if (before.kind == Indexed::kNone)
    indexed_ = {Indexed::kOneSet, *role, PrivateDataIdentitySet(parent)};
  else
    indexed_ = {Indexed::kOneRole, *role};
  for (size_t index = 0; index < RowCount(); ++index)
    parents_.ForEach(RowAt(index).place, [&](const PrivateDataParents::Relation& relation) {
      if (Indexes(relation.role, relation.identity) &&
          !before.Covers(relation.role, relation.identity))
        children_.Add(relation.identity, RowAt(index).id, relation.role);
    });
  return children_;
}

int32_t PrivateDataSet::IdOfMember(IUnknown* object) const {
  const PrivateDataObject* bottom = PrivateDataObject::Of(object);
  return bottom ? bottom->IdIn(this) : 0;
}

size_t PrivateDataSet::FindRow(int32_t id) const {
  if (!listed_)
    return id >= firstId_ && static_cast<size_t>(id - firstId_) < nextPlace_
               ? static_cast<size_t>(id - firstId_)
               : RowCount();
  auto found = std::lower_bound(rows_.begin(), rows_.end(), id,
                                [](const Record& row, int32_t key) { return row.id < key; });
  return found != rows_.end() && found->id == id ? static_cast<size_t>(found - rows_.begin())
                                                 : RowCount();
}

HRESULT PrivateDataSet::ElementClsid(CLSID* clsid) {
  // The outermost set names the class: its layers wrap this set, and its
  // objects wrap the generic object the same way. The layers are fixed once
  // the set is made, so the class is asked for once.
  if (!elementClsid_) {
    com::ComPtr<IDataObjectSet> outermost;
    if (HRESULT hr = com::QueryTo(ControllingUnknown(), &outermost); FAILED(hr)) return hr;
    com::ComPtr<IClassIdentifier> elementClass;
    if (HRESULT hr = outermost->ElementClass(elementClass.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    com::ComPtr<IUID> uid;
    CLSID asked = GUID_NULL;
    if (!elementClass || FAILED(com::QueryTo(elementClass.Get(), &uid)) ||
        FAILED(uid->Guid(&asked, nullptr)))
      return E_UNEXPECTED;
    elementClsid_ = asked;
  }
  *clsid = *elementClsid_;
  return S_OK;
}

PrivateDataObject* PrivateDataSet::TakeSpare() {
  if (!spare_ || !spareBottom_->IdIn(this)) return nullptr;
  // The count a reference gives back is exact: the set's and this one when nobody else holds it.
  if (spare_->AddRef() == 2) return spareBottom_;
  spare_->Release();
  return nullptr;
}

HRESULT PrivateDataSet::ObjectOf(Record row, IDataObject** object) {
  if (PrivateDataObject* view = ViewAt(row.place))
    return view->QueryInterface(IDataObject::kIid, reinterpret_cast<void**>(object));
  return NewObjectOf(row, object);
}

HRESULT PrivateDataSet::NewObjectOf(Record row, IDataObject** object) {
  // An object nobody holds and that keeps nothing of its record is one made again, as far as
  // anybody can tell.
  if (PrivateDataObject* spare = TakeSpare()) {
    spare->MoveTo(row.id, row.place);
    sparePlace_ = row.place;
    *object = spare_.Get();  // with the reference taken
    return S_OK;
  }
  CLSID clsid;
  if (HRESULT hr = ElementClsid(&clsid); FAILED(hr)) return hr;
  com::ComPtr<IDataObject> made;
  if (HRESULT hr = com::CreateObject(clsid, &made); FAILED(hr)) return hr;
  // An element class without a generic object at its bottom cannot hold values. Its IDataObject
  // is mostly that of the generic object just made, else the query finds it.
  PrivateDataObject* bottom = PrivateDataObject::LatestMadeAs(made.Get());
  if (!bottom && !(bottom = PrivateDataObject::Of(made.Get()))) return E_UNEXPECTED;
  // The spare one that still presents its record is found by place from now on.
  if (SpareAt(sparePlace_))
    views_.Set(sparePlace_,
               reinterpret_cast<uintptr_t>(spareBottom_) | (spareKept_ ? kViewKept : 0));
  bottom->Attach(this, row.id, row.place);
  spareBottom_ = bottom;
  sparePlace_ = row.place;
  spareKept_ = false;
  spare_ = made;
  *object = made.Detach();
  return S_OK;
}

IDataObjectSet* PrivateDataSet::OutermostSet() {
  if (!outermost_) {
    com::ComPtr<IDataObjectSet> layer;
    ControllingUnknown()->QueryInterface(IDataObjectSet::kIid, layer.ReleaseAndGetVoidAddress());
    outermost_ = layer.Get();
  }
  return outermost_;
}

bool PrivateDataSet::KeepView(uint32_t place) {
  if (SpareAt(place)) {
    if (spareKept_) return false;
    spareKept_ = true;
    return true;
  }
  const uintptr_t view = views_.At(place);
  if (view & kViewKept) return false;
  views_.Set(place, view | kViewKept);
  return true;
}

HRESULT PrivateDataSet::ObjectsOfIds(std::vector<int32_t> ids, IEnumDataObject** objects) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return PrivateDataEnumerator::Make(this, ControllingUnknown(), std::move(ids), objects);
}

void PrivateDataSet::ParentAdded(int32_t id, PrivateDataIdentity parentIdentity, int32_t role) {
  if (Indexes(role, parentIdentity)) children_.Add(parentIdentity, id, role);
}

void PrivateDataSet::ParentRemoved(int32_t id, PrivateDataIdentity parentIdentity, int32_t role) {
  if (Indexes(role, parentIdentity)) children_.Remove(parentIdentity, id, role);
}

int32_t PrivateDataSet::IndexOfField(std::string_view name) const {
  // Callers mostly spell a name as it was added; names are unique without regard to case, so a
  // field spelt the same is the one field that matches.
  auto spelt = std::find_if(fields_.begin(), fields_.end(),
                            [&](const FieldEntry& field) { return field.name == name; });
  if (spelt == fields_.end())
    spelt = std::find_if(fields_.begin(), fields_.end(), [&](const FieldEntry& field) {
      return win::EqualsNoCase(field.name, name);
    });
  return spelt == fields_.end() ? -1 : static_cast<int32_t>(spelt - fields_.begin());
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
  return com::Out(count, static_cast<int32_t>(RowCount()));
}

HRESULT PrivateDataSet::Item(int32_t index, IDataObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= RowCount()) return E_INVALIDARG;
  return ObjectOf(RowAt(static_cast<size_t>(index)), object);
}

HRESULT PrivateDataSet::ItemByID(int32_t id, IDataObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  const size_t row = FindRow(id);
  return row == RowCount() ? S_FALSE : ObjectOf(RowAt(row), object);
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
  const Record row{nextId_, freePlaces_.empty() ? nextPlace_ : freePlaces_.back()};
  // No object presents a new record: a place is taken afresh or was let go with its object.
  if (HRESULT hr = NewObjectOf(row, object); FAILED(hr)) return hr;
  ++nextId_;
  if (freePlaces_.empty())
    ++nextPlace_;
  else
    freePlaces_.pop_back();
  if (listed_) rows_.push_back(row);
  return S_OK;
}

HRESULT PrivateDataSet::RemoveDataObject(IDataObject* object) {
  if (!object) return E_INVALIDARG;
  const int32_t id = IdOfMember(object);
  if (!id) return S_FALSE;
  const size_t found = FindRow(id);
  if (found == RowCount()) return S_FALSE;
  const Record row = RowAt(found);
  HandOver(&row);
  // Its relations leave the index with it.
  if (indexed_.kind != Indexed::kNone)
    parents_.ForEach(row.place, [&](const PrivateDataParents::Relation& relation) {
      ParentRemoved(row.id, relation.identity, relation.role);
    });
  if (!listed_) {
    rows_.reserve(RowCount());
    for (size_t index = 0; index < RowCount(); ++index) rows_.push_back(RowAt(index));
    listed_ = true;
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(found));
  LetGo(row.place);
  freePlaces_.push_back(row.place);
  return S_OK;
}

HRESULT PrivateDataSet::RemoveAll() {
  DetachAll();
  return S_OK;
}

HRESULT PrivateDataSet::Related(IDataObject* parent, const int32_t* role,
                                IEnumDataObject** objects) {
  if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
  if (!parent) return E_INVALIDARG;
  const PrivateDataIdentity identity = PrivateDataObject::IdentityOf(parent);
  return ObjectsOfIds(Children(role, identity).Children(identity, role), objects);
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
  // The records are compared; only those that match are asked for their objects.
  std::vector<int32_t> ids;
  for (size_t index = 0; index < RowCount(); ++index) {
    const Record row = RowAt(index);
    com::Variant stored;
    if (FAILED(columns_.Get(row.place, field, &stored))) continue;
    if (VarCmp(&stored, &value, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ) ids.push_back(row.id);
  }
  return ObjectsOfIds(std::move(ids), objects);
}

HRESULT PrivateDataSet::ParentsOfObjectInRole(IDataObject* child, int32_t role,
                                              IEnumDataObject** objects) {
  if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
  if (!child) return E_INVALIDARG;
  // The child's parents in the role that are objects of this set.
  std::vector<int32_t> ids;
  int32_t count = 0;
  if (SUCCEEDED(child->ParentCount(&count))) {
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IDataObject> parent;
      int32_t parentRole = 0;
      if (FAILED(child->Parent(i, parent.ReleaseAndGetAddressOf(), &parentRole)) ||
          parentRole != role)
        continue;
      if (const int32_t id = IdOfMember(parent.Get())) ids.push_back(id);
    }
  }
  return ObjectsOfIds(std::move(ids), objects);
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
