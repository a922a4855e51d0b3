/*
 * Joins polar to grid and grid to polar into one object and keeps the settings they share, with
 * FinalConstruct linking both halves to it before use.
 */
#include "CCoordinateConversion.h"

#include "survey/types/CorrectionContainer.h"

namespace survey {

HRESULT CCoordinateConversion::FinalConstruct() {
  IStdDevPolarMeasurement* ownStdDevs = static_cast<CStdDevPolarMeasurement*>(this);
  static_cast<IPolarToGridImpl*>(this)->SetOwner(this, ownStdDevs);
  static_cast<IGridToPolarImpl*>(this)->SetOwner(this, ownStdDevs);
  return S_OK;
}

HRESULT CCoordinateConversion::SetCorrectionContainer(IUnknown* container) {
  container_ = container;
  static_cast<IPolarToGridImpl*>(this)->MarkDirty();
  return S_OK;
}

HRESULT CCoordinateConversion::CorrectionContainer(ICorrectionContainer** container) {
  if (!container) return E_POINTER;
  *container = nullptr;
  // The container is held as plain IUnknown, so one that lacks ICorrectionContainer comes back as
  // null with S_OK; callers must test the pointer, not the result.
  if (container_)
    container_->QueryInterface(ICorrectionContainer::kIid, reinterpret_cast<void**>(container));
  return S_OK;
}

HRESULT CCoordinateConversion::SetComputeStdDev(VARIANT_BOOL compute) {
  computeStdDev_ = compute;
  return S_OK;
}

HRESULT CCoordinateConversion::ComputeStdDev(VARIANT_BOOL* compute) {
  if (!compute) return E_POINTER;
  *compute = computeStdDev_;
  return S_OK;
}

}  // namespace survey
