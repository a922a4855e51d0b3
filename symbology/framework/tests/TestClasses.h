// Classes of the framework's tests, and their object map: two class rows, then a category row.
#pragma once

#include <string>

#include "symbology/framework/ObjectMap.h"

namespace symbology::testing {

struct ITestShape : IUnknown {
  COM_INTERFACE_ID("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A01}");
  virtual HRESULT Area(double* area) = 0;
};

struct ITestOutline : IUnknown {
  COM_INTERFACE_ID("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A02}");
  virtual HRESULT Width(double* width) = 0;
};

inline constexpr CATID kTestPagesCategory =
    com::GuidLiteral("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A10}");

// Names its class identifier, as the framework's non-page classes do.
class CTestLinePage : public ObjectRoot<ITestShape, ITestOutline> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A20}");
  HRESULT Area(double* area) override;
  HRESULT Width(double* width) override;
  const char* GetClassName() const override { return "CTestLinePage"; }
  HRESULT GetClassID(CLSID* clsid) override;
};

// Keeps the default GetClassID.
class CTestFillPage : public ObjectRoot<ITestShape> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{5B1F2A10-6C3D-4E7F-8A9B-0C1D2E3F4A21}");
  HRESULT Area(double* area) override;
};

// The row names of the two classes.
inline constexpr const char* kLinePageName = "SimpleLinePropertyPage";
inline constexpr const char* kFillPageName = "TestFillPropertyPage";

const ObjectMap& TestObjectMap();

}  // namespace symbology::testing
