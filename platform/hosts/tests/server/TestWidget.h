// The interface of the test server's one class, shared by the server and the test.
#pragma once

#include "com/Unknown.h"

struct ITestWidget : IUnknown {
  COM_INTERFACE_ID("{6A0C1E52-3B7D-4E0A-9C51-2B8E7F0D4A11}");
  virtual HRESULT Twice(LONG value, LONG* result) = 0;
  // Fails with an error chained onto the failure of an inner call.
  virtual HRESULT Fail() = 0;
};

inline constexpr CLSID CLSID_TestWidget =
    com::GuidLiteral("{6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11}");
inline constexpr CATID CATID_TestWidgets =
    com::GuidLiteral("{6A0C1E54-3B7D-4E0A-9C51-2B8E7F0D4A11}");
