// AssociationPanel: what the associated property panel and the associated user data panel share.
// An element type maps one of its properties, or one of its user data items, to one of its
// attributes; the panel shows the item's name and the attribute's, and moves the mapping to the
// attribute chosen from the list of the element type's and its descendants' attribute names.
//
// One General tab: Definition (Name) and Attribute (Attribute Name), each where the policy
// shows its label. Each twin says how its item is named, read, dissociated and associated.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

class AssociationPanel : public IInformation {
 public:
  // Moves the mapping to the list's text when the Attribute Name row is committed, whether or
  // not it changes. A failure shows its description under "Unable to update (<InfoName>.Save)";
  // when associating fails, the item is associated again with the attribute it had.
  void Save() override;
  // Fills the General tab. Failures reach the caller.
  void Display() override;
  // The attribute name list on Attribute Name, none on Name, the controller's editor on the
  // section rows; none where the policy refuses the row.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  void ClickOnExtBtn(int32_t) override {}
  void InitTab(const std::string& keyString = {}) override;

 protected:
  AssociationPanel() = default;
  ~AssociationPanel() override = default;

  // Keeps the host and element type and rebuilds the tabs, keeping the host's selected tab.
  void Keep(IContainer& container, com::ComPtr<IVxElementType> elementType);

  virtual bool HasItem() const = 0;
  virtual std::string ItemName() = 0;
  // The attribute the item is mapped to, null for none.
  virtual com::ComPtr<IVxAttribute> MappedAttribute() = 0;
  virtual void Dissociate() = 0;
  virtual void Associate(const std::string& attributeName) = 0;

  IVxElementType& ElementType() const;

 private:
  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // Steps 3 to 7 of a commit: remap, write the cell, refresh the host under the new label.
  void MoveMapping(int32_t row, const std::string& attributeName);

  ControlManager& Cm() const;
  const VXConst& Labels() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IVxElementType> m_elementType;
};

}  // namespace designer
