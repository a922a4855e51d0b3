// frmVXAssociateUserData: the "Associate User Data" dialog: a user data name and the attribute
// of the element type `GraType` (or of an ancestor, or typed) it is associated with. The
// project editor opens it from an element type's menus and its folder of associated user data.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace designer {

class frmVXAssociateUserData : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1303;

  frmVXAssociateUserData();

  const com::ComPtr<IVxElementType>& GraType() const { return graType_; }
  void SetGraType(IVxElementType* elementType) { graType_ = elementType; }

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::Label m_labelAttribute{*this, "m_labelAttribute", "11451"};
  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDown};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
  void Unloaded() override { graType_.Reset(); }

  com::ComPtr<IVxElementType> graType_;
};

}  // namespace designer
