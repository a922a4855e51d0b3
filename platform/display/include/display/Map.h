// Map: the layers of a map, handed out by the interface they answer. Its operation can be made
// to fail by name (the object's own `Failures()`): "Layers".
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "display/LayerInterfaces.h"

namespace display {

class Map : public com::ComObject<IMap>, public com::ObjectFailures {
 public:
  HRESULT Layers(IClassIdentifier* uid, VARIANT_BOOL recursive, IEnumLayer** layers) override;

  void AddLayer(ILayer* layer) { layers_.emplace_back(layer); }

 private:
  std::vector<com::ComPtr<ILayer>> layers_;
};

}  // namespace display
