// frmAssociations: the modal association editor, taken fresh for each use. Until its own
// window comes it keeps its inputs and knows OK and Cancel only; OK changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "foundation/DialogSeam.h"

namespace designer {

class IContainer;

class frmAssociations : public DialogSeam {
 public:
  frmAssociations();

  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container);
  // A diagram type or an element type.
  IUnknown* ObjectType() const { return objectType_.Get(); }
  void SetObjectType(IUnknown* objectType);
  const std::string& ObjectName() const { return objectName_; }
  void SetObjectName(const std::string& name);
  // An index in the editor's small image list (ModelTree::GetObjectImage); -1 until set.
  int32_t ObjectImage() const { return objectImage_; }
  void SetObjectImage(int32_t image);
  // Empty in a fresh instance; the editor then shows its own text.
  const std::string& InstructionMessage() const { return instruction_; }
  void SetInstructionMessage(const std::string& text);

 private:
  IContainer* container_ = nullptr;
  com::ComPtr<IUnknown> objectType_;
  std::string objectName_;
  int32_t objectImage_ = -1;
  std::string instruction_;
};

}  // namespace designer
