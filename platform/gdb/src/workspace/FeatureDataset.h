// FeatureDataset: a named container of feature classes that share its
// spatial reference.
#pragma once

#include <string>

#include "com/Object.h"
#include "gdb/DatasetContents.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/RowInterfaces.h"

namespace gdb {

class FeatureDataset : public com::ComObject<IFeatureDataset, IDataset, IGeoDataset,
                                             IDatasetItemList, IDatasetSubsets> {
 public:
  FeatureDataset(com::ComPtr<IDataWorkspace> workspace, std::string name,
                 com::ComPtr<ISpatialReference> reference);

  HRESULT CreateFeatureClass(const com::Bstr& name, IFields* fields, IUnknown* classId,
                             IUnknown* extensionClassId, int32_t featureType,
                             const com::Bstr& shapeFieldName, const com::Bstr& keyword,
                             IFeatureClass** featureClass) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT Type(int32_t* type) override;
  HRESULT Workspace(IDataWorkspace** workspace) override;
  HRESULT FullName(com::Bstr* fullName) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT Extent(IEnvelope** extent) override;
  HRESULT ClassCount(int32_t* count) override;
  HRESULT Class(int32_t index, IUnknown** featureClass) override;
  HRESULT ClassByID(int32_t id, IUnknown** featureClass) override;
  // Its feature classes, in creation order.
  HRESULT Subsets(IEnumDataset** datasets) override;

 private:
  std::vector<std::string> MemberNames();

  com::ComPtr<IDataWorkspace> workspace_;
  std::string name_;
  com::ComPtr<ISpatialReference> reference_;
};

// Creates a feature class in a workspace (or in a feature dataset of it):
// fields as given, with an object id field added when they hold none.
com::ComPtr<IFeatureClass> CreateFeatureClassIn(IDataWorkspace* workspace,
                                                const std::string& featureDataset,
                                                ISpatialReference* datasetReference,
                                                const std::string& name, IFields* fields,
                                                const std::string& shapeFieldName,
                                                int32_t featureType);

}  // namespace gdb
