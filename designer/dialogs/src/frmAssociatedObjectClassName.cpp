#include "dialogs/frmAssociatedObjectClassName.h"

#include <utility>

namespace designer {

frmAssociatedObjectClassName::frmAssociatedObjectClassName()
    : DialogSeam("frmAssociatedObjectClassName", "m_btnOK", "m_btnCancel") {
  OnUnload = [this](int16_t&) { Form_Unload(); };
}

void frmAssociatedObjectClassName::SetElementClass(com::ComPtr<IVxElementClass> elementClass) {
  Record("ElementClass");
  elementClass_ = std::move(elementClass);
}

void frmAssociatedObjectClassName::SetElementType(com::ComPtr<IVxElementType> elementType) {
  Record("ElementType");
  elementType_ = std::move(elementType);
}

void frmAssociatedObjectClassName::SetAssociateObjectClassIDName(const std::string& name) {
  RecordText("AssociateObjectClassIDName", name);
  associateObjectClassIDName_ = name;
}

void frmAssociatedObjectClassName::Form_Unload() {
  elementClass_ = nullptr;
  elementType_ = nullptr;
}

}  // namespace designer
