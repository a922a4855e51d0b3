/*
 * Keeps the data of one attribute and serves it through the interface that matches its kind. The
 * kind is fixed at construction; it decides which lists are created and, in QueryFallback, which
 * interface a caller gets. Because of that gate, kinds can share fields: text_ and fieldNames_
 * mean different things depending on the kind. Interface methods run their bodies through Member,
 * labelled with the interface and method name. Renaming and deletion consult the owner, which
 * Detach sets to null.
 */
#include "Attribute.h"

#include "ListClasses.h"
#include "Member.h"
#include "schematic/Errors.h"

namespace schematic {

Attribute::Attribute(AttributeOwner* owner, std::string name, LONG kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {
  // Both kinds use fieldNames_: a field attribute as its field names, a function attribute as its
  // parameters. Creating the list here means the getter has a list to hand out before any setter
  // was called; for the other kinds the pointer stays null.
  if (kind == kVxFieldAttribute || kind == kVxFunctionAttribute)
    fieldNames_ = NewList<VxFieldNameList>();
  if (kind == kVxFormattedAttribute) attributeParameters_ = NewList<VxAttributeList>();
  if (kind == kVxQueryAttribute) queryParameters_ = NewList<VxQueryParameters>();
}

// The constructor stores its kind unchecked, so this is the test to make beforehand. A new kind
// needs a case here, a branch in QueryFallback and, if it carries a list, a line in the
// constructor.
bool Attribute::IsKnownKind(LONG kind) {
  switch (kind) {
    case kVxConstantAttribute:
    case kVxFieldAttribute:
    case kVxFormattedAttribute:
    case kVxFunctionAttribute:
    case kVxGeometryAttribute:
    case kVxQueryAttribute:
    case kVxPropertySetAttribute:
      return true;
    default:
      return false;
  }
}

// Answers a kind's interface when both the id and kind_ match. A query attribute asked for
// IVxFieldAttribute therefore gets E_NOINTERFACE, although the class derives from that interface
// too.
HRESULT Attribute::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  IUnknown* found = nullptr;
  // Each branch casts to one named base because the object contains a separate subobject per
  // interface. The caller must receive the pointer whose method table fits the id it asked for.
  if (iid == IVxConstantAttribute::kIid && kind_ == kVxConstantAttribute)
    found = static_cast<IVxConstantAttribute*>(this);
  else if (iid == IVxFieldAttribute::kIid && kind_ == kVxFieldAttribute)
    found = static_cast<IVxFieldAttribute*>(this);
  else if (iid == IVxFormattedAttribute::kIid && kind_ == kVxFormattedAttribute)
    found = static_cast<IVxFormattedAttribute*>(this);
  else if (iid == IVxFunctionAttribute::kIid && kind_ == kVxFunctionAttribute)
    found = static_cast<IVxFunctionAttribute*>(this);
  else if (iid == IVxGeometryAttribute::kIid && kind_ == kVxGeometryAttribute)
    found = static_cast<IVxGeometryAttribute*>(this);
  else if (iid == IVxQueryAttribute::kIid && kind_ == kVxQueryAttribute)
    found = static_cast<IVxQueryAttribute*>(this);
  else if (iid == IVxPropertySetAttribute::kIid && kind_ == kVxPropertySetAttribute)
    found = static_cast<IVxPropertySetAttribute*>(this);
  if (!found) return E_NOINTERFACE;
  // The reference belongs to the caller, who must release it. It is taken only after a match, so a
  // failed query leaves the count unchanged and the out pointer null.
  AddRef();
  *ppv = found;
  return S_OK;
}

HRESULT Attribute::Name(com::Bstr* name) {
  return Member("IVxAttribute.Name", [&] { PutText(name, name_); });
}

HRESULT Attribute::SetName(const com::Bstr& name) {
  return Member("IVxAttribute.SetName", [&] {
    CheckName(name);
    // Passing this leaves the attribute itself out of the search, so setting the name it already
    // has is no clash. Without an owner there are no siblings to compare with, and only CheckName
    // applies.
    if (owner_ && owner_->AttributeNameTaken(name.str(), this))
      Refuse(kVxNameRefused, "An attribute named '" + name.str() + "' exists already.");
    // Reached after both checks, so a refused name leaves the old one in place.
    name_ = name.str();
  });
}

HRESULT Attribute::Kind(LONG* kind) {
  return Member("IVxAttribute.Kind", [&] {
    com::RequireOut(kind);
    *kind = kind_;
  });
}

// Gives a null object type once Detach has cleared owner_, rather than reaching through a stale
// pointer.
HRESULT Attribute::Owner(IVxObjectType** owner) {
  return Member("IVxAttribute.Owner",
                [&] { return PutObject(owner, owner_ ? owner_->ObjectTypeInterface() : nullptr); });
}

HRESULT Attribute::Delete() {
  return Member("IVxAttribute.Delete", [&] {
    // A null owner_ means there is no type left to remove the attribute from, so deleting a
    // detached attribute is refused with kVxNotOwned.
    if (!owner_) Refuse(kVxNotOwned, "The attribute was deleted already.");
    // The owner does the removal because it keeps the collection; this object changes none of its
    // own fields here.
    owner_->RemoveAttribute(*this);
  });
}

HRESULT Attribute::Value(com::Bstr* value) {
  return Member("IVxConstantAttribute.Value", [&] { PutText(value, text_); });
}
HRESULT Attribute::SetValue(const com::Bstr& value) {
  // text_ also holds the format and the property set type text. The values cannot collide, since
  // an attribute's kind never changes and its interface query admits one kind.
  return Member("IVxConstantAttribute.SetValue", [&] { text_ = value.str(); });
}

HRESULT Attribute::FieldNames(IVxFieldNameList** fields) {
  return Member("IVxFieldAttribute.FieldNames", [&] { return PutObject(fields, fieldNames_); });
}
HRESULT Attribute::SetFieldNames(IVxFieldNameList* fields) {
  // Keeps the caller's list object itself, not a copy, so later changes to that list show up here.
  // Null is accepted and replaces the list made by the constructor.
  return Member("IVxFieldAttribute.SetFieldNames", [&] { fieldNames_ = fields; });
}

HRESULT Attribute::Format(com::Bstr* format) {
  return Member("IVxFormattedAttribute.Format", [&] { PutText(format, text_); });
}
HRESULT Attribute::SetFormat(const com::Bstr& format) {
  return Member("IVxFormattedAttribute.SetFormat", [&] { text_ = format.str(); });
}
// This overload serves formatted attributes and returns attributes. The function attribute's
// overload of the same name returns field names; the pointer type of the argument alone tells them
// apart.
HRESULT Attribute::Parameters(IVxAttributeList** parameters) {
  return Member("IVxFormattedAttribute.Parameters",
                [&] { return PutObject(parameters, attributeParameters_); });
}
HRESULT Attribute::SetParameters(IVxAttributeList* parameters) {
  return Member("IVxFormattedAttribute.SetParameters", [&] { attributeParameters_ = parameters; });
}

HRESULT Attribute::FunctionName(com::Bstr* name) {
  return Member("IVxFunctionAttribute.FunctionName", [&] { PutText(name, functionName_); });
}
HRESULT Attribute::SetFunctionName(const com::Bstr& name) {
  return Member("IVxFunctionAttribute.SetFunctionName", [&] { functionName_ = name.str(); });
}
HRESULT Attribute::AttributeSetName(com::Bstr* name) {
  return Member("IVxFunctionAttribute.AttributeSetName", [&] { PutText(name, attributeSetName_); });
}
HRESULT Attribute::SetAttributeSetName(const com::Bstr& name) {
  return Member("IVxFunctionAttribute.SetAttributeSetName",
                [&] { attributeSetName_ = name.str(); });
}
// Hands out fieldNames_, the same member that FieldNames returns for a field attribute.
HRESULT Attribute::Parameters(IVxFieldNameList** parameters) {
  return Member("IVxFunctionAttribute.Parameters",
                [&] { return PutObject(parameters, fieldNames_); });
}
HRESULT Attribute::SetParameters(IVxFieldNameList* parameters) {
  return Member("IVxFunctionAttribute.SetParameters", [&] { fieldNames_ = parameters; });
}
HRESULT Attribute::LinkedObject(IUnknown** object) {
  return Member("IVxFunctionAttribute.LinkedObject",
                [&] { return PutObject(object, linkedObject_); });
}
HRESULT Attribute::SetLinkedObject(IUnknown* object) {
  // Held as plain IUnknown, so an object of any class can be linked; whoever reads it back must
  // query for the interface they need. Null removes the link.
  return Member("IVxFunctionAttribute.SetLinkedObject", [&] { linkedObject_ = object; });
}

HRESULT Attribute::FieldName(com::Bstr* name) {
  return Member("IVxAttribute.FieldName", [&] { PutText(name, fieldName_); });
}
// One field name serves whichever of the later interfaces declares it, which is why the label
// names IVxAttribute and not a particular kind.
HRESULT Attribute::SetFieldName(const com::Bstr& name) {
  return Member("IVxAttribute.SetFieldName", [&] { fieldName_ = name.str(); });
}
HRESULT Attribute::CoordinateType(LONG* type) {
  return Member("IVxGeometryAttribute.CoordinateType", [&] {
    com::RequireOut(type);
    *type = coordinateType_;
  });
}
HRESULT Attribute::SetCoordinateType(LONG type) {
  return Member("IVxGeometryAttribute.SetCoordinateType", [&] {
    // The range is checked before the assignment, so -1 or 3 is refused and the previous type
    // stays. A new attribute starts at 0, which is within the range.
    if (type < 0 || type > 2) Refuse(E_INVALIDARG, "The coordinate type must be 0, 1 or 2.");
    coordinateType_ = type;
  });
}
HRESULT Attribute::DataSource(IVxDataSource** dataSource) {
  return Member("IVxQueryAttribute.DataSource", [&] { return PutObject(dataSource, dataSource_); });
}
HRESULT Attribute::SetDataSource(IVxDataSource* dataSource) {
  // Shares the data source object with the caller. ReplaceDataSource can later swap this pointer
  // without going through the interface.
  return Member("IVxQueryAttribute.SetDataSource", [&] { dataSource_ = dataSource; });
}
HRESULT Attribute::Query(com::Bstr* text) {
  return Member("IVxQueryAttribute.Query", [&] { PutText(text, query_); });
}
HRESULT Attribute::SetQuery(const com::Bstr& text) {
  return Member("IVxQueryAttribute.SetQuery", [&] { query_ = text.str(); });
}
HRESULT Attribute::QueryParameters(IVxQueryParameters** parameters) {
  return Member("IVxQueryAttribute.QueryParameters",
                [&] { return PutObject(parameters, queryParameters_); });
}
HRESULT Attribute::SetQueryParameters(IVxQueryParameters* parameters) {
  // As with the other lists, the object is shared rather than copied, and null drops the list
  // created for query attributes.
  return Member("IVxQueryAttribute.SetQueryParameters", [&] { queryParameters_ = parameters; });
}
HRESULT Attribute::TypeText(com::Bstr* text) {
  return Member("IVxPropertySetAttribute.TypeText", [&] { PutText(text, text_); });
}
HRESULT Attribute::SetTypeText(const com::Bstr& text) {
  return Member("IVxPropertySetAttribute.SetTypeText", [&] { text_ = text.str(); });
}

void Attribute::ReplaceDataSource(IVxDataSource* oldSource, IVxDataSource* newSource) {
  // Identity is compared with IsSameObject because two interface pointers to one COM object may
  // differ in address. An attribute with no source, or with a different one, is left alone, so
  // this can be called on attributes of whatever kind.
  if (dataSource_ && com::IsSameObject(dataSource_.Get(), oldSource)) dataSource_ = newSource;
}

}  // namespace schematic
