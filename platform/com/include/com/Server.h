// The entry points of a shared-library COM server.
//
// A server lists its classes once and exports the four entry points with
// COM_SERVER_ENTRY_POINTS(ListFunction), where ListFunction returns the
// classes in registration order:
//
//   static std::vector<com::ClassInfo> Classes() { return {com::ClassInfoOf<CThing>(), ...}; }
//   COM_SERVER_ENTRY_POINTS(Classes)
//
// or, with steps of its own around the classes' registration, with
// COM_SERVER_ENTRY_POINTS_WITH_STEPS (below). A server with work of its own as it loads and
// unloads (its satellite resources) adds COM_SERVER_START_UP_AND_SHUT_DOWN (below).
//
// DllRegisterServer runs each class's registration script (or writes the
// standard keys) with %MODULE% replaced by the library's path.
#pragma once

#include <vector>

#include "com/ClassDeclaration.h"

namespace com {

HRESULT ServerGetClassObject(const std::vector<ClassInfo>& classes, REFCLSID clsid, REFIID iid,
                             void** ppv);
HRESULT ServerRegister(const std::vector<ClassInfo>& classes, const std::string& modulePath);
HRESULT ServerUnregister(const std::vector<ClassInfo>& classes, const std::string& modulePath);
HRESULT ServerCanUnloadNow();
// The absolute, normalized path of the shared library that holds `address`.
std::string ModulePathOf(const void* address);
// The registration step of a server that has none.
inline HRESULT NoServerStep() {
  return S_OK;
}

// Runs a server's start-up as it is made and its shut-down as it goes: made as a static object
// of the server, as the library loads and unloads.
class ServerLifetime {
 public:
  ServerLifetime(void (*startUp)(), void (*shutDown)()) : shutDown_(shutDown) { startUp(); }
  ~ServerLifetime() { shutDown_(); }
  ServerLifetime(const ServerLifetime&) = delete;
  ServerLifetime& operator=(const ServerLifetime&) = delete;

 private:
  void (*shutDown_)();
};

}  // namespace com

// Nothing to free: a server library, once loaded, stays loaded for the life of the process.
inline void CoFreeUnusedLibraries() {}

// A server with a step of its own around the classes' registration (a component category it
// announces): COM_SERVER_ENTRY_POINTS_WITH_STEPS(ListFunction, RegisterStep, UnregisterStep).
// DllRegisterServer runs RegisterStep() before the classes are registered and DllUnregisterServer
// UnregisterStep() before they are unregistered; the steps' results are not used, the classes'
// registration gives the result.
#define COM_SERVER_ENTRY_POINTS_WITH_STEPS(ListFunction, RegisterStep, UnregisterStep)             \
  extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(                     \
      REFCLSID clsid, REFIID iid, void** ppv) {                                                    \
    return ::com::ServerGetClassObject(ListFunction(), clsid, iid, ppv);                           \
  }                                                                                                \
  extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {                  \
    (void)RegisterStep();                                                                          \
    return ::com::ServerRegister(                                                                  \
        ListFunction(), ::com::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));   \
  }                                                                                                \
  extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {                \
    (void)UnregisterStep();                                                                        \
    return ::com::ServerUnregister(                                                                \
        ListFunction(), ::com::ModulePathOf(reinterpret_cast<const void*>(&DllUnregisterServer))); \
  }                                                                                                \
  extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {                    \
    return ::com::ServerCanUnloadNow();                                                            \
  }

#define COM_SERVER_ENTRY_POINTS(ListFunction) \
  COM_SERVER_ENTRY_POINTS_WITH_STEPS(ListFunction, ::com::NoServerStep, ::com::NoServerStep)

// A server's start-up and shut-down: COM_SERVER_START_UP_AND_SHUT_DOWN(StartUp, ShutDown), once in
// the server. StartUp() runs as the library loads (with its other static objects, so it must not
// rely on another file's), ShutDown() as it unloads.
#define COM_SERVER_START_UP_AND_SHUT_DOWN(StartUp, ShutDown)         \
  namespace {                                                        \
  const ::com::ServerLifetime kComServerLifetime{StartUp, ShutDown}; \
  }
