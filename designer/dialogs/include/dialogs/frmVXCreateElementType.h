// frmVXCreateElementType: the "Create Element Type" dialog: a name, an element kind, an
// optional parent element type of that kind and the element group mark. The project editor
// opens it from its element types menu; the diagram type wizard opens it with
// RefreshInformation False and reads NewElementType afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace designer {

class frmVXCreateElementType : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1309;
  // The graphic parameter of a node-on-link or sub-link group's mobility, and "Unmovable".
  static constexpr LONG kMobility = 1174;
  static constexpr int16_t kUnmovable = 0;

  frmVXCreateElementType();

  // False: the dialog neither marks the project modified nor touches the project editor.
  void SetRefreshInformation(bool value) { refreshInformation_ = value; }
  // The element type the last OK made; kept across the unload.
  const com::ComPtr<IVxElementType>& NewElementType() const { return newElementType_; }
  // True from each activation until an OK succeeds.
  bool Canceled() const { return canceled_; }

  // The kind code of a kind label: the first of Node, Link, Drawing, Node On Link and Sub Link
  // equal to it; Node for any other text.
  static LONG KindCode(const std::string& label);
  // "FDefaultDrawingGroup", "FDefaultLinkGroup" and "FDefaultNodeGroup", in any letter case.
  static bool IsReservedName(const std::string& name);

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::Label m_labelType{*this, "m_labelType", "11100"};
  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDownList};
  ui::Label m_labelFather{*this, "m_labelFather", "11463"};
  ui::ComboBox m_comboFather{*this, "m_comboFather", ui::vbComboDropDownList};
  ui::CheckBox m_checkElementGroup{*this, "m_checkElementGroup", "11137"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_combo_Click();
  void m_textName_Change();
  void m_btnOK_Click();
  // Selects the kind and the parent the editor's current node stands under.
  void PreselectFromEditor();
  // Steps 9 and 10 of OK: the mobility of a node-on-link or sub-link group and the parent's
  // association with a feature class or table.
  void CompleteNewElementType(LONG kind, IVxElementType* parent);
  // Deletes the element type this OK made; NewElementType keeps it when that fails.
  HRESULT TakeBackNewElementType();

  // Node, Link, Drawing, Node On Link, Sub Link, read at loading.
  std::array<std::string, 5> kindLabels_;
  bool refreshInformation_ = true;
  bool canceled_ = true;
  com::ComPtr<IVxElementType> newElementType_;
};

}  // namespace designer
