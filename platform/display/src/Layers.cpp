/*
 * Answers a feature layer's feature class and a group layer's child count and children, each after
 * InjectedResult has had its chance to fail the call; ItemAt checks the child's index.
 */
#include "display/Layers.h"

#include "ItemAt.h"
#include "com/OutParam.h"

namespace display {

HRESULT FeatureLayer::FeatureClass(IFeatureClass** featureClass) {
  if (HRESULT hr = InjectedResult("FeatureClass"); FAILED(hr)) return hr;
  return featureClass_.CopyTo(featureClass);
}

HRESULT GroupLayer::Count(int32_t* count) {
  if (HRESULT hr = InjectedResult("Count"); FAILED(hr)) return hr;
  return com::Out(count, static_cast<int32_t>(children_.size()));
}

HRESULT GroupLayer::Layer(int32_t index, ILayer** layer) {
  if (HRESULT hr = InjectedResult("Layer"); FAILED(hr)) return hr;
  return ItemAt(children_, index, layer);
}

}  // namespace display
