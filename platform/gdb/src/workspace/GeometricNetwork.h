// GeometricNetwork: a network over feature classes of its geodatabase, kept as a gdb_items row
// of kind 7 and its classes, in order, in gdb_network_classes.
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "gdb/DatasetInterfaces.h"

namespace gdb {

class GeometricNetwork : public com::ComObject<IDataset, IDatasetItemList> {
 public:
  GeometricNetwork(com::ComPtr<IDataWorkspace> workspace, std::string name);

  HRESULT Name(com::Bstr* name) override;
  HRESULT Type(int32_t* type) override;
  HRESULT Workspace(IDataWorkspace** workspace) override;
  HRESULT FullName(com::Bstr* fullName) override;
  // The classes from index 0, in the order the network was made with.
  HRESULT ClassCount(int32_t* count) override;
  HRESULT Class(int32_t index, IUnknown** featureClass) override;
  HRESULT ClassByID(int32_t id, IUnknown** featureClass) override;

 private:
  std::vector<std::string> ClassNames() const;

  com::ComPtr<IDataWorkspace> workspace_;
  std::string name_;
};

// The network of that name; throws kObjectNotFound.
com::ComPtr<GeometricNetwork> OpenGeometricNetwork(const com::ComPtr<IDataWorkspace>& workspace,
                                                   const std::string& name);

}  // namespace gdb
