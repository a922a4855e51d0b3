#include "dialogs/frmAssociations.h"

namespace designer {

frmAssociations::frmAssociations() : DialogSeam("frmAssociations", "m_btnOK", "m_btnCancel") {}

void frmAssociations::SetContainer(IContainer* container) {
  Record("Container");
  container_ = container;
}

void frmAssociations::SetObjectType(IUnknown* objectType) {
  Record("ObjectType");
  objectType_ = objectType;
}

void frmAssociations::SetObjectName(const std::string& name) {
  RecordText("ObjectName", name);
  objectName_ = name;
}

void frmAssociations::SetObjectImage(int32_t image) {
  RecordPicture("ObjectImage", image);
  objectImage_ = image;
}

void frmAssociations::SetInstructionMessage(const std::string& text) {
  RecordText("InstructionMessage", text);
  instruction_ = text;
}

}  // namespace designer
