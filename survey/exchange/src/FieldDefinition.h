// One row of a data set's schema table: a field that a set layer adds to the generic set.
#pragma once

#include <cstdint>

namespace survey {

// What a field's unit measures; it decides the scalar reference and unit category of the field.
enum ScalarKind : int32_t {
  kScalarKindNone = 0,
  kScalarKindCoordinate = 1,  // units come with the set's spatial reference
  kScalarKindLength = 2,
  kScalarKindAngle = 3,
};

struct FieldDefinition {
  const char* name;
  int32_t fieldType;   // gdb::FieldType: 0 small integer, 2 single, 3 double, 4 string
  int32_t length;      // of strings
  int32_t nullable;    // non-zero: the field accepts null
  int32_t scalarKind;  // ScalarKind
};

}  // namespace survey
