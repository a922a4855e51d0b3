// The operations of ITransformation that Calcora's transformations do not carry out: all but the
// transformation of coordinate pairs (TransformPointsFF). Each answers `kAnswer` and does
// nothing; the class names its interface I through this template in its interface list.
#pragma once

#include <cstdint>

#include "com/HResult.h"

namespace survey {

template <class I, HRESULT kAnswer>
class OtherTransformationOperations : public I {
 public:
  HRESULT TransformMeasuresFF(int32_t, int32_t, const double*, double*) override { return kAnswer; }
  HRESULT TransformMeasuresFI(int32_t, int32_t, const double*, int32_t*) override {
    return kAnswer;
  }
  HRESULT TransformMeasuresIF(int32_t, int32_t, const int32_t*, double*) override {
    return kAnswer;
  }
  HRESULT TransformMeasuresII(int32_t, int32_t, const int32_t*, int32_t*) override {
    return kAnswer;
  }
  HRESULT TransformPointsFI(int32_t, int32_t, const double*, int32_t*) override { return kAnswer; }
  HRESULT TransformPointsIF(int32_t, int32_t, const int32_t*, double*) override { return kAnswer; }
  HRESULT TransformPointsII(int32_t, int32_t, const int32_t*, int32_t*) override { return kAnswer; }
};

}  // namespace survey
