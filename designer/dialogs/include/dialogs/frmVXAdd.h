// frmVXAdd: the "Add Bounded Filter" or "Add Discrete Filter" dialog of the property panel: a
// name with the lower and upper values, or with the one value. The filter is appended to the
// property's filters. Setting the host, the calling panel or the property to nothing unloads it,
// and unloading lets all three go.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "grid/ObjectDialog.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace designer {

class IInformation;

class frmVXAdd : public ObjectDialog {
 public:
  static constexpr int32_t kBoundedHelpContextId = 1339;
  static constexpr int32_t kDiscreteHelpContextId = 1338;
  static constexpr int32_t kBoundedFilter = 0;
  static constexpr int32_t kDiscreteFilter = 1;

  frmVXAdd();

  // kBoundedFilter or kDiscreteFilter.
  int32_t AddFilterType() const { return addFilterType_; }
  void SetAddFilterType(int32_t type) { addFilterType_ = type; }
  // The calling panel, not owned.
  IInformation* CurrentObject() const { return currentObject_; }
  void SetCurrentObject(IInformation* panel);
  // The bounded or discrete property that receives the filter.
  const com::ComPtr<IVxProperty>& PropertyAdd() const { return propertyAdd_; }
  void SetPropertyAdd(com::ComPtr<IVxProperty> property);

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::Label m_labelParam1{*this, "m_labelParam1"};
  ui::TextBox m_textParam1{*this, "m_textParam1"};
  ui::Label m_labelParam2{*this, "m_labelParam2"};
  ui::TextBox m_textParam2{*this, "m_textParam2"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  bool IsDiscrete() const { return addFilterType_ == kDiscreteFilter; }
  // The window as designed, with both value rows.
  void LayOut();
  // Hides the second value row and shrinks the window, its margins kept.
  void DropSecondRow();
  void Form_Load();
  void EnableOK();
  void m_btnOK_Click();
  // Appends the filter to the property; false when the filter check refused it.
  bool AddFilter(const std::string& name, const std::string& first, const std::string& second);
  void Unloaded() override;

  int32_t addFilterType_ = kBoundedFilter;
  IInformation* currentObject_ = nullptr;
  com::ComPtr<IVxProperty> propertyAdd_;
};

}  // namespace designer
