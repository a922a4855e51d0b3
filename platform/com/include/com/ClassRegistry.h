// The class registry: creating objects by class identifier or ProgID.
//
// A class is found first among the factories registered in this process
// (RegisterClass: tests, and classes a library registers for itself), then
// through the registry (HKCR\CLSID\{...}\InprocServer32), whose shared library
// is loaded and asked for its class object (DllGetClassObject). ProgIDs are
// looked up the same way: in-process registrations, then HKCR\<ProgID>\CLSID,
// following CurVer for a version-independent ProgID.
#pragma once

#include <string>
#include <string_view>

#include "com/Bstr.h"
#include "com/ComPtr.h"

// Creates an instance of a class; the context mask is accepted and ignored
// (every class runs in process here).
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** ppv);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** ppv);
// Accepts a braced GUID (any letter case) or a registered ProgID.
HRESULT CLSIDFromString(std::string_view text, CLSID* clsid);
HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);
// The versioned ProgID of a class; REGDB_E_CLASSNOTREG for a class without one.
HRESULT ProgIDFromCLSID(REFCLSID clsid, com::Bstr* progId);
// No-op: objects here are always running.
HRESULT OleRun(IUnknown* object);

namespace com {

using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID iid, void** ppv);

// What a COM class declares beside itself: identity, names and how to make it.
struct ClassInfo {
  CLSID clsid = GUID_NULL;
  const char* progId = nullptr;                    // "ovraSurveyExt.SurveyCoord.1"
  const char* versionIndependentProgId = nullptr;  // "ovraSurveyExt.SurveyCoord"
  const char* description = nullptr;
  const char* threadingModel = "Apartment";
  // Registration script run at (un)registration; null writes the standard keys.
  const char* registryScript = nullptr;
  CreateFunction create = nullptr;
};

// A class factory over `create`, for a server's DllGetClassObject.
HRESULT CreateClassFactory(CreateFunction create, REFIID iid, void** ppv);

// Makes a class creatable in this process. Registering a CLSID again replaces it.
void RegisterClass(const ClassInfo& info);
void RevokeClass(REFCLSID clsid);

// Creates by class identifier into a typed pointer.
template <class T>
HRESULT CreateObject(REFCLSID clsid, ComPtr<T>* out, IUnknown* outer = nullptr) {
  if (!out) return E_POINTER;
  return CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, T::kIid,
                          out->ReleaseAndGetVoidAddress());
}

// Creates by class identifier text or ProgID.
template <class T>
HRESULT CreateObject(std::string_view clsidOrProgId, ComPtr<T>* out) {
  CLSID clsid;
  if (HRESULT hr = CLSIDFromString(clsidOrProgId, &clsid); FAILED(hr)) return hr;
  return CreateObject(clsid, out);
}

namespace testing {
// Makes every creation of `clsid` fail with `hr` until lifted (S_OK lifts it):
// the injected failure "CoCreateInstance {CLSID}" of com/FailureInjection.h.
void FailCreation(REFCLSID clsid, HRESULT hr);
// Creations asked for since the last reset, failed ones included.
int CreationCount(REFCLSID clsid);
void ResetCreationFailures();  // lifts every injected failure and clears the counts
}  // namespace testing

}  // namespace com
