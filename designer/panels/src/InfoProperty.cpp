// InfoProperty: the panel's face to its host: initialization, tabs, the host's filter buttons
// and the policy.
#include "panels/InfoProperty.h"

#include "PanelCalls.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/TabStrip.h"

namespace designer {

void InfoProperty::Init(IContainer& container, com::ComPtr<IVxProperty> property) {
  m_selectedFilter = 1;
  m_container = &container;
  m_property = std::move(property);
  // After a panel without an object the strip is empty: the empty key selects the first tab.
  InitTab(SelectedTabKey());
}

void InfoProperty::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  ui::TabStrip& tabStrip = panels::Present(cm.TabStrip());
  ui::Tabs& tabs = tabStrip.TabList();
  tabs.Clear();
  if (!m_property) return;

  const VXConst& labels = Labels();
  const LONG kind = PropertyKind();
  int32_t index = 1;
  auto append = [&](const std::string& label) { tabs.Add(index++, label, label); };
  if (kind == kVxDirectProperty) {
    if (IsRowVisible(labels.General())) append(labels.General());
  } else {
    for (const std::string& label : {labels.General(), labels.Effects(), labels.Others()}) {
      if (IsRowVisible(label)) append(label);
    }
    if (IsRowVisible(labels.Filters()) && FilterCount(m_property.Get()) > 0)
      append(labels.Filters());
  }
  if (IsRowVisible(labels.All())) append(labels.All());

  if (kind == kVxBoundedProperty || kind == kVxDiscreteProperty) {
    if (ui::CommandButton* add = m_container->BtnAdd()) {
      add->SetCaption(labels.AddFilter());
      add->SetVisible(true);
    }
    if (ui::CommandButton* remove = m_container->BtnDelete())
      remove->SetCaption(labels.DeleteFilter());
    m_selectedFilter = FilterCount(m_property.Get());
  }

  // Selecting raises the strip's Click, which displays the tab. A key this property does not
  // offer (or none) selects the first tab, an empty strip none. The key is looked up rather
  // than tried, so a failing Display is not taken for a missing tab and reaches the dispatch.
  if (ui::Tab* keyed = tabs.Find(keyString)) {
    tabStrip.SetSelectedItem(*keyed);
  } else if (!tabs.Empty()) {
    tabStrip.SelectIndex(1);
  }
}

com::ComPtr<IVxFilterList> InfoProperty::FiltersOf(IVxProperty& property) {
  LONG kind = 0;
  com::ThrowIfFailed(property.Kind(&kind));
  com::ComPtr<IVxFilterList> filters;
  if (kind == kVxDiscreteProperty) {
    com::ThrowIfFailed(
        panels::ViewedAs<IVxDiscreteProperty>(property)->Filters(filters.ReleaseAndGetAddressOf()));
  } else if (kind == kVxBoundedProperty) {
    com::ThrowIfFailed(
        panels::ViewedAs<IVxBoundedProperty>(property)->Filters(filters.ReleaseAndGetAddressOf()));
  }
  return filters;
}

int16_t InfoProperty::FilterCount(IVxProperty* property) const {
  com::ComPtr<IVxFilterList> filters = FiltersOf(panels::Present(property));
  if (!filters) return 0;
  LONG count = 0;
  com::ThrowIfFailed(filters->Count(&count));
  return com::ToInt16(com::Variant(static_cast<int32_t>(count)));
}

bool InfoProperty::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool InfoProperty::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

std::string InfoProperty::SelectedTabKey() const {
  const ui::Tab* selected = panels::Present(Cm().TabStrip()).SelectedItem();
  return selected ? selected->Key() : std::string();
}

ControlManager& InfoProperty::Cm() const {
  std::shared_ptr<ControlManager> controller = panels::Present(m_container).CtrlManager();
  // The host keeps its controller for its whole life.
  return panels::Present(controller.get());
}

const VXConst& InfoProperty::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

LONG InfoProperty::PropertyKind() const {
  LONG kind = 0;
  com::ThrowIfFailed(panels::Present(m_property.Get()).Kind(&kind));
  return kind;
}

com::ComPtr<IVxElementType> InfoProperty::PropertyElementType() const {
  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(
      panels::Present(m_property.Get()).ElementType(elementType.ReleaseAndGetAddressOf()));
  return elementType;
}

LONG InfoProperty::ElementTypeKind() const {
  LONG kind = 0;
  com::ThrowIfFailed(panels::Present(PropertyElementType().Get()).Kind(&kind));
  return kind;
}

}  // namespace designer
