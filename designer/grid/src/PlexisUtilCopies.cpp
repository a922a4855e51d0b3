// Copies of diagram types and element types.
#include "grid/PlexisUtilCopies.h"

#include <set>

#include "ModelCalls.h"
#include "ObjectTypeCopy.h"
#include "com/ErrorInfo.h"
#include "com/QueryMember.h"
#include "foundation/FailureBox.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "grid/GraphicParameterCode.h"
#include "grid/VexloUtilsCopies.h"
#include "schematic/ProjectInterfaces.h"
#include "win/Text.h"

namespace designer::PlexisUtil {

namespace {

// The error of mismatched kinds, as the wizard reports it.
constexpr HRESULT kObjectTypeMismatch = static_cast<HRESULT>(0x80040418u);

// The name of an object for a failure title, read by member name; "unknown" for none and for an
// object without a name, since the title is made while a failure is being reported.
std::string TitleName(IUnknown* object) {
  com::Bstr name;
  HRESULT read = E_NOINTERFACE;
  if (auto type = As<IVxObjectType>(object)) {
    read = type->Name(&name);
  } else if (auto attribute = As<IVxAttribute>(object)) {
    read = attribute->Name(&name);
  } else if (auto member = As<INameMember>(object)) {
    read = member->Name(&name);
  }
  return SUCCEEDED(read) ? name.str() : GetResString(15101);
}

IVxProject& OpenProject() {
  if (!Start::Program().g_oProject) throw com::VbError(com::kVbObjectNotSet);
  return *Start::Program().g_oProject.Get();
}

template <class Object>
bool Holds(IVxDiagramType& diagramType, Object& elementType) {
  VARIANT_BOOL associated = VARIANT_FALSE;
  com::ThrowIfFailed(diagramType.IsAssociated(&elementType, &associated));
  return associated != VARIANT_FALSE;
}

// Step 1 of CopyObjectType: the kinds must match.
void CheckKinds(IUnknown* source, IUnknown* target) {
  if (As<IVxDiagramType>(source)) {
    if (!As<IVxDiagramType>(target)) throw com::ComError(kObjectTypeMismatch, GetResString(15017));
  } else if (As<IVxElementType>(source)) {
    if (!As<IVxElementType>(target)) throw com::ComError(kObjectTypeMismatch, GetResString(15017));
  } else {
    throw com::ComError(kObjectTypeMismatch, GetResString(15016));
  }
}

// Finds or makes the target's attribute of each source attribute, copies its fields and deletes
// the target's attributes the source does not have. A target attribute of another kind is made
// again with the source's kind: read through the wrong kind the copy would stop half-way.
void MatchAttributes(IVxObjectType& target, IVxObjectType& source) {
  std::set<std::string, win::LessNoCase> kept;
  ForEachItem<IVxAttribute>(*AttributesOf(source), [&](IVxAttribute& attribute) {
    const std::string name = AttributeName(attribute);
    const LONG kind = AttributeKind(attribute);
    auto own = FindOrNone<IVxAttribute>(
        [&](IVxAttribute** found) { return target.FindAttribute(name, found); });
    if (own && AttributeKind(*own) != kind) {
      com::ThrowIfFailed(target.DeleteAttribute(own.Get()));
      own = nullptr;
    }
    if (!own) com::ThrowIfFailed(target.CreateAttribute(name, kind, own.ReleaseAndGetAddressOf()));
    kept.insert(AttributeName(*own));
    CopyAttributeFields(target, *own, source, attribute, NamedValues::Last);
  });
  CopyFormattedAttributes(target, source);
  ForEachItem<IVxAttribute>(*AttributesOf(target), [&](IVxAttribute& attribute) {
    if (!kept.contains(AttributeName(attribute)))
      com::ThrowIfFailed(target.DeleteAttribute(&attribute));
  });
}

// Over every element type of the project: the target holds exactly those the source holds.
void MatchElementTypes(IVxDiagramType& target, IVxDiagramType& source) {
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(OpenProject().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  ForEachItem<IVxElementType>(*elementTypes, [&](IVxElementType& elementType) {
    const bool wanted = Holds(source, elementType);
    const bool held = Holds(target, elementType);
    if (wanted && !held) com::ThrowIfFailed(target.Associate(&elementType));
    if (!wanted && held) com::ThrowIfFailed(target.Dissociate(&elementType));
  });
}

// Through the diagram types the source lists: each holds the target exactly when it holds the
// source. Diagram types outside that list keep what they hold.
void MatchDiagramTypes(IVxElementType& target, IVxElementType& source) {
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(source.DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  ForEachItem<IVxDiagramType>(*diagramTypes, [&](IVxDiagramType& diagramType) {
    const bool wanted = Holds(diagramType, source);
    const bool held = Holds(diagramType, target);
    if (wanted && !held) com::ThrowIfFailed(diagramType.Associate(&target));
    if (!wanted && held) com::ThrowIfFailed(diagramType.Dissociate(&target));
  });
}

// Each source property replaces the target's of its name.
void CopyProperties(IVxElementType& target, IVxElementType& source) {
  com::ComPtr<IVxPropertyList> properties;
  com::ThrowIfFailed(source.Properties(properties.ReleaseAndGetAddressOf()));
  ForEachItem<IVxProperty>(*properties, [&](IVxProperty& property) {
    com::Bstr name;
    com::ThrowIfFailed(property.Name(&name));
    auto own = FindOrNone<IVxProperty>(
        [&](IVxProperty** found) { return target.GetProperty(name, found); });
    if (own) com::ThrowIfFailed(target.DeleteProperty(own.Get()));
    LONG kind = 0;
    com::ThrowIfFailed(property.Kind(&kind));
    com::Variant valueType;
    com::ThrowIfFailed(property.GetEffect(CodeNumber(GraphicParameterCode::ValueType), &valueType));
    LONG effectCode = 0;
    if (kind == kVxDirectProperty)
      com::ThrowIfFailed(com::QueryMember<IVxTypedProperty>(&property)->EffectCode(&effectCode));
    com::ComPtr<IVxProperty> made;
    com::ThrowIfFailed(target.CreateProperty(name, kind, com::ToInt32(valueType), effectCode,
                                             made.ReleaseAndGetAddressOf()));
    if (kind != kVxDirectProperty)
      VexloUtils::CopyPropertySettings(made.Get(), &property, VexloUtils::CopyMode::All);
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(property.Attribute(attribute.ReleaseAndGetAddressOf()));
    if (attribute)
      com::ThrowIfFailed(target.AssociateProperty(made.Get(), AttributeName(*attribute)));
  });
}

}  // namespace

com::ComPtr<IVxDiagramType> CopyDiagramType(IVxDiagramType* source, const std::string& name) {
  com::ComPtr<IVxDiagramType> copy;
  try {
    if (!source) throw com::VbError(com::kVbObjectNotSet);
    com::ComPtr<IVxDiagramType> parent;
    com::ThrowIfFailed(source->Parent(parent.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(com::QueryMember<IVxProjectEdit>(&OpenProject())
                           ->CreateDiagramType(name, parent.Get(), copy.ReleaseAndGetAddressOf()));
    if (!copy) throw com::VbError(com::kVbObjectNotSet);
    CopyBuilder(*copy, *source);
    CopyTypeSettings(*copy, *source);
    CopyAttributes(*copy, *source, kEveryAttributeKind);
    com::ComPtr<IVxElementTypeSet> elementTypes;
    com::ThrowIfFailed(source->AssociatedElementTypes(elementTypes.ReleaseAndGetAddressOf()));
    ForEachItem<IVxElementType>(*elementTypes, [&](IVxElementType& elementType) {
      com::ThrowIfFailed(copy->Associate(&elementType));
    });
    return copy;
  } catch (const std::exception& failure) {
    // The caller gets nothing to delete a half-made copy with, so it goes here; its own failure
    // would only hide the one reported.
    if (copy) copy->Delete(VARIANT_TRUE);
    ShowFailureBox(failure, ResolveResString(15015, {"#1", TitleName(source)}));
    return nullptr;
  }
}

bool CopyObjectType(IUnknown* source, IUnknown* target) {
  try {
    CheckKinds(source, target);
    if (auto diagramType = As<IVxDiagramType>(source))
      CopyBuilder(*As<IVxDiagramType>(target), *diagramType);
    CopyTypeSettings(*As<IVxObjectType>(target), *As<IVxObjectType>(source));
  } catch (const std::exception& failure) {
    ShowFailureBox(failure,
                   ResolveResString(15018, {"#1", TitleName(target), "#2", TitleName(source)}));
    return false;
  }
  MatchAttributes(*As<IVxObjectType>(target), *As<IVxObjectType>(source));
  if (auto diagramType = As<IVxDiagramType>(source)) {
    MatchElementTypes(*As<IVxDiagramType>(target), *diagramType);
    return true;
  }
  auto to = As<IVxElementType>(target);
  auto from = As<IVxElementType>(source);
  MatchDiagramTypes(*to, *from);
  VARIANT_BOOL isGroup = VARIANT_FALSE;
  com::ThrowIfFailed(to->IsElementGroup(&isGroup));
  if (isGroup == VARIANT_FALSE) return true;
  VexloUtils::CopyElementTypeEffects(to.Get(), from.Get());
  CopyProperties(*to, *from);
  CopyUserData(*to, *from);
  CopyModels(*to, *from);
  return true;
}

}  // namespace designer::PlexisUtil
