// VxDatasetConverter: gives the project that holds a dataset's content.
#pragma once

#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/DatasetInterfaces.h"

namespace schematic {

class VxDatasetConverter : public com::ComObject<IVxDatasetConverter> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxDatasetConverter;
  static constexpr const char* kProgId = "ovraSchematic.VxDatasetConverter.1";

  HRESULT ConvertToProject(IVxDatasetIdentity* dataset, IVxProject** project) override;
};

}  // namespace schematic
