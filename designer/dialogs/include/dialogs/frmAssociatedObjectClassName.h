// frmAssociatedObjectClassName: the associated feature class or table dialog of an element
// type, used through its default instance. Until its own window comes it keeps what its caller
// sets, records each input in the order set ("Load" where the window was built) and knows OK
// and Cancel only; OK writes nothing. Unloading lets the objects go.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "foundation/DialogSeam.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class frmAssociatedObjectClassName : public DialogSeam {
 public:
  frmAssociatedObjectClassName();

  // The dataset's element class of the element type; it gives the workspace that is listed.
  const com::ComPtr<IVxElementClass>& ElementClass() const { return elementClass_; }
  void SetElementClass(com::ComPtr<IVxElementClass> elementClass);
  const com::ComPtr<IVxElementType>& ElementType() const { return elementType_; }
  void SetElementType(com::ComPtr<IVxElementType> elementType);
  // The name shown now, which the dialog preselects.
  const std::string& AssociateObjectClassIDName() const { return associateObjectClassIDName_; }
  void SetAssociateObjectClassIDName(const std::string& name);

 private:
  void Form_Unload();

  com::ComPtr<IVxElementClass> elementClass_;
  com::ComPtr<IVxElementType> elementType_;
  std::string associateObjectClassIDName_;
};

}  // namespace designer
