// InfoAssociatedUserData: the property panel of a user data item an element type maps to one of
// its attributes (AssociationPanel). The item is a key that carries only the entry's name; the
// mapping is read and moved through the element type.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "panels/AssociationPanel.h"
#include "schematic/Lists.h"

namespace designer {

class InfoAssociatedUserData final : public AssociationPanel {
 public:
  // Keeps the host, the element type and the key naming the entry (null allowed: no tab).
  void Init(IContainer& container, com::ComPtr<IVxElementType> elementType,
            com::ComPtr<IVxUserData> userData);
  std::string InfoName() override { return "InfoAssociatedUserData"; }

 private:
  bool HasItem() const override { return static_cast<bool>(m_userData); }
  std::string ItemName() override;
  com::ComPtr<IVxAttribute> MappedAttribute() override;
  void Dissociate() override;
  void Associate(const std::string& attributeName) override;

  com::ComPtr<IVxUserData> m_userData;
};

}  // namespace designer
