#include "GeometryCopy.h"

namespace survey {

HRESULT CloneGeometry(IGeometry* geometry, com::ComPtr<IGeometry>* clone) {
  com::ComPtr<IClone> source;
  if (FAILED(com::QueryTo(geometry, &source))) return E_UNEXPECTED;
  // A failed or empty clone must not replace the geometry held.
  com::ComPtr<IClone> copy;
  if (FAILED(source->Clone(copy.ReleaseAndGetAddressOf())) || !copy) return E_UNEXPECTED;
  com::ComPtr<IGeometry> copied;
  if (FAILED(copy.As(&copied))) return E_UNEXPECTED;
  *clone = std::move(copied);
  return S_OK;
}

HRESULT HandOutGeometry(const com::ComPtr<IGeometry>& held, IGeometry** geometry) {
  if (!geometry) return E_INVALIDARG;
  *geometry = nullptr;
  if (!held) return E_FAIL;
  return held->QueryInterface(IGeometry::kIid, reinterpret_cast<void**>(geometry));
}

}  // namespace survey
