// Turns what a COM class declares beside itself into a ClassInfo.
//
//   class CThing : public com::ComObject<IThing> {
//    public:
//     static constexpr GUID kClsid = com::GuidLiteral("{...}");
//     static constexpr const char* kProgId = "ovraX.Thing.1";                 // optional
//     static constexpr const char* kVersionIndependentProgId = "ovraX.Thing"; // optional
//     static constexpr const char* kDescription = "Thing Class";             // optional
//     static constexpr const char* kRegistryScript = R"(...)";              // optional
//   };
//   com::ClassInfoOf<CThing>()
#pragma once

#include "com/ClassRegistry.h"
#include "com/Object.h"

namespace com {

template <class T>
ClassInfo ClassInfoOf() {
  ClassInfo info;
  info.clsid = T::kClsid;
  if constexpr (requires { T::kProgId; }) info.progId = T::kProgId;
  if constexpr (requires { T::kVersionIndependentProgId; })
    info.versionIndependentProgId = T::kVersionIndependentProgId;
  if constexpr (requires { T::kDescription; }) info.description = T::kDescription;
  if constexpr (requires { T::kThreadingModel; }) info.threadingModel = T::kThreadingModel;
  if constexpr (requires { T::kRegistryScript; }) info.registryScript = T::kRegistryScript;
  info.create = [](IUnknown* outer, REFIID iid, void** ppv) {
    return CreateInstance<T>(outer, iid, ppv);
  };
  return info;
}

}  // namespace com
