// frmDiagramTypeWizard: the diagram type assistant, which sets up a diagram type with its
// builder and element types. Until the assistant itself is built this is its seam: the window
// with the two properties its callers set before they show it modally.
#pragma once

#include "com/ComPtr.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Form.h"

namespace designer {

class IContainer;

class frmDiagramTypeWizard : public ui::Form {
 public:
  frmDiagramTypeWizard();

  // The window whose tree shows the diagram type; load the assistant before setting it.
  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container) { container_ = container; }
  // The diagram type to work on; none: the assistant creates a new one.
  const com::ComPtr<IVxDiagramType>& DiagramType() const { return diagramType_; }
  void SetDiagramType(IVxDiagramType* diagramType) { diagramType_ = diagramType; }

 private:
  IContainer* container_ = nullptr;
  com::ComPtr<IVxDiagramType> diagramType_;
};

}  // namespace designer
