// FakeDatasetManager: the dataset manager's data source list and closing, as the foundation
// keeps them, over the dataset it is given as open (none by default). Opening, saving and
// import are the tree's: asked of the fake, they fail with E_NOTIMPL.
#pragma once

#include <string>

#include "foundation/DatasetManager.h"

namespace designer::testing {

class FakeDatasetManager : public DatasetManager {
 public:
  // Over the program state of Start::Program(), as the program's manager.
  explicit FakeDatasetManager(com::ComPtr<IVxDatasetIdentity> dataset = nullptr);

  bool OpenDataset(const std::string& name) override;
  bool SaveSchematicDataset() override;
  bool ImportFeatureLayers(const std::string& diagramTypeName, bool refreshInformation,
                           ui::Form* owner) override;
  bool ImportFeatureClasses(const std::string& diagramTypeName, bool refreshInformation,
                            ui::Form* owner) override;
  void CustomizeElementType(IVxElementType* elementType, IVxDiagramType* diagramType,
                            bool refreshInformation, ui::Form* owner) override;
};

}  // namespace designer::testing
