// The snap environment and its agents, as far as the survey helpers read them.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IFeatureClass;

// Any snap agent; what an agent of another kind offers is not read here.
struct ISnapAgent : IUnknown {
  COM_INTERFACE_ID("{6D528E38-3AC8-4459-A24F-BDA9A4412DE0}");
};

struct IFeatureSnapAgent : ISnapAgent {
  COM_INTERFACE_ID("{2866E6B4-C00B-11D0-802B-0000F8037368}");
  COM_INTERFACE_BASE(ISnapAgent);
  // The parts of a feature it snaps to, as a bit mask.
  virtual HRESULT HitType(int32_t* hitType) = 0;
  // Null when the agent has none.
  virtual HRESULT FeatureClass(IFeatureClass** featureClass) = 0;
};

struct ISnapEnvironment : IUnknown {
  COM_INTERFACE_ID("{9B7AA3B4-985F-4C8A-9013-694C11F410C2}");
  virtual HRESULT AgentCount(int32_t* count) = 0;
  virtual HRESULT Agent(int32_t index, ISnapAgent** agent) = 0;
  virtual HRESULT SnapTolerance(double* tolerance) = 0;
  // kSnapTolerancePixels or kSnapToleranceMapUnits.
  virtual HRESULT SnapToleranceUnits(int32_t* units) = 0;
};

namespace display {

inline constexpr int32_t kSnapTolerancePixels = 0;
inline constexpr int32_t kSnapToleranceMapUnits = 1;

}  // namespace display
