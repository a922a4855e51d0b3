// frmVXCreateProperty: the "Create Property..." dialog: a name and a kind (direct, textual,
// discrete or bounded) with its value type, or for a direct property the graphic effect it
// drives. The project editor opens it from an element type and its properties folder, with the
// element type as GraType.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

namespace designer {

class frmVXCreateProperty : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1311;
  // Label Display Mode, which a new discrete or bounded property starts "Disabled".
  static constexpr LONG kLabelDisplayMode = 1047;
  static constexpr int32_t kLabelDisplayDisabled = 0;
  // The effect code every property but a direct one is created with.
  static constexpr LONG kNonDirectEffectCode = 1021;

  frmVXCreateProperty();

  // The element type that receives the property.
  const com::ComPtr<IVxElementType>& GraType() const { return graType_; }
  void SetGraType(IVxElementType* elementType) { graType_ = elementType; }

  ui::Label m_labelName{*this, "m_labelName", "11474"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::OptionButton m_optDirect{*this, "m_optDirect", "11224"};
  ui::OptionButton m_optTextual{*this, "m_optTextual", "11223"};
  ui::OptionButton m_optDiscrete{*this, "m_optDiscrete", "11225"};
  ui::OptionButton m_OptBorned{*this, "m_OptBorned", "11226"};
  ui::Label m_labelValueType{*this, "m_labelValueType", "11476"};
  ui::ComboBox m_comboValueType{*this, "m_comboValueType", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  // String, Integer and Double with String selected, under "Value Type".
  void FillValueTypes();
  // The effect names (the reduced list for a link or sub-link owner) with "Symbol Name"
  // selected, under "Direct Effect".
  void FillEffectNames();
  void m_btnOK_Click();
  // The value type code of a list text: 3 String, 1 Integer, 2 Double, else 0.
  LONG ValueTypeCode(const std::string& text) const;
  void Unloaded() override { graType_.Reset(); }

  com::ComPtr<IVxElementType> graType_;
  int16_t kind_ = kVxTextualProperty;
  // String, Integer, Double, read at loading.
  std::array<std::string, 3> valueTypeLabels_;
};

}  // namespace designer
