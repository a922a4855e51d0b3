// frmVXAddModel: the "Add Pattern Model" or "Add Flag Model" dialog, by `fwhat`: a pattern
// model for a bounded or a discrete filter, or a flag model for an element type, chosen among
// the project's models the receiver does not carry yet. The filter panels and the element type
// panel open it through its default instance, giving it the project directly (it has no
// Container); it marks nothing modified, its callers do.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace designer {

class frmVXAddModel : public ObjectDialog {
 public:
  // What `fwhat` asks for: a pattern model for a bounded or a discrete filter; any other value
  // a flag model for the element type.
  static constexpr int16_t kPatternModelOfBoundedFilter = 1;
  static constexpr int16_t kPatternModelOfDiscreteFilter = 2;
  static constexpr int16_t kFlagModelOfElementType = 3;
  static constexpr int32_t kPatternHelpContextId = 1335;
  static constexpr int32_t kFlagHelpContextId = 1334;

  frmVXAddModel();

  int16_t fwhat() const { return fwhat_; }
  void Setfwhat(int16_t what) { fwhat_ = what; }
  const com::ComPtr<IVxBoundedFilter>& BoundedProp() const { return boundedProp_; }
  void SetBoundedProp(com::ComPtr<IVxBoundedFilter> filter) { boundedProp_ = std::move(filter); }
  const com::ComPtr<IVxDiscreteFilter>& DiscreteProp() const { return discreteProp_; }
  void SetDiscreteProp(com::ComPtr<IVxDiscreteFilter> filter) { discreteProp_ = std::move(filter); }
  const com::ComPtr<IVxElementType>& GraType() const { return graType_; }
  void SetGraType(com::ComPtr<IVxElementType> elementType) { graType_ = std::move(elementType); }
  const com::ComPtr<IVxProject>& Project() const { return project_; }
  void SetProject(com::ComPtr<IVxProject> project) { project_ = std::move(project); }

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::ComboBox m_combo{*this, "m_combo", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  bool ForPatternModel() const;
  // The filter `fwhat` names; error 91 without it.
  IVxFilter& Filter() const;
  IVxProject& GivenProject() const;
  void Form_Load();
  void ListPatternModels();
  void ListFlagModels();
  void m_btnOK_Click();
  void Unloaded() override;

  int16_t fwhat_ = 0;
  com::ComPtr<IVxBoundedFilter> boundedProp_;
  com::ComPtr<IVxDiscreteFilter> discreteProp_;
  com::ComPtr<IVxElementType> graType_;
  com::ComPtr<IVxProject> project_;
};

}  // namespace designer
