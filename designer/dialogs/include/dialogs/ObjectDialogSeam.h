// ObjectDialogSeam: an object dialog of the project editor whose own window comes later. It
// keeps the objects its caller sets, records each input in the order set and knows OK and
// Cancel only; OK creates nothing. Setting Container to nothing unloads it, and every unload
// lets its objects go.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "foundation/DialogSeam.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class IContainer;

class ObjectDialogSeam : public DialogSeam {
 public:
  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container);

 protected:
  explicit ObjectDialogSeam(std::string name);

  // Records `input` and keeps `object` until the next unload.
  template <class Object>
  void Keep(const char* input, com::ComPtr<Object>& slot, Object* object) {
    Record(input);
    slot = object;
  }
  // After every unload, once the container is let go.
  virtual void Unloaded() {}

 private:
  IContainer* container_ = nullptr;
};

// An object dialog that works on an element type, its GraType.
class ElementTypeDialogSeam : public ObjectDialogSeam {
 public:
  const com::ComPtr<IVxElementType>& GraType() const { return graType_; }
  void SetGraType(IVxElementType* elementType) { Keep("GraType", graType_, elementType); }

 protected:
  using ObjectDialogSeam::ObjectDialogSeam;
  void Unloaded() override { graType_.Reset(); }

 private:
  com::ComPtr<IVxElementType> graType_;
};

}  // namespace designer
