// The result object a computation attaches to a survey data object.
#pragma once

#include "com/Unknown.h"

struct ISurveyResults : IUnknown {
  COM_INTERFACE_ID("{E8572D07-CDE4-11D5-924A-00508B48AE82}");
  // Stored as given; null takes the result object away.
  virtual HRESULT SetResults(IUnknown* results) = 0;
  // E_FAIL and null when no result object is held.
  virtual HRESULT Results(IUnknown** results) = 0;
};
