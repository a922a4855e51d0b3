// The importers: VxFeatureLayerImporter (the layers the user picks) and VxObjectImporter (one
// feature class or table), both making element types through ImportObjectClass.
#pragma once

#include "com/Object.h"
#include "schematic/ImporterInterfaces.h"

namespace schematic {

class VxFeatureLayerImporter : public com::ComObject<IVxFeatureImporter> {
 public:
  static constexpr GUID kClsid = kClsidVxFeatureLayerImporter;
  static constexpr const char* kProgId = "ovraSchematic.VxFeatureLayerImporter.1";

  HRESULT Import(LONG ownerWindow, IUnknown* dataset, const com::Bstr& diagramTypeName,
                 VARIANT_BOOL* imported) override;
};

class VxObjectImporter : public com::ComObject<IObjectImporter> {
 public:
  static constexpr GUID kClsid = kClsidVxObjectImporter;
  static constexpr const char* kProgId = "ovraSchematic.VxObjectImporter.1";

  HRESULT Import(IUnknown* object, IUnknown* dataset, const com::Bstr& diagramTypeName,
                 VARIANT_BOOL associate, LONG kind) override;
};

}  // namespace schematic
