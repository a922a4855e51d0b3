// VxDatasetConverter: gives the project that holds a dataset's content.
#pragma once

#include "com/Object.h"
#include "schematic/DatasetInterfaces.h"

namespace schematic {

class VxDatasetConverter : public com::ComObject<IVxDatasetConverter> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{C578262A-16C2-4F5A-A526-D738ADDC8208}");
  static constexpr const char* kProgId = "ovraSchematic.VxDatasetConverter.1";

  HRESULT ConvertToProject(IVxDatasetIdentity* dataset, IVxProject** project) override;
};

}  // namespace schematic
