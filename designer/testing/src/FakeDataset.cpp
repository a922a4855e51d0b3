/*
 * Answers with the number and name given at construction; the component is null with S_FALSE,
 * while the workspace is null with S_OK, so callers must test that pointer itself.
 */
#include "testing/FakeDataset.h"

#include <utility>

namespace designer::testing {

FakeDataset::FakeDataset(std::string name, LONG number) : name_(std::move(name)), number_(number) {}

HRESULT FakeDataset::DatasetNumber(LONG* number) {
  *number = number_;
  return S_OK;
}

HRESULT FakeDataset::Component(IVxDatasetComponent** component) {
  *component = nullptr;
  return S_FALSE;
}

HRESULT FakeDataset::Name(com::Bstr* name) {
  *name = com::Bstr(name_);
  return S_OK;
}

HRESULT FakeDataset::Workspace(IDataWorkspace** workspace) {
  *workspace = nullptr;
  return S_OK;
}

}  // namespace designer::testing
