/*
 * Places the given dataset straight into the inherited schematicDataset_, so none of the opening
 * steps run; the overridden operations throw ComError rather than return false.
 */
#include "testing/FakeDatasetManager.h"

#include <utility>

#include "com/ComError.h"
#include "foundation/Start.h"

namespace designer::testing {

FakeDatasetManager::FakeDatasetManager(com::ComPtr<IVxDatasetIdentity> dataset)
    : DatasetManager(Start::Program()) {
  // Set in the body because the base constructor is given the program state only; a null pointer
  // leaves no dataset open.
  schematicDataset_ = std::move(dataset);
}

bool FakeDatasetManager::OpenDataset(const std::string&) {
  throw com::ComError(E_NOTIMPL);
}

bool FakeDatasetManager::SaveSchematicDataset() {
  throw com::ComError(E_NOTIMPL);
}

bool FakeDatasetManager::ImportFeatureLayers(const std::string&, bool, ui::Form*) {
  throw com::ComError(E_NOTIMPL);
}

bool FakeDatasetManager::ImportFeatureClasses(const std::string&, bool, ui::Form*) {
  throw com::ComError(E_NOTIMPL);
}

void FakeDatasetManager::CustomizeElementType(IVxElementType*, IVxDiagramType*, bool, ui::Form*) {
  throw com::ComError(E_NOTIMPL);
}

}  // namespace designer::testing
