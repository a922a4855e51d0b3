// Rectangle: an envelope's outline, to be added to a segment collection.
#pragma once

#include <limits>

#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"

namespace geometry {

class Rectangle : public com::ComObject<IRectangle> {
 public:
  static constexpr GUID kClsid = kClsidRectangle;
  static constexpr const char* kDescription = "Rectangle Class";

  HRESULT SetFromEnvelope(IEnvelope* envelope) override;
  HRESULT QueryCorners(double* xMin, double* yMin, double* xMax, double* yMax) override;

 private:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  double xMin_ = kNaN, yMin_ = kNaN, xMax_ = kNaN, yMax_ = kNaN;
};

}  // namespace geometry
