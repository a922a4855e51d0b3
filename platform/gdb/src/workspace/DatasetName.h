// DatasetName: the name of a table, feature class or feature dataset, and the
// enumeration of such names.
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "gdb/DatasetInterfaces.h"

namespace gdb {

struct DatasetNameEntry {
  std::string name;
  int32_t type = 0;            // DatasetType
  int32_t objectClassId = -1;  // -1 when not registered
};

// Lists a workspace's dataset names of a kind, in creation order. Feature
// classes inside a feature dataset are listed by that dataset, not here.
std::vector<DatasetNameEntry> ListDatasetNames(IDataWorkspace* workspace, int32_t type);

class DatasetName : public com::ComObject<IDatasetNameInfo>,
                    public IObjectClassIdentity,
                    public IDatasetNameObject {
 public:
  DatasetName(com::ComPtr<IDataWorkspace> workspace, DatasetNameEntry entry);

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT Name(com::Bstr* name) override;
  HRESULT Type(int32_t* type) override;
  HRESULT Open(IDataset** dataset) override;
  HRESULT ObjectClassID(int32_t* id) override;
  HRESULT FeatureClassNames(IEnumDatasetNames** names) override;

 protected:
  // Tables and feature classes have an object class id; feature datasets list members.
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  com::ComPtr<IDataWorkspace> workspace_;
  DatasetNameEntry entry_;
};

class EnumDatasetNames : public com::ComObject<IEnumDatasetNames> {
 public:
  EnumDatasetNames(com::ComPtr<IDataWorkspace> workspace, std::vector<DatasetNameEntry> entries);
  HRESULT Reset() override;
  HRESULT Next(IDatasetNameInfo** name) override;

 private:
  com::ComPtr<IDataWorkspace> workspace_;
  std::vector<DatasetNameEntry> entries_;
  size_t next_ = 0;
};

}  // namespace gdb
