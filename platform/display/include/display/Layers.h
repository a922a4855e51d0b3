// Layers of a map: feature layers with their feature class, and group layers holding others.
// Nothing is drawn; a layer holds what is read of it. Each operation can be made to fail by its
// name (the object's own `Failures()`): "Flag", "FeatureClass", "Count", "Layer".
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "display/LayerInterfaces.h"
#include "gdb/RowInterfaces.h"

namespace display {

template <class... Interfaces>
class LayerObject : public com::ComObject<Interfaces...>, public com::ObjectFailures {
 public:
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Flag(VARIANT_BOOL* flag) override {
    if (HRESULT hr = InjectedResult("Flag"); FAILED(hr)) return hr;
    return com::Out(flag, flag_ ? VARIANT_TRUE : VARIANT_FALSE);
  }

  void SetFlag(bool flag) { flag_ = flag; }

 private:
  bool flag_ = false;
};

class FeatureLayer : public LayerObject<IFeatureLayer> {
 public:
  explicit FeatureLayer(IFeatureClass* featureClass = nullptr) : featureClass_(featureClass) {}

  HRESULT FeatureClass(IFeatureClass** featureClass) override;

 private:
  com::ComPtr<IFeatureClass> featureClass_;
};

class GroupLayer : public LayerObject<ILayer, ICompositeLayer> {
 public:
  HRESULT Count(int32_t* count) override;
  HRESULT Layer(int32_t index, ILayer** layer) override;

  void Add(ILayer* layer) { children_.emplace_back(layer); }

 private:
  std::vector<com::ComPtr<ILayer>> children_;
};

}  // namespace display
