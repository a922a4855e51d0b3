// frmImportObjects: the modal import dialog, taken fresh for each use. Until its own window
// comes it keeps its inputs and knows Import and Cancel only; Import imports nothing.
#pragma once

#include "com/ComPtr.h"
#include "foundation/DialogSeam.h"
#include "gdb/CatalogInterfaces.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class IContainer;

class frmImportObjects : public DialogSeam {
 public:
  frmImportObjects();

  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container);
  // The diagram type that receives the element types.
  IVxDiagramType* DiagramType() const { return diagramType_.Get(); }
  void SetDiagramType(IVxDiagramType* diagramType);
  // The catalog objects chosen in the browse dialog.
  IEnumGxObject* EnumGxObject() const { return enumGxObject_.Get(); }
  void SetEnumGxObject(IEnumGxObject* objects);
  IVxDatasetIdentity* SchematicDataset() const { return schematicDataset_.Get(); }
  void SetSchematicDataset(IVxDatasetIdentity* dataset);

 private:
  IContainer* container_ = nullptr;
  com::ComPtr<IVxDiagramType> diagramType_;
  com::ComPtr<IEnumGxObject> enumGxObject_;
  com::ComPtr<IVxDatasetIdentity> schematicDataset_;
};

}  // namespace designer
