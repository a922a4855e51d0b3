// FakeDataset: a schematic dataset known by its name and number only, for a dataset manager
// that is to show one open.
#pragma once

#include <string>

#include "com/Object.h"
#include "gdb/DatasetInterfaces.h"
#include "schematic/DatasetInterfaces.h"

namespace designer::testing {

class FakeDataset : public com::ComObject<IVxDatasetIdentity, IDatasetItem> {
 public:
  explicit FakeDataset(std::string name, LONG number = 1);

  HRESULT DatasetNumber(LONG* number) override;
  HRESULT Component(IVxDatasetComponent** component) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT Workspace(IDataWorkspace** workspace) override;

 private:
  std::string name_;
  LONG number_;
};

}  // namespace designer::testing
