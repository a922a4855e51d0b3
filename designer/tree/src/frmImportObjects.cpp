#include "tree/frmImportObjects.h"

namespace designer {

frmImportObjects::frmImportObjects() : DialogSeam("frmImportObjects", "btnImport", "btnCancel") {}

void frmImportObjects::SetContainer(IContainer* container) {
  Record("Container");
  container_ = container;
}

void frmImportObjects::SetDiagramType(IVxDiagramType* diagramType) {
  Record("DiagramType");
  diagramType_ = diagramType;
}

void frmImportObjects::SetEnumGxObject(IEnumGxObject* objects) {
  Record("EnumGxObject");
  enumGxObject_ = objects;
}

void frmImportObjects::SetSchematicDataset(IVxDatasetIdentity* dataset) {
  Record("SchematicDataset");
  schematicDataset_ = dataset;
}

}  // namespace designer
