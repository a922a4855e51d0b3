// frmVXAssociateProperty: the "Associate Property..." dialog: a property of the element type
// `GraType` not associated yet, and the attribute (its own or an ancestor's) it is associated
// with. The project editor opens it from an element type's menu and its folder of associated
// properties.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace designer {

class frmVXAssociateProperty : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1302;

  frmVXAssociateProperty();

  const com::ComPtr<IVxElementType>& GraType() const { return graType_; }
  void SetGraType(IVxElementType* elementType) { graType_ = elementType; }

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDownList};
  ui::Label m_labelAttributeName{*this, "m_labelAttributeName", "11451"};
  ui::ComboBox m_comboAttribute{*this, "m_comboAttribute", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
  void Unloaded() override { graType_.Reset(); }

  com::ComPtr<IVxElementType> graType_;
};

}  // namespace designer
