// A test server with one class, registered in a category as real servers register theirs.
#include "TestWidget.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"
#include "com/Server.h"

namespace {

// Builds a loadable COM server around one widget class, whose methods give a test both a plain
// result and a chained error. The exported entry points hand the class list to the shared server
// helpers, which do the class lookup, registration and unload check. Registration also puts the
// class into a component category, and unregistration takes it out again first.
class CTestWidget : public com::ComObject<ITestWidget, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_TestWidget;
  static constexpr const char* kProgId = "ovraTest.Widget.1";
  static constexpr const char* kVersionIndependentProgId = "ovraTest.Widget";
  // The class id is spelled out here and must stay equal to CLSID_TestWidget. NoRemove protects
  // the CLSID key shared by all classes, while ForceRemove clears this class's own key before
  // writing it anew.
  static constexpr const char* kRegistryScript = R"(
HKCR
{
  ovraTest.Widget.1 = s 'Widget Class'
  {
    CLSID = s '{6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11}'
  }
  ovraTest.Widget = s 'Widget Class'
  {
    CLSID = s '{6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11}'
    CurVer = s 'ovraTest.Widget.1'
  }
  NoRemove CLSID
  {
    ForceRemove {6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11} = s 'Widget Class'
    {
      ProgID = s 'ovraTest.Widget.1'
      VersionIndependentProgID = s 'ovraTest.Widget'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
    }
  }
}
)";

  HRESULT Twice(LONG value, LONG* result) override {
    if (!result) return E_POINTER;
    *result = value * 2;
    return S_OK;
  }

  HRESULT Fail() override {
    return com::ComCall([] {
      try {
        // The inner error is thrown only to be caught below, where its description becomes the
        // tail of a new E_FAIL error; the caller gets E_FAIL, not E_INVALIDARG.
        com::ThrowIfFailed(
            com::ComError(E_INVALIDARG, "The value is out of range.", "ovraTest.Widget.1")
                .Report());
      } catch (const com::ComError& inner) {
        throw com::ComError(E_FAIL, "Twice failed: " + inner.Description(), kProgId);
      }
    });
  }

  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    return iid == ITestWidget::kIid ? S_OK : S_FALSE;
  }
};

std::vector<com::ClassInfo> Classes() {
  return {com::ClassInfoOf<CTestWidget>()};
}

HRESULT Categories(bool registering) {
  com::ComPtr<ICatRegister> categories;
  HRESULT hr = com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories);
  if (FAILED(hr)) return hr;
  if (!registering) {
    // The class leaves the category before the category itself goes; only the second call's result
    // is returned.
    categories->UnRegisterClassImplCategories(CLSID_TestWidget, 1, &CATID_TestWidgets);
    return categories->UnRegisterCategories(1, &CATID_TestWidgets);
  }
  // 0x409 is the locale id of US English, the language of the description.
  CATEGORYINFO info{CATID_TestWidgets, 0x409, "Test widgets"};
  if (FAILED(hr = categories->RegisterCategories(1, &info))) return hr;
  return categories->RegisterClassImplCategories(CLSID_TestWidget, 1, &CATID_TestWidgets);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid,
                                                                            REFIID iid,
                                                                            void** ppv) {
  return com::ServerGetClassObject(Classes(), clsid, iid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  HRESULT hr = com::ServerRegister(
      Classes(), com::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
  // The category step runs only once the class is registered.
  return FAILED(hr) ? hr : Categories(true);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  // The result is not checked, so the class is unregistered even when the category step fails.
  Categories(false);
  return com::ServerUnregister(
      Classes(), com::ModulePathOf(reinterpret_cast<const void*>(&DllUnregisterServer)));
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return com::ServerCanUnloadNow();
}
