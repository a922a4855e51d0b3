// The four entry points of a server over its object map, and nothing else exported:
// MapFunction returns the module's ObjectMap; the classes register with `typeLib` and the ProgID
// prefix `prefix`. DllCanUnloadNow always answers S_FALSE: the module stays loaded for the life
// of the process, whatever lives.
#pragma once

#include "com/Server.h"
#include "symbology/framework/ObjectMap.h"
#include "symbology/framework/SelfRegistration.h"

#define SYMBOLOGY_OBJECT_MAP_ENTRY_POINTS(MapFunction, typeLib, prefix)             \
  extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(      \
      REFCLSID clsid, REFIID iid, void** ppv) {                                     \
    return MapFunction().GetClassObject(clsid, iid, ppv);                           \
  }                                                                                 \
  extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {   \
    return ::symbology::RegisterObjectMap(                                          \
        MapFunction(), typeLib, prefix,                                             \
        ::com::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));    \
  }                                                                                 \
  extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() { \
    return ::symbology::UnregisterObjectMap(MapFunction());                         \
  }                                                                                 \
  extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {     \
    return S_FALSE;                                                                 \
  }
