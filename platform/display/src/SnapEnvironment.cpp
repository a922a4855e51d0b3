/*
 * Answers questions about a snap agent and the snapping environment from the values these objects
 * hold. Each getter first asks InjectedResult under its own name, and a failure from there is
 * returned before the out parameter is touched. A new getter should keep that order and use its
 * method's name as the key.
 */
#include "display/SnapEnvironment.h"

#include "ItemAt.h"
#include "com/OutParam.h"

namespace display {

HRESULT FeatureSnapAgent::HitType(int32_t* hitType) {
  if (HRESULT hr = InjectedResult("HitType"); FAILED(hr)) return hr;
  return com::Out(hitType, hitType_);
}

HRESULT FeatureSnapAgent::FeatureClass(IFeatureClass** featureClass) {
  if (HRESULT hr = InjectedResult("FeatureClass"); FAILED(hr)) return hr;
  return featureClass_.CopyTo(featureClass);
}

HRESULT SnapEnvironment::AgentCount(int32_t* count) {
  if (HRESULT hr = InjectedResult("AgentCount"); FAILED(hr)) return hr;
  return com::Out(count, static_cast<int32_t>(agents_.size()));
}

HRESULT SnapEnvironment::Agent(int32_t index, ISnapAgent** agent) {
  if (HRESULT hr = InjectedResult("Agent"); FAILED(hr)) return hr;
  // ItemAt gets the index as it came, so the range check is left to it; AgentCount gives the size
  // of the same list.
  return ItemAt(agents_, index, agent);
}

HRESULT SnapEnvironment::SnapTolerance(double* tolerance) {
  if (HRESULT hr = InjectedResult("SnapTolerance"); FAILED(hr)) return hr;
  return com::Out(tolerance, tolerance_);
}

HRESULT SnapEnvironment::SnapToleranceUnits(int32_t* units) {
  if (HRESULT hr = InjectedResult("SnapToleranceUnits"); FAILED(hr)) return hr;
  return com::Out(units, units_);
}

}  // namespace display
