/*
 * Answers two questions about a snap environment: whether an agent snaps to a given shape type
 * with a given kind of hit, and how large the snap tolerance is in map units. A tolerance kept in
 * pixels is converted through the view by PixelsToMapDistance; one kept in map units is returned
 * as it stands, without using the view.
 */
#include "survey/common/SnapTolerance.h"

#include "FeatureClassShape.h"
#include "display/SnapInterfaces.h"
#include "survey/common/ViewDistance.h"

namespace survey {

HRESULT HasSnapAgentForShapeType(ISnapEnvironment* environment, int32_t shapeType,
                                 int32_t hitTypeMask) {
  if (!environment) return E_INVALIDARG;
  int32_t count = 0;
  if (HRESULT hr = environment->AgentCount(&count); FAILED(hr)) return hr;
  // An agent that cannot be read, or is no feature agent, is passed over rather than ending the
  // search.
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<ISnapAgent> agent;
    com::ComPtr<IFeatureSnapAgent> featureAgent;
    int32_t hitType = 0;
    if (SUCCEEDED(environment->Agent(i, agent.ReleaseAndGetAddressOf())) &&
        SUCCEEDED(com::QueryTo(agent.Get(), &featureAgent)) &&
        SUCCEEDED(featureAgent->HitType(&hitType)) && (hitType & hitTypeMask) != 0 &&
        HasFeatureClassOfShapeType(featureAgent.Get(), shapeType))
      return S_OK;
  }
  // S_FALSE passes SUCCEEDED, so callers must compare with S_OK to learn that an agent was found.
  return S_FALSE;
}

HRESULT GetSnapToleranceInMapUnits(IUnknown* view, ISnapEnvironment* environment,
                                   double* tolerance) {
  if (!environment) return E_INVALIDARG;
  if (!tolerance) return E_POINTER;
  *tolerance = -1;
  double value = 0;
  int32_t units = 0;
  if (HRESULT hr = environment->SnapTolerance(&value); FAILED(hr)) return hr;
  if (HRESULT hr = environment->SnapToleranceUnits(&units); FAILED(hr)) return hr;
  switch (units) {
    case display::kSnapTolerancePixels:
      return PixelsToMapDistance(view, value, tolerance);
    case display::kSnapToleranceMapUnits:
      *tolerance = value;
      return S_OK;
    default:
      return E_NOTIMPL;
  }
}

}  // namespace survey
