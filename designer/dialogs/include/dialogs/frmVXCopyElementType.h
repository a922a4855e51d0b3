// frmVXCopyElementType: the "Copy Element Type" dialog: a new element type of the source's kind
// and group flag under a name the user gives, optionally below a parent of that kind, with the
// source's attributes and data settings and, for an element group, its effects, properties,
// user data, flag and pattern models. The project editor opens it from an element type node's
// copy entry.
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

class frmVXCopyElementType : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1350;

  frmVXCopyElementType();

  const com::ComPtr<IVxElementType>& ElementTypeToCopy() const { return elementTypeToCopy_; }
  void SetElementTypeToCopy(IVxElementType* elementType) { elementTypeToCopy_ = elementType; }

  ui::Label m_labelParentName{*this, "m_labelParentName", "11463"};
  ui::ComboBox m_comboParentName{*this, "m_comboParentName", ui::vbComboDropDownList};
  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
  // Steps 6 to 9 of OK: everything the copy takes over from the source.
  void CopyContent(IVxElementType& copy, IVxElementType& source);
  // An element group's properties, each tied to the attribute of its source's name.
  static void CopyProperties(IVxElementType& copy, IVxElementType& source);
  void Unloaded() override { elementTypeToCopy_.Reset(); }

  com::ComPtr<IVxElementType> elementTypeToCopy_;
};

}  // namespace designer
