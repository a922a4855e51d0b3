/*
 * Answers S_OK as soon as one feature layer of a map has both its flag set and a feature class of
 * the wanted shape type, S_FALSE when none has, and an error when the search cannot be set up.
 */
#include "survey/common/LayerSearch.h"

#include "FeatureClassShape.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "display/LayerInterfaces.h"
#include "survey/common/UidConversion.h"

namespace survey {

HRESULT HasFeatureLayerOfShapeType(int32_t shapeType, IMap* map) {
  if (!map) return E_INVALIDARG;
  com::ComPtr<IClassIdentifier> uid;
  if (FAILED(com::CreateObject(com::ClassIdentifier::kClsid, &uid))) return E_UNEXPECTED;
  if (FAILED(GuidToUID(uid.Get(), IFeatureLayer::kIid))) return E_FAIL;
  com::ComPtr<IEnumLayer> layers;
  if (FAILED(map->Layers(uid.Get(), VARIANT_TRUE, layers.ReleaseAndGetAddressOf())) || !layers)
    return E_FAIL;
  com::ComPtr<ILayer> layer;
  while (layers->Next(layer.ReleaseAndGetAddressOf()) == S_OK && layer) {
    com::ComPtr<IFeatureLayer> featureLayer;
    VARIANT_BOOL flag = VARIANT_FALSE;
    // A layer that fails any of these calls is passed over and does not end the search.
    if (SUCCEEDED(layer.As(&featureLayer)) &&
        HasFeatureClassOfShapeType(featureLayer.Get(), shapeType) &&
        SUCCEEDED(layer->Flag(&flag)) && flag != VARIANT_FALSE)
      return S_OK;
  }
  return S_FALSE;
}

}  // namespace survey
