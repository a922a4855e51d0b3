#include "dialogs/frmVXAdd.h"

#include <string>
#include <utility>

namespace designer {

frmVXAdd::frmVXAdd() : DialogSeam("frmVXAdd", "m_btnOK", "m_btnCancel") {
  OnUnload = [this](int16_t&) { Form_Unload(); };
}

void frmVXAdd::SetContainer(IContainer* container) {
  Record("Container");
  container_ = container;
  if (!container_) Unload();
}

void frmVXAdd::SetAddFilterType(int32_t type) {
  RecordText("AddFilterType", std::to_string(type));
  addFilterType_ = type;
}

void frmVXAdd::SetCurrentObject(IInformation* panel) {
  Record("CurrentObject");
  currentObject_ = panel;
  if (!currentObject_) Unload();
}

void frmVXAdd::SetPropertyAdd(com::ComPtr<IVxProperty> property) {
  Record("PropertyAdd");
  propertyAdd_ = std::move(property);
  if (!propertyAdd_) Unload();
}

void frmVXAdd::Form_Unload() {
  currentObject_ = nullptr;
  propertyAdd_ = nullptr;
  container_ = nullptr;
}

}  // namespace designer
