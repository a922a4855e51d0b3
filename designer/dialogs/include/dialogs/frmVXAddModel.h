// frmVXAddModel: the add model dialog, used through its default instance. Until its own window
// comes it keeps what its caller sets, records each input in the order set ("Load" where the
// window was built) and knows its list, OK and Cancel. For an element type (`fwhat` neither 1
// nor 2) loading lists the project's flag models whose names the element type does not carry
// (exact comparison), the first one chosen, and OK adds the project's flag model of the chosen
// name to the element type as a pole model. The two filter cases list and add nothing yet.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "foundation/DialogSeam.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"

namespace designer {

class frmVXAddModel : public DialogSeam {
 public:
  // What `fwhat` asks for: a pattern model for a bounded or a discrete filter; any other value
  // a flag model for the element type.
  static constexpr int16_t kPatternModelOfBoundedFilter = 1;
  static constexpr int16_t kPatternModelOfDiscreteFilter = 2;
  static constexpr int16_t kFlagModelOfElementType = 3;

  frmVXAddModel();

  const com::ComPtr<IVxElementType>& GraType() const { return graType_; }
  void SetGraType(com::ComPtr<IVxElementType> elementType);
  int16_t fwhat() const { return fwhat_; }
  void Setfwhat(int16_t what);
  const com::ComPtr<IVxProject>& Project() const { return project_; }
  void SetProject(com::ComPtr<IVxProject> project);

  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDownList};

 private:
  bool ForElementType() const;
  void RequireElementTypeInputs() const;
  void Form_Load();
  void AddChosenFlagModel();
  void Form_Unload();

  com::ComPtr<IVxElementType> graType_;
  int16_t fwhat_ = 0;
  com::ComPtr<IVxProject> project_;
};

}  // namespace designer
