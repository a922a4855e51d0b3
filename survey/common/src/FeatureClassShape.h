// Whether a layer's or a snap agent's feature class holds a shape type.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "gdb/RowInterfaces.h"

namespace survey {

// False without a feature class or when its shape type cannot be read.
template <class Holder>
bool HasFeatureClassOfShapeType(Holder* holder, int32_t shapeType) {
  com::ComPtr<IFeatureClass> featureClass;
  int32_t type = 0;
  return SUCCEEDED(holder->FeatureClass(featureClass.ReleaseAndGetAddressOf())) && featureClass &&
         SUCCEEDED(featureClass->ShapeType(&type)) && type == shapeType;
}

}  // namespace survey
