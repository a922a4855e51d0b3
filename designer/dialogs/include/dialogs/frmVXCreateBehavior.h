// frmVXCreateBehavior: the "Create Behavior" dialog: an event (typed or chosen) on objects of
// one meta type, optionally of one object type. The project editor opens it from a behaviours
// folder, presetting the folder's meta type with AffectMetaTypeCombo.
#pragma once

#include <cstdint>
#include <string>

#include "grid/ObjectDialog.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace designer {

class frmVXCreateBehavior : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1305;
  // The event of the diagram meta type beside the mouse events, and the only one of Undefined.
  static constexpr const char* kOnLoadDiagram = "OnLoadDiagram";
  static constexpr const char* kOnInitApplication = "OnInitApplication";

  frmVXCreateBehavior();

  // Selects the meta type of that label (loading the window first), which fills the event and
  // object type lists as the user's click does. Set Container first.
  void AffectMetaTypeCombo(const std::string& label);

  ui::Label m_labelEventName{*this, "m_labelEventName", "11571"};
  ui::ComboBox m_comboEventName{*this, "m_comboEventName", ui::vbComboDropDown};
  ui::Label m_labelMetaType{*this, "m_labelMetaType", "11573"};
  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDownList};
  ui::Label m_labelObjectType{*this, "m_labelObjectType", "11572"};
  ui::ComboBox m_comboObjectType{*this, "m_comboObjectType", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_combo_Click();
  void m_btnOK_Click();
  // Adds the names of the project's element types, or of its diagram types.
  void AddElementTypeNames();
  void AddDiagramTypeNames();
};

}  // namespace designer
