// EnumDataset: datasets handed out one by one, opened as they are reached.
#pragma once

#include <vector>

#include "com/Object.h"
#include "gdb/DatasetInterfaces.h"

namespace gdb {

class EnumDataset : public com::ComObject<IEnumDataset> {
 public:
  explicit EnumDataset(std::vector<com::ComPtr<IDatasetNameInfo>> names);
  HRESULT Reset() override;
  // A dataset that fails to open is passed over.
  HRESULT Next(IDataset** dataset) override;

 private:
  std::vector<com::ComPtr<IDatasetNameInfo>> names_;
  size_t next_ = 0;
};

}  // namespace gdb
