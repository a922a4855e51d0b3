// ObjectDialogSeam: an object dialog of the project editor whose own window comes later. It
// keeps the objects its caller sets, records each input in the order set and knows OK and
// Cancel only; OK creates nothing. Setting Container to nothing unloads it, and every unload
// lets its objects go.
#pragma once

#include <string>
#include <utility>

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

// A copy dialog: it keeps the object to copy, set after Container under `input`.
template <class Object>
class CopyDialogSeam : public ObjectDialogSeam {
 protected:
  CopyDialogSeam(std::string name, const char* input)
      : ObjectDialogSeam(std::move(name)), input_(input) {}

  const com::ComPtr<Object>& ObjectToCopy() const { return object_; }
  void SetObjectToCopy(Object* object) { Keep(input_, object_, object); }
  void Unloaded() override { object_.Reset(); }

 private:
  const char* input_;
  com::ComPtr<Object> object_;
};

}  // namespace designer
