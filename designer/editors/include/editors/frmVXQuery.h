// frmVXQuery: the modal query editor, taken fresh for each use. Until its own window comes it
// keeps its inputs and knows OK and Cancel only; OK writes nothing. Inputs that name nothing to
// edit close it, as the editor does.
#pragma once

#include "com/ComPtr.h"
#include "editors/ObjectEditorSeam.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class IContainer;

class frmVXQuery : public ObjectEditorSeam {
 public:
  frmVXQuery();

  // None closes the editor.
  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container);
  // None closes the editor.
  IVxObjectType* ObjectType() const { return objectType_.Get(); }
  void SetObjectType(IVxObjectType* objectType);
  // None, or an attribute that is not a query attribute, closes the editor and fails with a
  // type mismatch (13).
  IVxQueryAttribute* AttributeQuery() const { return attributeQuery_.Get(); }
  void SetAttributeQuery(IVxAttribute* attribute);

 private:
  IContainer* container_ = nullptr;
  com::ComPtr<IVxObjectType> objectType_;
  com::ComPtr<IVxQueryAttribute> attributeQuery_;
};

}  // namespace designer
