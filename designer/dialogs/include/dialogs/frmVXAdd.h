// frmVXAdd: the add-filter dialog of the property panel, used through its default instance.
// Until its own window comes it keeps what its caller sets, records each input in the order
// set and knows OK and Cancel only; OK adds nothing. Setting the host, the calling panel or the
// property to nothing unloads it, and unloading lets all three go.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "foundation/DialogSeam.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class IContainer;
class IInformation;

class frmVXAdd : public DialogSeam {
 public:
  frmVXAdd();

  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container);
  // 0 adds a bounded filter, 1 a discrete one.
  int32_t AddFilterType() const { return addFilterType_; }
  void SetAddFilterType(int32_t type);
  // The calling panel, not owned.
  IInformation* CurrentObject() const { return currentObject_; }
  void SetCurrentObject(IInformation* panel);
  // The bounded or discrete property that receives the filter.
  const com::ComPtr<IVxProperty>& PropertyAdd() const { return propertyAdd_; }
  void SetPropertyAdd(com::ComPtr<IVxProperty> property);

 private:
  void Form_Unload();

  IContainer* container_ = nullptr;
  int32_t addFilterType_ = 0;
  IInformation* currentObject_ = nullptr;
  com::ComPtr<IVxProperty> propertyAdd_;
};

}  // namespace designer
