// frmVXCreateObjectTypeAttribute: the "Create Diagram Type Attribute" or "Create Element Type
// Attribute" dialog: a name (typed or one of the names the owner's kind understands) and an
// attribute type. Some types open a further editor at once (identifier, query or the outside
// attribute editor); the attribute goes again when that editor is cancelled. The project editor
// opens it from its diagram type and element type menus, with the owner as elemType.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace designer {

class frmVXCreateObjectTypeAttribute : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1307;

  frmVXCreateObjectTypeAttribute();

  // The diagram type or element type that receives the attribute.
  const com::ComPtr<IVxObjectType>& ElemType() const { return elemType_; }
  void SetElemType(IVxObjectType* objectType) { elemType_ = objectType; }
  // False: the dialog neither marks the project modified nor touches the project editor.
  void SetRefreshInformation(bool value) { refreshInformation_ = value; }
  // The attribute the last OK made; kept across the unload that follows a successful OK.
  const com::ComPtr<IVxAttribute>& NewAttribute() const { return newAttribute_; }
  // True from each activation until an OK succeeds.
  bool Canceled() const { return canceled_; }

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::ComboBox m_comboName{*this, "m_comboName", ui::vbComboDropDown};
  ui::Label m_labelType{*this, "m_labelType", "11455"};
  ui::ComboBox m_comboType{*this, "m_comboType", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void FillTypes(bool isElementType);
  void FillNames(bool isDiagramType);
  void m_btnOK_Click();
  // The attribute kind of a type text: the first type label equal to it, else 0.
  LONG KindOf(const std::string& type) const;
  // Gives the new attribute its first settings; false when the further editor was cancelled.
  bool InitializeNewAttribute(LONG kind, const std::string& type, const std::string& name);
  // Deletes the attribute this OK made and forgets it, whether or not the deletion succeeds.
  HRESULT DeleteNewAttribute();
  void Unloaded() override;

  // Query, Geometry, Function, Formatted, Field, Constant, Static, Dynamic, read at loading.
  std::array<std::string, 8> typeLabels_;
  com::ComPtr<IVxObjectType> elemType_;
  bool refreshInformation_ = true;
  bool canceled_ = true;
  com::ComPtr<IVxAttribute> newAttribute_;
};

}  // namespace designer
