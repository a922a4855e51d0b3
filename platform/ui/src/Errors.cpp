/*
 * Turns the toolkit's error numbers into com::ComError exceptions that carry an HRESULT, an
 * English text and the name of the source.
 */
#include "ui/Errors.h"

#include "com/ComError.h"

namespace ui {

// The number goes into the low 16 bits beneath 0x800A, so an error numbered 6 becomes 0x800A0006.
// The sum is done unsigned because the constant does not fit a positive int32_t; the result is
// negative, as failure HRESULTs are.
int32_t UiErrorHResult(UiError error) {
  return static_cast<int32_t>(0x800A0000u | static_cast<uint32_t>(error));
}

std::string UiErrorText(UiError error) {
  switch (error) {
    case UiError::InvalidProcedureCall:
      return "Invalid procedure call or argument";
    case UiError::Overflow:
      return "Overflow";
    case UiError::InvalidPropertyValue:
      return "Invalid property value";
    case UiError::InvalidPropertyArrayIndex:
      return "Invalid property array index";
    case UiError::TextPropertyReadOnly:
      return "'Text' property is read-only";
    case UiError::FormAlreadyDisplayed:
      return "Form already displayed; can't show modally";
    case UiError::IndexOutOfBounds:
      return "Index out of bounds";
    case UiError::ElementNotFound:
      return "Element not found";
    case UiError::KeyNotUnique:
      return "Key is not unique in collection";
    case UiError::InvalidRowValue:
      return "Invalid Row value";
    case UiError::InvalidColValue:
      return "Invalid Col value";
  }
  // Reached for a value that matches no case above.
  return "Application-defined or object-defined error";
}

void ThrowUiError(UiError error, const std::string& source) {
  throw com::ComError(UiErrorHResult(error), UiErrorText(error), source);
}

}  // namespace ui
