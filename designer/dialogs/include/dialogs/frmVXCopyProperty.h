// frmVXCopyProperty: the "Copy Property" dialog: the property of an element type made again on
// an element group the user picks, with its kind, value type, element effect (a direct
// property), display flag model, label and text settings and filters. The project editor opens
// it from a property node's copy entry.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace designer {

class frmVXCopyProperty : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1351;

  frmVXCopyProperty();

  const com::ComPtr<IVxProperty>& PropertyToCopy() const { return propertyToCopy_; }
  void SetPropertyToCopy(IVxProperty* property) { propertyToCopy_ = property; }

  ui::Label M_labelElementTypeName{*this, "M_labelElementTypeName", "11201"};
  ui::ComboBox m_comboGrtypeName{*this, "m_comboGrtypeName", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  void Form_Load();
  void m_btnOK_Click();
  void Unloaded() override { propertyToCopy_.Reset(); }

  com::ComPtr<IVxProperty> propertyToCopy_;
};

}  // namespace designer
