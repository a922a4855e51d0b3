// ElementType: an element type of the project with its effects, properties,
// models and associations.
#pragma once

#include <string>
#include <vector>

#include "EffectTable.h"
#include "ObjectTypeBase.h"

namespace schematic {

class DiagramType;
class Property;
class FlagModel;
class PatternModel;

// State sits in plain members that are reached two ways: through COM methods that return an
// HRESULT, and through C++ accessors that return references to the very same tables and vectors. A
// write through an accessor therefore changes the type at once and passes none of the interface
// methods, so the caller has to keep the lists consistent.
class ElementType : public ObjectTypeBase<IVxElementType, IEffectOwner, ISubSymbolEffectOwner,
                                          IPoleEffectOwner, INameMember> {
 public:
  // Ties a property to an attribute by the attribute's name. The property is a counted reference,
  // but no attribute object is held, so the record does not keep an attribute alive.
  struct PropertyAssociation {
    com::ComPtr<Property> property;
    std::string attributeName;
  };
  // Same shape as PropertyAssociation, but the item is held by its interface. Interface pointers
  // to one COM object may differ, so compare items by identity, not by address.
  struct UserDataAssociation {
    com::ComPtr<IVxUserData> item;
    std::string attributeName;
  };
  // The code belongs to this use and not to the model, so one model can be listed with code 1 on
  // one element type and code 2 on another.
  struct FlagModelUse {
    com::ComPtr<FlagModel> model;
    LONG code;
  };

  ElementType(VxProject* project, std::string name, LONG kind, bool isGroup);
  ~ElementType() override;

  // Forwards to the base body. An override here covers each virtual Name with this signature among
  // the bases, so callers reach one implementation through whichever interface they hold.
  HRESULT Name(com::Bstr* name) override { return ObjectTypeBase::Name(name); }
  HRESULT DescendantTypes(IVxList** descendants) override;
  HRESULT Delete(VARIANT_BOOL recursive) override;

  HRESULT Kind(LONG* kind) override;
  HRESULT Parent(IVxElementType** parent) override;
  HRESULT SetParent(IVxElementType* parent) override;
  HRESULT Children(IVxElementTypeSet** children) override;
  HRESULT Group(IVxElementType** group) override;
  HRESULT IsElementGroup(VARIANT_BOOL* isGroup) override;
  HRESULT SetIsElementGroup(VARIANT_BOOL isGroup) override;
  HRESULT DiagramTypes(IVxDiagramTypeSet** diagramTypes) override;

  HRESULT GetEffect(LONG code, com::Variant* value) override;
  HRESULT SetEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveEffect(LONG code) override;
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override;

  HRESULT Properties(IVxPropertyList** properties) override;
  HRESULT GetProperty(const com::Bstr& name, IVxProperty** property) override;
  HRESULT CreateProperty(const com::Bstr& name, LONG kind, LONG valueType, LONG effectCode,
                         IVxProperty** property) override;
  HRESULT DeleteProperty(IVxProperty* property) override;
  HRESULT AssociatedProperties(const com::Bstr& attributeName,
                               IVxPropertyList** properties) override;
  HRESULT AssociateProperty(IVxProperty* property, const com::Bstr& attributeName) override;
  HRESULT DissociateProperty(IVxProperty* property) override;
  HRESULT GetPropertyAttribute(const com::Bstr& propertyName, IVxAttribute** attribute) override;
  HRESULT AssociatedUserDatas(const com::Bstr& attributeName, IVxUserDataList** items) override;
  HRESULT AssociateUserData(IVxUserData* item, const com::Bstr& attributeName) override;
  HRESULT DissociateUserData(IVxUserData* item) override;
  HRESULT GetUserDataAttribute(const com::Bstr& userDataName, IVxAttribute** attribute) override;

  HRESULT FlagModels(IVxFlagModelList** flagModels) override;
  HRESULT GetFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) override;
  HRESULT AddFlagModel(IVxFlagModel* flagModel, LONG code) override;
  HRESULT RemoveFlagModel(IVxFlagModel* flagModel) override;
  HRESULT PatternModels(IVxPatternModelList** patternModels) override;
  HRESULT GetPatternModel(const com::Bstr& name, IVxPatternModel** patternModel) override;
  HRESULT AddPatternModel(IVxPatternModel* patternModel) override;
  HRESULT RemovePatternModel(IVxPatternModel* patternModel) override;
  HRESULT SubSymbolEffects(IVxSubSymbolEffectList** effects) override;

  HRESULT IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code, VARIANT_BOOL* isSet) override;
  HRESULT GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code, com::Variant* value) override;
  HRESULT SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                             const com::Variant& value) override;
  HRESULT RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) override;

  HRESULT SetPoleEffect(const com::Bstr& pole, LONG code, const com::Variant& value) override;
  HRESULT GetPoleEffect(const com::Bstr& pole, LONG code, com::Variant* value) override;
  HRESULT IsPoleEffectSet(const com::Bstr& pole, LONG code, VARIANT_BOOL* isSet) override;
  HRESULT RemovePoleEffect(const com::Bstr& pole, LONG code) override;

  LONG KindCode() const { return kind_; }
  bool IsGroup() const { return isGroup_; }
  // Borrowed pointer without an added reference, null while no parent is set. Take a ComPtr if it
  // must outlive a change of parent.
  ElementType* ParentPtr() const { return parent_.Get(); }
  // Stores the link with no check of its own. The caller must already have ruled out a parent that
  // descends from this type, since counted references in a ring would keep each other alive.
  void SetParentPtr(ElementType* parent) { parent_ = parent; }
  bool DescendsFrom(const ElementType* ancestor) const;
  EffectTable& Effects() { return effects_; }
  NamedEffectTable& SubSymbolEffectTable() { return subSymbolEffects_; }
  NamedEffectTable& PoleEffects() { return poleEffects_; }
  // This and the accessors below return live vectors, so adding or erasing through them can
  // invalidate iterators that other code still holds.
  std::vector<com::ComPtr<Property>>& PropertyItems() { return properties_; }
  std::vector<PropertyAssociation>& PropertyAssociations() { return propertyAssociations_; }
  std::vector<UserDataAssociation>& UserDataAssociations() { return userDataAssociations_; }
  std::vector<FlagModelUse>& FlagModelUses() { return flagModels_; }
  std::vector<com::ComPtr<PatternModel>>& PatternModelItems() { return patternModels_; }
  Property* FindOwnProperty(const std::string& name) const;
  // Called by a property that deletes itself.
  void RemovePropertyObject(Property& property);
  // A flag or pattern model that leaves the project leaves this type too.
  void DropFlagModel(const FlagModel* model);
  // Filters keep pattern model lists of their own, so dropping a model here leaves those
  // untouched; Filter::DropPatternModel clears them.
  void DropPatternModel(const PatternModel* model);
  void Detach() override;

 protected:
  bool NameTakenInProject(const std::string& name) const override;

 private:
  Attribute* ResolveAttribute(const std::string& name) const;

  // Set from the constructor and given no setter in this class, unlike isGroup_, which
  // SetIsElementGroup exposes.
  LONG kind_;
  bool isGroup_;
  // The tree is recorded as upward links: this class declares no child list, so moving a type
  // means changing this one pointer.
  com::ComPtr<ElementType> parent_;
  // The three tables are separate. Setting code 5 for pole "A" changes neither code 5 of the type
  // itself nor code 5 of a sub-symbol also named "A".
  EffectTable effects_;
  NamedEffectTable subSymbolEffects_;
  NamedEffectTable poleEffects_;
  // Counted references, so a property that a client still holds outlives its removal from this
  // list.
  std::vector<com::ComPtr<Property>> properties_;
  // Holds a second reference to the property. Erasing it from properties_ alone would leave it
  // alive and associated here, so a removal has to consider both lists.
  std::vector<PropertyAssociation> propertyAssociations_;
  std::vector<UserDataAssociation> userDataAssociations_;
  std::vector<FlagModelUse> flagModels_;
  std::vector<com::ComPtr<PatternModel>> patternModels_;
};

}  // namespace schematic
