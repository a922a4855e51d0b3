// frmVXCopyBehavior: the "Copy..." dialog of a behaviour: a new behaviour under another event
// name, with the source's meta type, object type name and command object. The project editor
// opens it from a behaviour node's copy entry.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/BehaviorInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace designer {

class frmVXCopyBehavior : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1348;

  frmVXCopyBehavior();

  const com::ComPtr<IVxBehavior>& BehaviorToCopy() const { return behaviorToCopy_; }
  void SetBehaviorToCopy(IVxBehavior* behavior) { behaviorToCopy_ = behavior; }

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::ComboBox m_comboName{*this, "m_comboName", ui::vbComboDropDown};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
  void Unloaded() override { behaviorToCopy_.Reset(); }

  com::ComPtr<IVxBehavior> behaviorToCopy_;
};

}  // namespace designer
