// The run-time errors of the Basic language runtime, as components raise them.
//
// A Basic program sees error n; across an interface it travels as the HRESULT
// of facility 10 (FACILITY_CONTROL) with code n, which is what ComError carries.
#pragma once

#include "com/ComError.h"

namespace com {

inline constexpr uint32_t kFacilityControl = 10;

// The HRESULT of Basic run-time error `number` (438 gives 0x800A01B6).
constexpr HRESULT VbErrorNumber(uint32_t number) {
  return MAKE_HRESULT_CODE(1, kFacilityControl, number);
}

// Basic run-time errors raised by the platform's objects.
inline constexpr uint32_t kVbInvalidProcedureCall = 5;  // "Invalid procedure call or argument"
inline constexpr uint32_t kVbOverflow = 6;              // "Overflow"
inline constexpr uint32_t kVbSubscriptOutOfRange = 9;
inline constexpr uint32_t kVbTypeMismatch = 13;
inline constexpr uint32_t kVbObjectNotSet = 91;  // "Object variable or With block variable not set"
inline constexpr uint32_t kVbMemberNotSupported =
    438;  // "Object doesn't support this property or method"
inline constexpr uint32_t kVbDuplicateKey =
    457;  // "This key is already associated with an element ..."

// The error `number` with the runtime's own description, ready to throw.
ComError VbError(uint32_t number);

}  // namespace com
