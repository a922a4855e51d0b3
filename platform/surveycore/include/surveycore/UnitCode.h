// Codes of the units the scalar reference environment predefines.
#pragma once

#include <cstdint>

namespace surveycore {

enum UnitCode : int32_t {
  kUnitMeter = 3,
  kUnitFoot = 6,  // the international foot, 0.3048 m
  kUnitRadian = 13,
  // The angular unit the data sets give their angle fields: the radian.
  kUnitAngular = 15,
};

}  // namespace surveycore
