// frmVXCreateDiagramType: the "Create Diagram Type" dialog: a name and an optional parent
// diagram type, preset from the project editor's current node. A root, or a child of a parent
// without a builder, gets the standard builder set-up; any other child shares its parent's
// builder objects.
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

class frmVXCreateDiagramType : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1306;

  frmVXCreateDiagramType();

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::Label m_labelFather{*this, "m_labelFather", "11003"};
  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  // OK is enabled for a valid name (as typed) that no diagram type has yet.
  void m_textName_Change();
  void m_btnOK_Click();
  // The builder of a new diagram type: the parent's own objects, else the standard set-up.
  void SetUpBuilder(IVxDiagramType& made, IVxDiagramType* parent);
};

}  // namespace designer
