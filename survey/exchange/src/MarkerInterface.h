// CWithMarkerInterface: a data object whose class interface `Marker` adds no methods to IUnknown.
// Listed among the object's interfaces, the marker would cost every object a table pointer of its
// own; the object answers it with its controlling unknown instead, which serves all a holder of the
// marker may call.
#pragma once

#include <type_traits>

#include "com/Unknown.h"

namespace survey {

template <class Marker, class Layer>
class CWithMarkerInterface : public Layer {
  static_assert(std::is_base_of_v<IUnknown, Marker> && sizeof(Marker) == sizeof(IUnknown));

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    if (iid != Marker::kIid) return Layer::QueryFallback(iid, ppv);
    IUnknown* controlling = this->ControllingUnknown();
    controlling->AddRef();
    *ppv = controlling;
    return S_OK;
  }
};

}  // namespace survey
