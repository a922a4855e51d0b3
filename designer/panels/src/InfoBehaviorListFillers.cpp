// InfoBehavior: the lists the row editors offer, read from the project: its element and
// diagram types, their properties, its procedure sets and the events of its behaviours. The
// fillers keep the project's order; the list combo sorts what it is given.
#include <string>
#include <utility>
#include <vector>

#include "BehaviorCalls.h"
#include "PanelCalls.h"
#include "grid/ControlManager.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"

namespace designer {

namespace {

// Every item of a model list, in its order.
template <class IItem, class IList>
std::vector<com::ComPtr<IItem>> ListedModelItems(IList* list) {
  const LONG count = panels::CountOf(panels::Present(list));
  std::vector<com::ComPtr<IItem>> items;
  // Model lists count from 1, so a list of three is read at 1, 2 and 3. A failed read throws, and
  // the caller gets no partial list.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IItem> item;
    com::ThrowIfFailed(list->Item(i, item.ReleaseAndGetAddressOf()));
    panels::Present(item.Get());
    // The vector takes over the reference, so the items stay alive after the caller lets go of the
    // list they came from.
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<com::ComPtr<IVxElementType>> ElementTypesOfProject(IVxProject& project) {
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(project.ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  return ListedModelItems<IVxElementType>(elementTypes.Get());
}

std::vector<std::string> OwnPropertyNames(IVxElementType& elementType) {
  com::ComPtr<IVxPropertyList> properties;
  com::ThrowIfFailed(elementType.Properties(properties.ReleaseAndGetAddressOf()));
  std::vector<std::string> names;
  for (const auto& property : ListedModelItems<IVxProperty>(properties.Get()))
    names.push_back(panels::NameOf(*property));
  return names;
}

}  // namespace

void InfoBehavior::FillObjectTypeList(int32_t metaType) {
  ui::ComboBox& combo = panels::Present(Controller().cmbList());
  combo.Clear();
  // Codes 0 and 2 offer element types, 1 and 3 diagram types. Any other code, such as 6, adds no
  // type names.
  if (metaType == 0 || metaType == 2) {
    AddElementTypeNames(combo);
  } else if (metaType == 1 || metaType == 3) {
    AddDiagramTypeNames(combo);
  }
  // Added for every code, also when neither branch above ran.
  combo.AddItem("");
}

void InfoBehavior::FillEventList(ui::ComboBox& combo, bool excludeOwn) {
  combo.Clear();
  // The behaviour is needed even when excludeOwn is false, because its event name is read before
  // the loop.
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  const std::string ownEvent = panels::TextOf(*m_Behavior, &IVxBehavior::EventName);
  for (const com::ComPtr<IVxBehavior>& behavior : ProjectBehaviors()) {
    const std::string eventName = panels::TextOf(*behavior, &IVxBehavior::EventName);
    // The comparison is by event name, not by behaviour, so another behaviour with the same event
    // is left out too.
    if (excludeOwn && eventName == ownEvent) continue;
    // Several behaviours may share an event; it is listed once, at the first behaviour that has
    // it.
    if (IsNotInCombo(combo, eventName)) combo.AddItem(eventName);
  }
}

// Does the work of FillObjectTypeList for a combo the caller passes, choosing by the label shown
// instead of a code. The label must match the text in Labels() exactly; otherwise no type names
// are added.
void InfoBehavior::FillObjectTypeCombo(ui::ComboBox& combo, const std::string& metaTypeLabel) {
  combo.Clear();
  const VXConst& labels = Labels();
  if (metaTypeLabel == labels.Diagram() || metaTypeLabel == labels.View()) {
    AddDiagramTypeNames(combo);
  } else if (metaTypeLabel == labels.Element() || metaTypeLabel == labels.LegendGroup()) {
    AddElementTypeNames(combo);
  }
  combo.AddItem("");
}

void InfoBehavior::FillProcedureSetList(ui::ComboBox& combo) {
  combo.Clear();
  com::ComPtr<IVxUserProcedureSetList> sets;
  com::ThrowIfFailed(Project().UserProcedureSets(sets.ReleaseAndGetAddressOf()));
  for (const auto& set : ListedModelItems<IVxUserProcedureSet>(sets.Get()))
    combo.AddItem(panels::NameOf(*set));
}

// Appends without clearing, as AddDiagramTypeNames does, so the caller has to empty the combo
// first.
void InfoBehavior::AddElementTypeNames(ui::ComboBox& combo) const {
  for (const auto& elementType : ElementTypesOfProject(Project()))
    combo.AddItem(panels::NameOf(*elementType));
}

void InfoBehavior::AddDiagramTypeNames(ui::ComboBox& combo) const {
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  for (const auto& diagramType : ListedModelItems<IVxDiagramType>(diagramTypes.Get()))
    combo.AddItem(panels::NameOf(*diagramType));
}

std::vector<std::string> InfoBehavior::PropertyNames(const std::string& elementTypeName) const {
  IVxProject& project = Project();
  com::ComPtr<IVxElementType> named;
  com::ThrowIfFailed(project.GetElementType(elementTypeName, named.ReleaseAndGetAddressOf()));
  // A lookup that succeeds but yields no type is not an error: the properties of all element types
  // are then collected. A failed call has already thrown.
  if (named) return OwnPropertyNames(*named);
  std::vector<std::string> names;
  for (const auto& elementType : ElementTypesOfProject(project)) {
    const std::vector<std::string> own = OwnPropertyNames(*elementType);
    // Names are not made unique here. If one type has Name and Size and the next has Name, the
    // result is Name, Size, Name.
    names.insert(names.end(), own.begin(), own.end());
  }
  return names;
}

ui::Control* InfoBehavior::PlaceElementKindList(int32_t kindCode) {
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  IVxProject& project = Project();
  const std::string objectTypeName = panels::TextOf(*m_Behavior, &IVxBehavior::ObjectTypeName);
  com::ComPtr<IVxDiagramType> diagramType;
  // A behaviour whose object type is no diagram type leaves diagramType null, which lifts the
  // restriction below.
  com::ThrowIfFailed(project.GetDiagramType(objectTypeName, diagramType.ReleaseAndGetAddressOf()));
  // A Diagram behaviour offers the types of its own diagram type; any other, or one whose
  // diagram type is gone, every type of the kind.
  const bool restricted = diagramType && BehaviorCalls::MetaTypeOf(*m_Behavior) == 1;
  const std::string diagramTypeName = restricted ? panels::NameOf(*diagramType) : std::string();

  ui::ComboBox& combo = panels::Present(Controller().cmbList());
  combo.Clear();
  for (const auto& elementType : ElementTypesOfProject(project)) {
    LONG kind = 0;
    com::ThrowIfFailed(elementType->Kind(&kind));
    VARIANT_BOOL group = VARIANT_FALSE;
    com::ThrowIfFailed(elementType->IsElementGroup(&group));
    // Two conditions must hold for a type to be listed: it has the requested kind and it is an
    // element group.
    if (kind != kindCode || group == VARIANT_FALSE) continue;
    const std::string name = panels::NameOf(*elementType);
    if (!restricted) {
      combo.AddItem(name);
      continue;
    }
    // In the restricted case the element type must name the behaviour's diagram type among its
    // own; the match is by name.
    com::ComPtr<IVxDiagramTypeSet> associated;
    com::ThrowIfFailed(elementType->DiagramTypes(associated.ReleaseAndGetAddressOf()));
    for (const auto& each : ListedModelItems<IVxDiagramType>(associated.Get())) {
      if (panels::NameOf(*each) == diagramTypeName) combo.AddItem(name);
    }
  }
  // Done once the list is filled. The combo returned is the controller's shared one, so the next
  // filler that uses it replaces these entries.
  MoveEditControl(4);
  return &combo;
}

}  // namespace designer
