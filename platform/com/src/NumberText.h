// Text forms of numbers, dates and truth values in a locale, for Variant.
#pragma once

#include <string>

#include "com/Types.h"

namespace com::detail {

// A number written in the locale's form (sign, group separators, decimal
// separator, exponent; surrounding spaces allowed). False when it is none.
bool ParseNumberText(const std::string& text, LCID lcid, double* out);
// "True" or "False" in any letter case.
bool ParseBoolText(const std::string& text, bool* out);
// `significant` digits at most, trailing zeros dropped, the locale's decimal separator.
std::string FormatNumberText(long double value, int significant, LCID lcid);
// The short date and time form of an OLE date.
std::string FormatDateText(DATE date);
// <0, 0, >0.
int CompareText(const std::string& a, const std::string& b, bool ignoreCase);

}  // namespace com::detail
