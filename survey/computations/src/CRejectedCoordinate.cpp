/*
 * Fills the values that the header's getters read back, and hands out the stored coordinate.
 */
#include "CRejectedCoordinate.h"

#include "HandOut.h"

namespace survey {

void CRejectedCoordinate::SetRejectionValues(const com::Variant& value1,
                                             const com::Variant& value2) {
  rejection1_ = value1;
  rejection2_ = value2;
}

HRESULT CRejectedCoordinate::SetComponentValue(int32_t component, const com::Variant& value) {
  // Numbers start at 1, so 3 fills components_[2], while 0 or 4 leaves the array untouched.
  if (component < 1 || component > 3) return E_INVALIDARG;
  components_[component - 1] = value;
  return S_OK;
}

HRESULT CRejectedCoordinate::Coordinate(ISurveyCoordinate** coordinate) {
  return HandOutReference(coordinate_, coordinate);
}

}  // namespace survey
