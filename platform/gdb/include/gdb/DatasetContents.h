// What a dataset holds beyond its own rows: the datasets inside a feature dataset, the classes
// of a geometric network, and the kind of features a feature class holds.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/DatasetInterfaces.h"

namespace gdb {

// The dataset type code of a geometric network (beside those of gdb::DatasetType).
inline constexpr int32_t kDatasetGeometricNetwork = 7;

// Feature types a feature class is created with: simple features, and the two annotation kinds.
inline constexpr int32_t kFeatureTypeSimple = 1;
inline constexpr int32_t kFeatureTypeAnnotation = 11;
inline constexpr int32_t kFeatureTypeCoverageAnnotation = 12;

// Makes a geometric network of the workspace over its feature classes `classNames`, in that
// order; the network's classes count from 0. Throws kNameExists for a name in use and
// kObjectNotFound for a class the workspace does not hold.
com::ComPtr<IDataset> CreateGeometricNetwork(IDataWorkspace* workspace, const std::string& name,
                                             const std::vector<std::string>& classNames);

}  // namespace gdb

// The datasets inside a dataset (a feature dataset's feature classes), opened as reached.
struct IDatasetSubsets : IUnknown {
  COM_INTERFACE_ID("{5E0C3A61-2F4B-4D8E-9A17-6B3C8D2E4F10}");
  virtual HRESULT Subsets(IEnumDataset** datasets) = 0;
};

// The feature type a feature class was created with (gdb::kFeatureType...).
struct IFeatureClassType : IUnknown {
  COM_INTERFACE_ID("{5E0C3A62-2F4B-4D8E-9A17-6B3C8D2E4F10}");
  virtual HRESULT FeatureType(int32_t* type) = 0;
};
