/*
 * Supplies the association panel with a user data as its item; here the element type both answers
 * for the mapping and changes it.
 */
#include "panels/InfoAssociatedUserData.h"

#include "PanelCalls.h"
#include "com/Bstr.h"
#include "com/ComError.h"

namespace designer {

void InfoAssociatedUserData::Init(IContainer& container, com::ComPtr<IVxElementType> elementType,
                                  com::ComPtr<IVxUserData> userData) {
  // Must precede Keep, whose tab set-up already depends on the item.
  m_userData = std::move(userData);
  Keep(container, std::move(elementType));
}

std::string InfoAssociatedUserData::ItemName() {
  return panels::NameOf(panels::Present(m_userData.Get()));
}

// The lookup goes by the user data's name, whereas Associate and Dissociate pass the object
// itself. Null means no attribute was found.
com::ComPtr<IVxAttribute> InfoAssociatedUserData::MappedAttribute() {
  com::ComPtr<IVxAttribute> attribute;
  com::ThrowIfFailed(ElementType().GetUserDataAttribute(com::Bstr(ItemName()),
                                                        attribute.ReleaseAndGetAddressOf()));
  return attribute;
}

void InfoAssociatedUserData::Dissociate() {
  com::ThrowIfFailed(ElementType().DissociateUserData(m_userData.Get()));
}

void InfoAssociatedUserData::Associate(const std::string& attributeName) {
  com::ThrowIfFailed(ElementType().AssociateUserData(m_userData.Get(), com::Bstr(attributeName)));
}

}  // namespace designer
