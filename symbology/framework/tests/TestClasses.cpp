/*
 * Gives the test pages fixed answers, so that a test can recognise which method it reached, and
 * builds the object map through which the tests create and register them.
 */
#include "TestClasses.h"

namespace symbology::testing {

HRESULT CTestLinePage::Area(double* area) {
  *area = 0.0;
  return S_OK;
}

HRESULT CTestLinePage::Width(double* width) {
  *width = 1.5;
  return S_OK;
}

HRESULT CTestLinePage::GetClassID(CLSID* clsid) {
  // Checked first, so that a null pointer is answered and not written through.
  if (!clsid) return E_POINTER;
  *clsid = kClsid;
  return S_OK;
}

HRESULT CTestFillPage::Area(double* area) {
  *area = 4.0;
  return S_OK;
}

const ObjectMap& TestObjectMap() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const ObjectMap map({
      ClassRow<CTestLinePage>(kLinePageName, {&kTestPagesCategory}),
      ClassRow<CTestFillPage>(kFillPageName, {&kTestPagesCategory}),
      CategoryRow(kTestPagesCategory, "Test PropertyPages"),
  });
  return map;
}

}  // namespace symbology::testing
