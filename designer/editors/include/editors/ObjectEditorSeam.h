// ObjectEditorSeam: the query editor's refresh flag and header (parent and object lines, their
// pictures and the instruction) until its own window comes and takes ObjectEditorHeader. The
// first header value builds the window, so the editor has its object inputs by then.
#pragma once

#include <cstdint>
#include <string>

#include "com/Types.h"
#include "foundation/DialogSeam.h"

namespace designer {

class ObjectEditorSeam : public DialogSeam {
 public:
  // `defaultInstruction`: the string number the instruction shows when never set.
  ObjectEditorSeam(std::string name, LONG defaultInstruction);

  // True in a fresh instance.
  bool RefreshInformation() const { return refreshInformation_; }
  void SetRefreshInformation(bool value);

  // Pictures are indexes in the editor's small image list (ModelTree::GetObjectImage); -1
  // until set.
  const std::string& ParentName() const { return parentName_; }
  void SetParentName(const std::string& name);
  int32_t ParentImage() const { return parentImage_; }
  void SetParentImage(int32_t image);
  const std::string& ObjectName() const { return objectName_; }
  void SetObjectName(const std::string& name);
  int32_t ObjectImage() const { return objectImage_; }
  void SetObjectImage(int32_t image);
  // The text set, else the editor's own.
  std::string InstructionMessage() const;
  void SetInstructionMessage(const std::string& text);

 private:
  LONG defaultInstruction_;
  bool refreshInformation_ = true;
  std::string parentName_;
  int32_t parentImage_ = -1;
  std::string objectName_;
  int32_t objectImage_ = -1;
  std::string instruction_;
  bool instructionSet_ = false;
};

}  // namespace designer
