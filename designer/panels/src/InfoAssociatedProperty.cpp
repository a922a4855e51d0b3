/*
 * Supplies the association panel with a property as its item: the mapping is read from the
 * property itself but changed through the element type.
 */
#include "panels/InfoAssociatedProperty.h"

#include "PanelCalls.h"
#include "com/Bstr.h"
#include "com/ComError.h"

namespace designer {

// The property is stored before Keep, which builds the tab and asks whether there is an item.
void InfoAssociatedProperty::Init(IContainer& container, com::ComPtr<IVxProperty> property,
                                  com::ComPtr<IVxElementType> elementType) {
  m_property = std::move(property);
  Keep(container, std::move(elementType));
}

std::string InfoAssociatedProperty::ItemName() {
  return panels::NameOf(panels::Present(m_property.Get()));
}

// Null when the property is mapped to no attribute; a failed read throws instead.
com::ComPtr<IVxAttribute> InfoAssociatedProperty::MappedAttribute() {
  com::ComPtr<IVxAttribute> attribute;
  com::ThrowIfFailed(
      panels::Present(m_property.Get()).Attribute(attribute.ReleaseAndGetAddressOf()));
  return attribute;
}

void InfoAssociatedProperty::Dissociate() {
  com::ThrowIfFailed(ElementType().DissociateProperty(m_property.Get()));
}

void InfoAssociatedProperty::Associate(const std::string& attributeName) {
  com::ThrowIfFailed(ElementType().AssociateProperty(m_property.Get(), com::Bstr(attributeName)));
}

}  // namespace designer
