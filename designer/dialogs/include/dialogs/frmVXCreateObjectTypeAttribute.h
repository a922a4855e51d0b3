// frmVXCreateObjectTypeAttribute: the dialog that creates an attribute of a diagram type or an
// element type. A seam until its own window comes.
#pragma once

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXCreateObjectTypeAttribute final : public ObjectDialogSeam {
 public:
  frmVXCreateObjectTypeAttribute() : ObjectDialogSeam("frmVXCreateObjectTypeAttribute") {}

  // The diagram type or element type that receives the attribute.
  const com::ComPtr<IVxObjectType>& ElemType() const { return elemType_; }
  void SetElemType(IVxObjectType* objectType) { Keep("elemType", elemType_, objectType); }

 private:
  void Unloaded() override { elemType_.Reset(); }

  com::ComPtr<IVxObjectType> elemType_;
};

}  // namespace designer
