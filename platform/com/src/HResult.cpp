/*
 * Turns result codes into text for people to read: a symbolic name where the table has one,
 * otherwise the code in hexadecimal.
 */
#include "com/HResult.h"

#include <cstdio>

namespace com {

std::string HResultText(HRESULT hr) {
  char text[16];
  // The cast makes %X print the 32-bit pattern of a negative code: E_FAIL gives "0x80004005". That
  // takes 10 characters and the terminator.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string HResultName(HRESULT hr) {
  struct Named {
    HRESULT hr;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_POINTER, "E_POINTER"},
      {E_ABORT, "E_ABORT"},
      {E_FAIL, "E_FAIL"},
      {E_UNEXPECTED, "E_UNEXPECTED"},
      {E_ACCESSDENIED, "E_ACCESSDENIED"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION"},
      {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_CLASSSTRING, "CO_E_CLASSSTRING"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
      {DISP_E_BADINDEX, "DISP_E_BADINDEX"},
      {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
  };
  // The code must match exactly; a failure absent from the table is not mapped to a similar one.
  for (const Named& n : kNames)
    if (n.hr == hr) return n.name;
  return HResultText(hr);
}

}  // namespace com
