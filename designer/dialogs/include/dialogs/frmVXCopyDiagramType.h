// frmVXCopyDiagramType: the "Copy Diagram Type" dialog: a new diagram type under a name the user
// gives, optionally below a parent diagram type, with the source's attributes, associated
// element types, data settings, the standard set-up of its builder when it is one of the two
// standard builders, and its builder rules. The project editor opens it from a diagram type
// node's copy entry.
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

class frmVXCopyDiagramType : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1349;

  frmVXCopyDiagramType();

  const com::ComPtr<IVxDiagramType>& DiagramTypeToCopy() const { return diagramTypeToCopy_; }
  void SetDiagramTypeToCopy(IVxDiagramType* diagramType) { diagramTypeToCopy_ = diagramType; }

  ui::Label m_labelFatherName{*this, "m_labelFatherName", "11003"};
  ui::ComboBox m_comboFatherName{*this, "m_comboFatherName", ui::vbComboDropDownList};
  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
  // Steps 4 to 10 of OK: everything the copy takes over from the source.
  void CopyContent(IVxDiagramType& copy, IVxDiagramType& source);
  void Unloaded() override { diagramTypeToCopy_.Reset(); }

  com::ComPtr<IVxDiagramType> diagramTypeToCopy_;
};

}  // namespace designer
