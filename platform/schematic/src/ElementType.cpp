/*
 * Implements an element type: its place in the type tree, its own properties and effects, and its
 * links to properties, user data, flag models and pattern models. The tree works as for diagram
 * types, with only the parent stored and children found by scanning the project. Properties are
 * owned here, while an association may point to a property of another element type and pairs it
 * with an attribute name. That name is kept as text and looked up through the parents when asked
 * for. Incoming interface pointers are matched to the project's own objects before they are
 * stored, except user data, which is matched by key name.
 */
#include "ElementType.h"

#include "DiagramType.h"
#include "Filter.h"
#include "FlagModel.h"
#include "PatternModel.h"
#include "Property.h"
#include "SubSymbolEffect.h"

namespace schematic {
namespace {
// The effect that holds a property's value type (1 Integer, 2 Double, 3 String).
constexpr LONG kValueTypeEffect = 1048;
}  // namespace

ElementType::ElementType(VxProject* project, std::string name, LONG kind, bool isGroup)
    : ObjectTypeBase(project, std::move(name)), kind_(kind), isGroup_(isGroup) {}

// Properties are made with a pointer to this type, so one that a caller still holds must be cut
// loose before the type goes.
ElementType::~ElementType() {
  for (auto& p : properties_) p->Detach();
}

// The type itself may hold the name, which lets a rename to the same name pass.
bool ElementType::NameTakenInProject(const std::string& name) const {
  ElementType* named = project_->FindElementType(name);
  return named && named != this;
}

bool ElementType::DescendsFrom(const ElementType* ancestor) const {
  // Starts with this type and ends at the root, so it relies on parent chains without loops.
  for (const ElementType* e = this; e; e = e->ParentPtr())
    if (e == ancestor) return true;
  return false;
}

HRESULT ElementType::DescendantTypes(IVxList** descendants) {
  return Member("IVxObjectType.DescendantTypes", [&] {
    com::RequireOut(descendants);
    std::vector<com::ComPtr<IVxElementType>> found;
    // Takes in all levels below this type, whereas Children takes just the next one.
    for (const auto& e : OwningProject().ElementTypeItems())
      if (e.Get() != this && e->DescendsFrom(this)) found.emplace_back(e.Get());
    IVxElementTypeSet* set = nullptr;
    HandOutList<VxElementTypeSet>(found, &set);
    *descendants = set;
  });
}

HRESULT ElementType::Delete(VARIANT_BOOL recursive) {
  return Member("IVxObjectType.Delete", [&] {
    VxProject& project = OwningProject();
    // The project may hold the last other reference, and RemoveElementType drops it while this
    // method is still running.
    com::ComPtr<ElementType> self(this);
    // A copy of the children is needed because deleting one alters the project list.
    std::vector<com::ComPtr<ElementType>> children;
    for (const auto& e : project.ElementTypeItems())
      if (e->ParentPtr() == this) children.push_back(e);
    for (auto& child : children) {
      // Recursive deletion works from the bottom up; otherwise the children are handed to this
      // type's parent, or become roots when it has none.
      if (recursive != VARIANT_FALSE)
        com::ThrowIfFailed(child->Delete(recursive));
      else
        child->SetParentPtr(parent_.Get());
    }
    project.RemoveElementType(*this);
  });
}

HRESULT ElementType::Kind(LONG* kind) {
  return Member("IVxElementType.Kind", [&] {
    com::RequireOut(kind);
    *kind = kind_;
  });
}

HRESULT ElementType::Parent(IVxElementType** parent) {
  return Member("IVxElementType.Parent", [&] { return PutObject(parent, parent_); });
}

HRESULT ElementType::SetParent(IVxElementType* parent) {
  return Member("IVxElementType.SetParent", [&] {
    if (!parent) {
      parent_ = nullptr;
      return;
    }
    ElementType& own = OwningProject().OwnElementType(parent);
    // Checks the new parent's chain before it is stored; without this, a type placed under its own
    // child would make the parent walks run forever.
    if (own.DescendsFrom(this)) Refuse(E_INVALIDARG, "A type cannot descend from itself.");
    parent_ = &own;
  });
}

HRESULT ElementType::Children(IVxElementTypeSet** children) {
  return Member("IVxElementType.Children", [&] {
    std::vector<com::ComPtr<IVxElementType>> found;
    for (const auto& e : OwningProject().ElementTypeItems())
      if (e->ParentPtr() == this) found.emplace_back(e.Get());
    HandOutList<VxElementTypeSet>(found, children);
  });
}

HRESULT ElementType::Group(IVxElementType** group) {
  return Member("IVxElementType.Group", [&] {
    // The search starts with this type, so a group answers with itself. Below a group G, a plain
    // type P and its child C both answer G; with no group up to the root the result is a null
    // object.
    ElementType* e = this;
    while (e && !e->IsGroup()) e = e->ParentPtr();
    return PutObject(group, static_cast<IVxElementType*>(e));
  });
}

HRESULT ElementType::IsElementGroup(VARIANT_BOOL* isGroup) {
  return Member("IVxElementType.IsElementGroup", [&] { PutBool(isGroup, isGroup_); });
}

HRESULT ElementType::SetIsElementGroup(VARIANT_BOOL isGroup) {
  return Member("IVxElementType.SetIsElementGroup", [&] { isGroup_ = isGroup != VARIANT_FALSE; });
}

HRESULT ElementType::DiagramTypes(IVxDiagramTypeSet** diagramTypes) {
  return Member("IVxElementType.DiagramTypes", [&] {
    std::vector<com::ComPtr<IVxDiagramType>> found;
    // The links are stored in the diagram types, so each one is asked.
    for (const auto& d : OwningProject().DiagramTypeItems())
      if (d->IsAssociatedWith(this)) found.emplace_back(d.Get());
    HandOutList<VxDiagramTypeSet>(found, diagramTypes);
  });
}

// Looks at this type's own effects and not at its parents'. An unset code gives an empty variant,
// so IsEffectSet is what tells unset from set to empty.
HRESULT ElementType::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxElementType.GetEffect", [&] {
    com::RequireOut(value);
    *value = effects_.Get(code);
  });
}
HRESULT ElementType::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxElementType.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT ElementType::RemoveEffect(LONG code) {
  return Member("IVxElementType.RemoveEffect", [&] { effects_.Remove(code); });
}
HRESULT ElementType::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxElementType.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}

// Searches owned properties only, ignoring case; associated ones are left to GetProperty.
Property* ElementType::FindOwnProperty(const std::string& name) const {
  for (const auto& p : properties_)
    if (win::EqualsNoCase(p->NameText(), name)) return p.Get();
  return nullptr;
}

HRESULT ElementType::Properties(IVxPropertyList** properties) {
  return Member("IVxElementType.Properties", [&] {
    com::RequireOut(properties);
    std::vector<com::ComPtr<IVxProperty>> items;
    // The cast to IEffectOwner picks one base of Property to reach IUnknown through, and the
    // property interface is then queried from the object.
    for (const auto& p : properties_)
      items.push_back(com::ComPtr<IUnknown>(static_cast<IEffectOwner*>(p.Get())).As<IVxProperty>());
    HandOutList<PropertyList>(items, properties);
  });
}

HRESULT ElementType::GetProperty(const com::Bstr& name, IVxProperty** property) {
  return Member("IVxElementType.GetProperty", [&] {
    com::RequireOut(property);
    *property = nullptr;
    // An owned property wins over an associated one of the same name, and among associated ones
    // the first listed wins.
    Property* found = FindOwnProperty(name.str());
    // An element type answers for the properties associated with it as for its own.
    for (const auto& a : propertyAssociations_)
      if (!found && win::EqualsNoCase(a.property->NameText(), name.str())) found = a.property.Get();
    // An unknown name is not an error: the caller gets S_FALSE and a null property.
    if (!found) return S_FALSE;
    return found->QueryInterface(IVxProperty::kIid, reinterpret_cast<void**>(property));
  });
}

HRESULT ElementType::CreateProperty(const com::Bstr& name, LONG kind, LONG valueType,
                                    LONG effectCode, IVxProperty** property) {
  return Member("IVxElementType.CreateProperty", [&] {
    CheckName(name);
    // Called for its check alone; the project is not used further.
    OwningProject();
    if (!Property::IsKnownKind(kind))
      Refuse(kVxBadKind, "Unknown property kind " + std::to_string(kind) + ".");
    // Names are compared ignoring case with owned properties only, so a name already reached
    // through an association is still accepted.
    if (FindOwnProperty(name.str()))
      Refuse(kVxNameRefused, "A property named '" + name.str() + "' exists already.");
    com::ComPtr<Property> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str(), kind, effectCode));
    // The value type is kept as an ordinary effect: a valueType of 2 is stored as the 32-bit
    // integer 2 under code 1048 and means Double.
    made->Effects().Set(kValueTypeEffect, com::Variant(static_cast<int32_t>(valueType)));
    properties_.push_back(made);
    // The out pointer is optional; without it the property is created all the same.
    if (property)
      com::ThrowIfFailed(
          made->QueryInterface(IVxProperty::kIid, reinterpret_cast<void**>(property)));
  });
}

void ElementType::RemovePropertyObject(Property& property) {
  // Holds the property through the clean-up, because erasing it from the list may drop the last
  // reference while `property` is still being compared.
  com::ComPtr<Property> keep(&property);
  property.Detach();
  std::erase_if(properties_, [&](const auto& p) { return p.Get() == &property; });
  // Every type that associated the property lets it go.
  if (project_) {
    // Other element types may have associated this property, so the whole project is swept.
    for (auto& e : project_->ElementTypeItems())
      std::erase_if(e->propertyAssociations_,
                    [&](const auto& a) { return a.property.Get() == &property; });
  }
  // Covers a type that has no project, where the sweep above does not run.
  std::erase_if(propertyAssociations_,
                [&](const auto& a) { return a.property.Get() == &property; });
}

HRESULT ElementType::DeleteProperty(IVxProperty* property) {
  return Member("IVxElementType.DeleteProperty", [&] {
    for (auto& p : properties_) {
      if (com::IsSameObject(static_cast<IEffectOwner*>(p.Get()), property)) {
        // `p` refers to an entry of the list that this call shrinks, so the loop must be left at
        // once.
        RemovePropertyObject(*p);
        return;
      }
    }
    Refuse(kVxNotOwned, "The property does not belong to this element type.");
  });
}

HRESULT ElementType::AssociatedProperties(const com::Bstr& attributeName,
                                          IVxPropertyList** properties) {
  return Member("IVxElementType.AssociatedProperties", [&] {
    com::RequireOut(properties);
    std::vector<com::ComPtr<IVxProperty>> items;
    for (const auto& a : propertyAssociations_) {
      // An empty attribute name lists every association; otherwise only those whose attribute
      // matches, ignoring case, are listed.
      if (attributeName.IsEmpty() || win::EqualsNoCase(a.attributeName, attributeName.str()))
        items.push_back(
            com::ComPtr<IUnknown>(static_cast<IEffectOwner*>(a.property.Get())).As<IVxProperty>());
    }
    HandOutList<PropertyList>(items, properties);
  });
}

HRESULT ElementType::AssociateProperty(IVxProperty* property, const com::Bstr& attributeName) {
  return Member("IVxElementType.AssociateProperty", [&] {
    CheckName(attributeName);
    VxProject& project = OwningProject();
    Property* own = nullptr;
    // Searches the properties of all element types, since the property need not belong to this
    // one.
    for (auto& e : project.ElementTypeItems())
      for (auto& p : e->PropertyItems())
        if (com::IsSameObject(static_cast<IEffectOwner*>(p.Get()), property)) own = p.Get();
    if (!own) Refuse(kVxNotOwned, "The property does not belong to this project.");
    for (auto& a : propertyAssociations_) {
      // A property has at most one association here, so associating it again only changes the
      // attribute name.
      if (a.property.Get() == own) {
        a.attributeName = attributeName.str();
        return;
      }
    }
    propertyAssociations_.push_back(PropertyAssociation{own, attributeName.str()});
  });
}

HRESULT ElementType::DissociateProperty(IVxProperty* property) {
  return Member("IVxElementType.DissociateProperty", [&] {
    // A property that is not associated is passed over without an error.
    std::erase_if(propertyAssociations_, [&](const auto& a) {
      return com::IsSameObject(static_cast<IEffectOwner*>(a.property.Get()), property);
    });
  });
}

HRESULT ElementType::GetPropertyAttribute(const com::Bstr& propertyName, IVxAttribute** attribute) {
  return Member("IVxElementType.GetPropertyAttribute", [&] {
    Attribute* found = nullptr;
    for (const auto& a : propertyAssociations_)
      if (win::EqualsNoCase(a.property->NameText(), propertyName.str()))
        found = ResolveAttribute(a.attributeName);
    return PutObject(attribute, static_cast<IVxAttribute*>(found));
  });
}

HRESULT ElementType::AssociatedUserDatas(const com::Bstr& attributeName, IVxUserDataList** items) {
  return Member("IVxElementType.AssociatedUserDatas", [&] {
    std::vector<com::ComPtr<IVxUserData>> found;
    for (const auto& a : userDataAssociations_)
      if (attributeName.IsEmpty() || win::EqualsNoCase(a.attributeName, attributeName.str()))
        found.push_back(a.item);
    HandOutList<UserDataList>(found, items);
  });
}

HRESULT ElementType::AssociateUserData(IVxUserData* item, const com::Bstr& attributeName) {
  return Member("IVxElementType.AssociateUserData", [&] {
    CheckName(attributeName);
    // User data is told apart by its key name and not by object, so a second item with the same
    // name, ignoring case, takes the place of the first together with its attribute.
    std::string name = NamedValues::KeyName(item);
    for (auto& a : userDataAssociations_) {
      if (win::EqualsNoCase(NamedValues::KeyName(a.item.Get()), name)) {
        a.item = item;
        a.attributeName = attributeName.str();
        return;
      }
    }
    userDataAssociations_.push_back(UserDataAssociation{item, attributeName.str()});
  });
}

HRESULT ElementType::DissociateUserData(IVxUserData* item) {
  return Member("IVxElementType.DissociateUserData", [&] {
    std::string name = NamedValues::KeyName(item);
    // Any item with the same key name removes the association, even if it is not the object that
    // was associated.
    std::erase_if(userDataAssociations_, [&](const auto& a) {
      return win::EqualsNoCase(NamedValues::KeyName(a.item.Get()), name);
    });
  });
}

// The nearest type wins: an attribute "Id" on this type hides one of the same name on its parent.
Attribute* ElementType::ResolveAttribute(const std::string& name) const {
  for (const ElementType* e = this; e; e = e->ParentPtr())
    if (Attribute* found = e->FindOwnAttribute(name)) return found;
  return nullptr;
}

// Works like GetPropertyAttribute, with the user data's key name selecting the association.
HRESULT ElementType::GetUserDataAttribute(const com::Bstr& userDataName, IVxAttribute** attribute) {
  return Member("IVxElementType.GetUserDataAttribute", [&] {
    Attribute* found = nullptr;
    for (const auto& a : userDataAssociations_)
      if (win::EqualsNoCase(NamedValues::KeyName(a.item.Get()), userDataName.str()))
        found = ResolveAttribute(a.attributeName);
    return PutObject(attribute, static_cast<IVxAttribute*>(found));
  });
}

HRESULT ElementType::FlagModels(IVxFlagModelList** flagModels) {
  return Member("IVxElementType.FlagModels", [&] {
    std::vector<com::ComPtr<schematic::FlagModel>> items;
    // Lists the models alone; the code stored with each use is not part of the result.
    for (const auto& use : flagModels_) items.push_back(use.model);
    HandOutList<FlagModelList>(items, flagModels);
  });
}

HRESULT ElementType::GetFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) {
  return Member("IVxElementType.GetFlagModel", [&] {
    for (const auto& use : flagModels_)
      if (win::EqualsNoCase(use.model->NameText(), name.str()))
        return PutObject(flagModel, use.model);
    // An unknown name hands out a null model through the same helper.
    return PutObject(flagModel, static_cast<schematic::FlagModel*>(nullptr));
  });
}

HRESULT ElementType::AddFlagModel(IVxFlagModel* flagModel, LONG code) {
  return Member("IVxElementType.AddFlagModel", [&] {
    schematic::FlagModel& own = OwningProject().OwnFlagModel(flagModel);
    for (auto& use : flagModels_) {
      // A model is listed once, so adding it again replaces its code: added with 5 and then with
      // 7, it has one entry with 7.
      if (use.model.Get() == &own) {
        use.code = code;
        return;
      }
    }
    flagModels_.push_back(FlagModelUse{&own, code});
  });
}

HRESULT ElementType::RemoveFlagModel(IVxFlagModel* flagModel) {
  return Member("IVxElementType.RemoveFlagModel", [&] {
    // Matches by COM identity without asking the project, so a model not in use here changes
    // nothing.
    std::erase_if(flagModels_, [&](const auto& use) {
      return com::IsSameObject(static_cast<IVxFlagModel*>(use.model.Get()), flagModel);
    });
  });
}

HRESULT ElementType::PatternModels(IVxPatternModelList** patternModels) {
  return Member("IVxElementType.PatternModels",
                [&] { HandOutList<PatternModelList>(patternModels_, patternModels); });
}

HRESULT ElementType::GetPatternModel(const com::Bstr& name, IVxPatternModel** patternModel) {
  return Member("IVxElementType.GetPatternModel", [&] {
    for (const auto& model : patternModels_)
      if (win::EqualsNoCase(model->NameText(), name.str())) return PutObject(patternModel, model);
    return PutObject(patternModel, static_cast<PatternModel*>(nullptr));
  });
}

HRESULT ElementType::AddPatternModel(IVxPatternModel* patternModel) {
  return Member("IVxElementType.AddPatternModel", [&] {
    PatternModel& own = OwningProject().OwnPatternModel(patternModel);
    // Keeps the list free of duplicates; adding a listed model again leaves its position
    // unchanged.
    bool listed = std::any_of(patternModels_.begin(), patternModels_.end(),
                              [&](const auto& m) { return m.Get() == &own; });
    if (!listed) patternModels_.emplace_back(&own);
  });
}

HRESULT ElementType::RemovePatternModel(IVxPatternModel* patternModel) {
  return Member("IVxElementType.RemovePatternModel", [&] {
    std::erase_if(patternModels_, [&](const auto& m) {
      return com::IsSameObject(static_cast<IVxPatternModel*>(m.Get()), patternModel);
    });
  });
}

HRESULT ElementType::SubSymbolEffects(IVxSubSymbolEffectList** effects) {
  return Member("IVxElementType.SubSymbolEffects",
                [&] { SubSymbolEffect::HandOut(subSymbolEffects_, effects); });
}

HRESULT ElementType::IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code,
                                          VARIANT_BOOL* isSet) {
  return Member("IVxElementType.IsSubSymbolEffectSet",
                [&] { PutBool(isSet, subSymbolEffects_.IsSet(subSymbol.str(), code)); });
}
HRESULT ElementType::GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                        com::Variant* value) {
  return Member("IVxElementType.GetSubSymbolEffect", [&] {
    com::RequireOut(value);
    *value = subSymbolEffects_.Get(subSymbol.str(), code);
  });
}
HRESULT ElementType::SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                        const com::Variant& value) {
  return Member("IVxElementType.SetSubSymbolEffect", [&] {
    // The name is checked only when an effect is stored; reading or removing with an unknown name
    // finds no entry.
    CheckName(subSymbol);
    subSymbolEffects_.Set(subSymbol.str(), code, value);
  });
}
HRESULT ElementType::RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) {
  return Member("IVxElementType.RemoveSubSymbolEffect",
                [&] { subSymbolEffects_.Remove(subSymbol.str(), code); });
}

// Poles have a table apart from sub symbols, so a pole and a sub symbol may share both name and
// code without touching each other's values.
HRESULT ElementType::SetPoleEffect(const com::Bstr& pole, LONG code, const com::Variant& value) {
  return Member("IVxElementType.SetPoleEffect", [&] {
    CheckName(pole);
    poleEffects_.Set(pole.str(), code, value);
  });
}
// Gives an empty variant when the pole has no such effect, as GetSubSymbolEffect does.
HRESULT ElementType::GetPoleEffect(const com::Bstr& pole, LONG code, com::Variant* value) {
  return Member("IVxElementType.GetPoleEffect", [&] {
    com::RequireOut(value);
    *value = poleEffects_.Get(pole.str(), code);
  });
}
HRESULT ElementType::IsPoleEffectSet(const com::Bstr& pole, LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxElementType.IsPoleEffectSet",
                [&] { PutBool(isSet, poleEffects_.IsSet(pole.str(), code)); });
}
HRESULT ElementType::RemovePoleEffect(const com::Bstr& pole, LONG code) {
  return Member("IVxElementType.RemovePoleEffect", [&] { poleEffects_.Remove(pole.str(), code); });
}

// Clears the model from this type's uses and from the properties it owns. A property that is
// merely associated here is reached through the type that owns it.
void ElementType::DropFlagModel(const schematic::FlagModel* model) {
  std::erase_if(flagModels_, [&](const auto& use) { return use.model.Get() == model; });
  for (auto& p : properties_)
    if (p->DisplayFlagModel().Get() == model) p->DisplayFlagModel() = nullptr;
}

// Pattern models are also referred to by the filters of owned properties, so those are cleared as
// well.
void ElementType::DropPatternModel(const PatternModel* model) {
  std::erase_if(patternModels_, [&](const auto& m) { return m.Get() == model; });
  for (auto& p : properties_)
    for (auto& f : p->FilterItems()) f->DropPatternModel(model);
}

// Releases the links to other objects of the project, among them the parent and associated
// properties, whose counted references could otherwise keep them alive. Owned properties and
// effects stay, and the properties are detached when this type is destroyed.
void ElementType::Detach() {
  ObjectTypeBase::Detach();
  parent_ = nullptr;
  propertyAssociations_.clear();
  userDataAssociations_.clear();
  flagModels_.clear();
  patternModels_.clear();
}

}  // namespace schematic
