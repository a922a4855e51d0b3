/*
 * Copies the parts of one diagram, element or object type onto another through their COM
 * interfaces. CopyAttributes creates the target's attributes by name and kind, hands the listed
 * kinds to CopyAttributeFields, and leaves formatted attributes to a second pass. Object-valued
 * fields are shared between source and target, while texts and numbers are read and written again.
 * A failed call throws, and steps already done on the target stay done, so a caller that needs all
 * or nothing must discard the target itself.
 */
#include "ObjectTypeCopy.h"

#include <algorithm>

#include "ModelCalls.h"
#include "com/QueryMember.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilCopies.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"

namespace designer::PlexisUtil {

namespace {

// How an element type's flag models are used.
constexpr LONG kFlagModelUse = 2056;

// An object field: the source's object itself.
template <class Object, class Kind>
void CopyObject(Kind& target, Kind& source, HRESULT (Kind::*get)(Object**),
                HRESULT (Kind::*set)(Object*)) {
  // The getter and setter are member pointers, so one body serves every object field. There is no
  // null check: an empty source field is handed to the setter as null.
  com::ComPtr<Object> object;
  com::ThrowIfFailed((source.*get)(object.ReleaseAndGetAddressOf()));
  com::ThrowIfFailed((target.*set)(object.Get()));
}

template <class Kind>
void CopyText(Kind& target, Kind& source, HRESULT (Kind::*get)(com::Bstr*),
              HRESULT (Kind::*set)(const com::Bstr&)) {
  com::Bstr text;
  com::ThrowIfFailed((source.*get)(&text));
  com::ThrowIfFailed((target.*set)(text));
}

void CopyNamedValue(IVxObjectType& targetType, IVxObjectType& sourceType, const char* name) {
  // The value sits on the object types, not on an attribute, so attributes of the same type share
  // it.
  auto from = com::QueryMember<IVxUserDataValues>(&sourceType);
  auto to = com::QueryMember<IVxUserDataValues>(&targetType);
  auto key = schematic::UserDataKey(name);
  com::Variant value;
  com::ThrowIfFailed(from->GetValue(key.Get(), &value));
  com::ThrowIfFailed(to->SetValue(key.Get(), value));
}

void CopyPropertySetFields(IVxAttribute& target, IVxAttribute& source) {
  auto to = Viewed<IVxPropertySetAttribute>(target);
  auto from = Viewed<IVxPropertySetAttribute>(source);
  CopyText(*to, *from, &IVxPropertySetAttribute::TypeText, &IVxPropertySetAttribute::SetTypeText);
  CopyText(*to, *from, &IVxPropertySetAttribute::FieldName, &IVxPropertySetAttribute::SetFieldName);
}

}  // namespace

void CopyBuilder(IVxDiagramType& target, IVxDiagramType& source) {
  auto clsid = GetBuilderCLSID(&source);
  // Done before the early return, so the target is also given a null identifier when the source
  // has none. In that case the target's property set is not touched.
  SetBuilderCLSID(&target, clsid.Get());
  if (!clsid) return;
  com::Variant text;
  com::ThrowIfFailed(clsid->Value(&text));
  // A fresh builder turns the source's settings into a complete set of its own.
  auto builder = com::QueryMember<IVxDiagramTypeBuilder>(
      Utilitaires::CreateObjectFromClsid(com::ToText(text)).Get());
  // The settings go in as the source holds them and are read back from the builder, so the target
  // gets what the builder reports and not the source's own set.
  com::ThrowIfFailed(builder->SetPropertySet(GetBuilderPropertySet(&source).Get()));
  com::ComPtr<IPropertySet> settings;
  com::ThrowIfFailed(builder->PropertySet(settings.ReleaseAndGetAddressOf()));
  SetBuilderPropertySet(&target, settings.Get());
}

void CopyTypeSettings(IVxObjectType& target, IVxObjectType& source, bool queryParameters) {
  CopyObject(target, source, &IVxObjectType::DataSource, &IVxObjectType::SetDataSource);
  CopyText(target, source, &IVxObjectType::Query, &IVxObjectType::SetQuery);
  CopyObject(target, source, &IVxObjectType::IdentifierFields, &IVxObjectType::SetIdentifierFields);
  // When false, the target keeps whatever query parameters it has.
  if (queryParameters) {
    CopyObject(target, source, &IVxObjectType::QueryParameters, &IVxObjectType::SetQueryParameters);
  }
}

// Creates an attribute on the target for each source attribute, but fills in fields only for the
// kinds in `copied`. With only kVxFieldAttribute listed, a constant attribute still appears on the
// target with its name and kind, but its value is not copied.
void CopyAttributes(IVxObjectType& target, IVxObjectType& source, std::span<const LONG> copied) {
  const auto listed = [&](LONG kind) {
    return std::find(copied.begin(), copied.end(), kind) != copied.end();
  };
  ForEachItem<IVxAttribute>(*AttributesOf(source), [&](IVxAttribute& attribute) {
    const LONG kind = AttributeKind(attribute);
    com::ComPtr<IVxAttribute> made;
    com::ThrowIfFailed(
        target.CreateAttribute(AttributeName(attribute), kind, made.ReleaseAndGetAddressOf()));
    // A listed formatted attribute passes through here too, but CopyAttributeFields does nothing
    // for that kind.
    if (listed(kind)) {
      CopyAttributeFields(target, Required(made.Get()), source, attribute, NamedValues::First);
    }
  });
  // Must follow the loop: it finds the target's attributes by name, and those exist only once the
  // loop has made them.
  if (listed(kVxFormattedAttribute)) CopyFormattedAttributes(target, source);
}

// Associates the source's own items with the target under the same attribute name; the items are
// not cloned. Associations the target already has are not removed here, unlike models of the same
// name in CopyModels.
void CopyUserData(IVxElementType& target, IVxElementType& source) {
  ForEachItem<IVxAttribute>(*AttributesOf(source), [&](IVxAttribute& attribute) {
    const std::string name = AttributeName(attribute);
    com::ComPtr<IVxUserDataList> items;
    com::ThrowIfFailed(source.AssociatedUserDatas(name, items.ReleaseAndGetAddressOf()));
    ForEachItem<IVxUserData>(*items, [&](IVxUserData& item) {
      com::ThrowIfFailed(target.AssociateUserData(&item, name));
    });
  });
}

// Merges by name, with the source winning. If the source has models A and B and the target has B
// and C, the target ends with A, B and C, where B is the source's. Flag models and pattern models
// are handled alike, except that flag models are added with a use value.
void CopyModels(IVxElementType& target, IVxElementType& source) {
  com::ComPtr<IVxFlagModelList> flagModels;
  com::ThrowIfFailed(source.FlagModels(flagModels.ReleaseAndGetAddressOf()));
  ForEachItem<IVxFlagModel>(*flagModels, [&](IVxFlagModel& model) {
    com::Bstr name;
    com::ThrowIfFailed(model.Name(&name));
    auto own = FindOrNone<IVxFlagModel>(
        [&](IVxFlagModel** found) { return target.GetFlagModel(name, found); });
    // The target's model of that name goes first, so the two never stand side by side under one
    // name.
    if (own) com::ThrowIfFailed(target.RemoveFlagModel(own.Get()));
    com::ThrowIfFailed(target.AddFlagModel(&model, kFlagModelUse));
  });
  com::ComPtr<IVxPatternModelList> patternModels;
  com::ThrowIfFailed(source.PatternModels(patternModels.ReleaseAndGetAddressOf()));
  ForEachItem<IVxPatternModel>(*patternModels, [&](IVxPatternModel& model) {
    com::Bstr name;
    com::ThrowIfFailed(model.Name(&name));
    auto own = FindOrNone<IVxPatternModel>(
        [&](IVxPatternModel** found) { return target.GetPatternModel(name, found); });
    if (own) com::ThrowIfFailed(target.RemovePatternModel(own.Get()));
    com::ThrowIfFailed(target.AddPatternModel(&model));
  });
}

void CopyAttributeFields(IVxObjectType& targetType, IVxAttribute& target, IVxObjectType& sourceType,
                         IVxAttribute& source, NamedValues order) {
  // The target's kind picks the branch and the source is viewed as that same kind, so both
  // attributes must be of one kind.
  switch (AttributeKind(target)) {
    case kVxConstantAttribute: {
      auto to = Viewed<IVxConstantAttribute>(target);
      CopyText(*to, *Viewed<IVxConstantAttribute>(source), &IVxConstantAttribute::Value,
               &IVxConstantAttribute::SetValue);
      break;
    }
    case kVxFieldAttribute: {
      auto to = Viewed<IVxFieldAttribute>(target);
      CopyObject(*to, *Viewed<IVxFieldAttribute>(source), &IVxFieldAttribute::FieldNames,
                 &IVxFieldAttribute::SetFieldNames);
      break;
    }
    case kVxFunctionAttribute: {
      auto to = Viewed<IVxFunctionAttribute>(target);
      auto from = Viewed<IVxFunctionAttribute>(source);
      CopyObject(*to, *from, &IVxFunctionAttribute::Parameters,
                 &IVxFunctionAttribute::SetParameters);
      CopyText(*to, *from, &IVxFunctionAttribute::FunctionName,
               &IVxFunctionAttribute::SetFunctionName);
      CopyText(*to, *from, &IVxFunctionAttribute::AttributeSetName,
               &IVxFunctionAttribute::SetAttributeSetName);
      com::ComPtr<IUnknown> linked;
      com::ThrowIfFailed(from->LinkedObject(linked.ReleaseAndGetAddressOf()));
      // Unlike the parameters above, a null linked object is not passed on; the target's link
      // stays as it is.
      if (linked) com::ThrowIfFailed(to->SetLinkedObject(linked.Get()));
      break;
    }
    case kVxGeometryAttribute: {
      auto to = Viewed<IVxGeometryAttribute>(target);
      auto from = Viewed<IVxGeometryAttribute>(source);
      CopyText(*to, *from, &IVxGeometryAttribute::FieldName, &IVxGeometryAttribute::SetFieldName);
      LONG coordinates = 0;
      com::ThrowIfFailed(from->CoordinateType(&coordinates));
      com::ThrowIfFailed(to->SetCoordinateType(coordinates));
      break;
    }
    case kVxQueryAttribute: {
      auto to = Viewed<IVxQueryAttribute>(target);
      auto from = Viewed<IVxQueryAttribute>(source);
      CopyObject(*to, *from, &IVxQueryAttribute::DataSource, &IVxQueryAttribute::SetDataSource);
      CopyText(*to, *from, &IVxQueryAttribute::FieldName, &IVxQueryAttribute::SetFieldName);
      CopyObject(*to, *from, &IVxQueryAttribute::QueryParameters,
                 &IVxQueryAttribute::SetQueryParameters);
      CopyText(*to, *from, &IVxQueryAttribute::Query, &IVxQueryAttribute::SetQuery);
      break;
    }
    case kVxPropertySetAttribute:
      // The order names the place of the named values: Last writes the attribute's fields before
      // them, First after them. Exactly one of the two tests holds, so the fields are written
      // once.
      if (order == NamedValues::Last) CopyPropertySetFields(target, source);
      // These two belong to the types, so several property-set attributes on one type merely write
      // the same values again.
      CopyNamedValue(targetType, sourceType, kObjectClassID);
      CopyNamedValue(targetType, sourceType, kBuilderPropertySet);
      if (order == NamedValues::First) CopyPropertySetFields(target, source);
      break;
    default:
      // Formatted attributes get their fields once every attribute exists; other kinds have
      // only name and kind.
      break;
  }
}

void CopyFormattedAttributes(IVxObjectType& target, IVxObjectType& source) {
  ForEachItem<IVxAttribute>(*AttributesOf(source), [&](IVxAttribute& attribute) {
    if (AttributeKind(attribute) != kVxFormattedAttribute) return;
    com::ComPtr<IVxAttribute> own;
    // Only a successful look-up that yields null counts as missing and is skipped; a failing one
    // throws, in contrast to FindOrNone. After CopyAttributes each name has been created, so the
    // skip matters for targets filled some other way.
    com::ThrowIfFailed(
        target.FindAttribute(AttributeName(attribute), own.ReleaseAndGetAddressOf()));
    if (!own) return;
    auto to = Viewed<IVxFormattedAttribute>(*own);
    auto from = Viewed<IVxFormattedAttribute>(attribute);
    CopyText(*to, *from, &IVxFormattedAttribute::Format, &IVxFormattedAttribute::SetFormat);
    CopyObject(*to, *from, &IVxFormattedAttribute::Parameters,
               &IVxFormattedAttribute::SetParameters);
  });
}

com::ComPtr<IVxAttributeList> AttributesOf(IVxObjectType& type) {
  com::ComPtr<IVxAttributeList> attributes;
  com::ThrowIfFailed(type.Attributes(attributes.ReleaseAndGetAddressOf()));
  // Callers dereference the result at once, so a null list has to be stopped here even when the
  // call itself succeeded.
  Required(attributes.Get());
  return attributes;
}

std::string AttributeName(IVxAttribute& attribute) {
  com::Bstr name;
  com::ThrowIfFailed(attribute.Name(&name));
  return name.str();
}

LONG AttributeKind(IVxAttribute& attribute) {
  LONG kind = 0;
  com::ThrowIfFailed(attribute.Kind(&kind));
  return kind;
}

}  // namespace designer::PlexisUtil
