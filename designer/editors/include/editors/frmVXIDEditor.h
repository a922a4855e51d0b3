// frmVXIDEditor: the modal identifier editor, taken fresh for each use. Until its own window
// comes it keeps its inputs and knows OK and Cancel only; OK writes nothing.
#pragma once

#include <memory>

#include "com/ComPtr.h"
#include "editors/ObjectEditorSeam.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;

class frmVXIDEditor : public ObjectEditorSeam {
 public:
  frmVXIDEditor();

  const std::shared_ptr<ControlManager>& CtrlManager() const { return ctrlManager_; }
  void SetCtrlManager(std::shared_ptr<ControlManager> controller);
  IVxObjectType* ObjectType() const { return objectType_.Get(); }
  void SetObjectType(IVxObjectType* objectType);
  // When set, the attribute's field list is edited instead of the identifier fields.
  IVxFieldAttribute* AttributeField() const { return attributeField_.Get(); }
  void SetAttributeField(IVxFieldAttribute* attribute);

 private:
  std::shared_ptr<ControlManager> ctrlManager_;
  com::ComPtr<IVxObjectType> objectType_;
  com::ComPtr<IVxFieldAttribute> attributeField_;
};

}  // namespace designer
