/*
 * Keeps what an object editor is told to show, both as a record under the property's name and in a
 * member. The setters for names, images and the instruction build the window first; the refresh
 * flag does without one.
 */
#include "editors/ObjectEditorSeam.h"

#include <utility>

#include "foundation/StringService.h"

namespace designer {

ObjectEditorSeam::ObjectEditorSeam(std::string name, LONG defaultInstruction)
    : DialogSeam(std::move(name), "m_btnOK", "m_btnCancel"),
      defaultInstruction_(defaultInstruction) {}

void ObjectEditorSeam::SetRefreshInformation(bool value) {
  RecordFlag("RefreshInformation", value);
  refreshInformation_ = value;
}

void ObjectEditorSeam::SetParentName(const std::string& name) {
  BuildWindow();
  RecordText("ParentName", name);
  parentName_ = name;
}

void ObjectEditorSeam::SetParentImage(int32_t image) {
  BuildWindow();
  RecordPicture("ParentImage", image);
  parentImage_ = image;
}

void ObjectEditorSeam::SetObjectName(const std::string& name) {
  BuildWindow();
  RecordText("ObjectName", name);
  objectName_ = name;
}

void ObjectEditorSeam::SetObjectImage(int32_t image) {
  BuildWindow();
  RecordPicture("ObjectImage", image);
  objectImage_ = image;
}

// The flag decides, not the text: an instruction set to empty stays empty, and the default is
// looked up only while none has been set.
std::string ObjectEditorSeam::InstructionMessage() const {
  return instructionSet_ ? instruction_ : GetResString(defaultInstruction_);
}

void ObjectEditorSeam::SetInstructionMessage(const std::string& text) {
  BuildWindow();
  RecordText("InstructionMessage", text);
  instruction_ = text;
  instructionSet_ = true;
}

}  // namespace designer
