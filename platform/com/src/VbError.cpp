/*
 * Builds the ComError for a Visual Basic runtime error number, pairing the HRESULT form of the
 * number with a fixed message text.
 */
#include "com/VbError.h"

namespace com {

namespace {
const char* DescriptionOf(uint32_t number) {
  switch (number) {
    case kVbInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case kVbOverflow:
      return "Overflow";
    case kVbSubscriptOutOfRange:
      return "Subscript out of range";
    case kVbTypeMismatch:
      return "Type mismatch";
    case kVbObjectNotSet:
      return "Object variable or With block variable not set";
    case kVbMemberNotSupported:
      return "Object doesn't support this property or method";
    case kVbDuplicateKey:
      return "This key is already associated with an element of this collection";
  }
  // Numbers without a case above end here, so VbError attaches a non-empty description to them
  // too.
  return "Application-defined or object-defined error";
}
}  // namespace

ComError VbError(uint32_t number) {
  return ComError(VbErrorNumber(number), DescriptionOf(number));
}

}  // namespace com
