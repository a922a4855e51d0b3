// frmVXCreateFlagModel: the "Create Flag Model" dialog: a name. The project editor opens it from
// its flag models folder.
#pragma once

#include <cstdint>

#include "grid/ObjectDialog.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace designer {

class frmVXCreateFlagModel : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1308;

  frmVXCreateFlagModel();

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textFlagModel{*this, "m_textFlagModel"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void m_btnOK_Click();
};

}  // namespace designer
