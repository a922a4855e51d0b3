// SnapEnvironment with its agents: feature snap agents with their hit type and feature class,
// and agents of another kind. Each operation can be made to fail by its name (the object's own
// `Failures()`): "AgentCount", "Agent", "SnapTolerance", "SnapToleranceUnits"; "HitType",
// "FeatureClass".
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "display/SnapInterfaces.h"
#include "gdb/RowInterfaces.h"

namespace display {

class SnapAgent : public com::ComObject<ISnapAgent> {};

class FeatureSnapAgent : public com::ComObject<IFeatureSnapAgent>, public com::ObjectFailures {
 public:
  FeatureSnapAgent(int32_t hitType, IFeatureClass* featureClass)
      : hitType_(hitType), featureClass_(featureClass) {}

  HRESULT HitType(int32_t* hitType) override;
  HRESULT FeatureClass(IFeatureClass** featureClass) override;

 private:
  int32_t hitType_;
  com::ComPtr<IFeatureClass> featureClass_;
};

class SnapEnvironment : public com::ComObject<ISnapEnvironment>, public com::ObjectFailures {
 public:
  HRESULT AgentCount(int32_t* count) override;
  HRESULT Agent(int32_t index, ISnapAgent** agent) override;
  HRESULT SnapTolerance(double* tolerance) override;
  HRESULT SnapToleranceUnits(int32_t* units) override;

  void AddAgent(ISnapAgent* agent) { agents_.emplace_back(agent); }
  void SetTolerance(double tolerance, int32_t units) {
    tolerance_ = tolerance;
    units_ = units;
  }

 private:
  std::vector<com::ComPtr<ISnapAgent>> agents_;
  double tolerance_ = 0;
  int32_t units_ = kSnapTolerancePixels;
};

}  // namespace display
