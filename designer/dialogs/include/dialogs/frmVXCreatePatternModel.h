// frmVXCreatePatternModel: the "Create Pattern Model" dialog: a name and the kind, symbol or
// text. The project editor opens it from its pattern models folder.
#pragma once

#include <cstdint>

#include "com/Types.h"
#include "grid/ObjectDialog.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace designer {

class frmVXCreatePatternModel : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1310;
  // The kinds of pattern model and the string numbers of their labels.
  static constexpr LONG kPatternSymbol = 1021;
  static constexpr LONG kPatternText = 1109;
  static constexpr LONG kPatternSymbolLabel = 11507;
  static constexpr LONG kPatternTextLabel = 11508;

  frmVXCreatePatternModel();

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textbox1{*this, "m_textbox1"};
  ui::Label m_labelType{*this, "m_labelType", "11455"};
  ui::ComboBox m_comboType{*this, "m_comboType", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
};

}  // namespace designer
