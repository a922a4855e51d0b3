// InfoAssociatedProperty: the property panel of a property an element type maps to one of its
// attributes (AssociationPanel). The item is the property; its mapping is read from the
// property and moved through the element type.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "panels/AssociationPanel.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class InfoAssociatedProperty final : public AssociationPanel {
 public:
  // Keeps the host, the property (null allowed: no tab) and the element type that maps it.
  void Init(IContainer& container, com::ComPtr<IVxProperty> property,
            com::ComPtr<IVxElementType> elementType);
  std::string InfoName() override { return "InfoAssociatedProperty"; }

 private:
  bool HasItem() const override { return static_cast<bool>(m_property); }
  std::string ItemName() override;
  com::ComPtr<IVxAttribute> MappedAttribute() override;
  void Dissociate() override;
  void Associate(const std::string& attributeName) override;

  com::ComPtr<IVxProperty> m_property;
};

}  // namespace designer
