// The stored state of a 3-D coordinate transformation and its stream format, little-endian:
//
//   offset  size    field
//   0       2       version, 16-bit, written as 1; above 1 (signed) is refused
//   2       4       n, the name's UTF-16 code units, unsigned (0 for a null or empty name)
//   6       2n + 2  the code units and one 0 unit; only when n > 0
//   next    9 × 8   IEEE 754 doubles: TranslationX, Y, Z, RotationX, Y, Z, ScaleX, Y, Z
//
// so 78 bytes without a name. The name is held as UTF-8 and counted and written as UTF-16.
#pragma once

#include <array>
#include <cstdint>

#include "com/Bstr.h"
#include "com/Stream.h"

namespace survey {

struct CoordinateTransformationRecord {
  com::Bstr name;  // null when none
  std::array<double, 3> translation{0.0, 0.0, 0.0};
  std::array<double, 3> rotation{0.0, 0.0, 0.0};  // radians
  std::array<double, 3> scale{1.0, 1.0, 1.0};
};

// Writes the record field by field; the first failing write ends it with its result.
HRESULT WriteRecord(IStream* stream, const CoordinateTransformationRecord& record);

// Reads a whole record into `record`, which is changed only when all of it was read. Each field is
// read until complete, so a stream that delivers in pieces loads. E_FAIL for a version above 1, a
// failing read's own result, STG_E_READFAULT for a stream that ends early.
HRESULT ReadRecord(IStream* stream, CoordinateTransformationRecord* record);

// What GetSizeMax answers: 2 bytes per UTF-16 code unit of the name and 80.
uint64_t RecordSizeMax(const com::Bstr& name);

}  // namespace survey
