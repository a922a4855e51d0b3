// Errors: the run-time errors the controls raise, as the Windows controls number them, so
// that the designer's error handlers read the same numbers and texts.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

enum class UiError : int32_t {
  InvalidProcedureCall = 5,         // "Invalid procedure call or argument"
  Overflow = 6,                     // "Overflow"
  InvalidPropertyValue = 380,       // "Invalid property value"
  InvalidPropertyArrayIndex = 381,  // "Invalid property array index"
  TextPropertyReadOnly = 383,       // "'Text' property is read-only"
  FormAlreadyDisplayed = 400,       // "Form already displayed; can't show modally"
  IndexOutOfBounds = 35600,         // "Index out of bounds"
  ElementNotFound = 35601,          // "Element not found"
  KeyNotUnique = 35602,             // "Key is not unique in collection"
  InvalidRowValue = 30009,          // "Invalid Row value"
  InvalidColValue = 30010,          // "Invalid Col value"
};

// The HRESULT of an error number (0x800A0000 | number), as the Windows language runtime reports it.
int32_t UiErrorHResult(UiError error);
std::string UiErrorText(UiError error);

// Throws com::ComError with the number and the standard text; `source` names the control.
[[noreturn]] void ThrowUiError(UiError error, const std::string& source);

}  // namespace ui
