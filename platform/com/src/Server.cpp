/*
 * Does the work of a COM server module for a given list of classes: it hands out class factories,
 * registers and unregisters the classes, and tells whether the module may be unloaded. Registering
 * and unregistering get their script from the same function, so the removal names the same keys as
 * long as the class data and module path are unchanged.
 */
#include "com/Server.h"
#include "com/OutParam.h"

#include <dlfcn.h>

#include <filesystem>

#include "com/Registrar.h"

namespace com {
namespace {

// The keys a class without a script of its own registers.
std::string StandardScript(const ClassInfo& info) {
  const std::string clsid = GuidToString(info.clsid);
  const std::string description = info.description ? info.description : "";
  // Doubles each quote, as the script parser expects: it's becomes 'it''s'.
  auto quoted = [](const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  };
  std::string script = "HKCR\n{\n";
  if (info.progId)
    script += "  ForceRemove " + quoted(info.progId) + " = s " + quoted(description) +
              " { CLSID = s '" + clsid + "' }\n";
  if (info.versionIndependentProgId) {
    script += "  ForceRemove " + quoted(info.versionIndependentProgId) + " = s " +
              quoted(description) + " { CLSID = s '" + clsid + "'";
    if (info.progId) script += " CurVer = s " + quoted(info.progId);
    script += " }\n";
  }
  // NoRemove protects the CLSID key, which all classes share, while ForceRemove under it lets this
  // class's own key go whole.
  script += "  NoRemove CLSID\n  {\n    ForceRemove " + clsid + " = s " + quoted(description) +
            "\n    {\n";
  if (info.progId) script += "      ProgID = s " + quoted(info.progId) + "\n";
  if (info.versionIndependentProgId)
    script += "      VersionIndependentProgID = s " + quoted(info.versionIndependentProgId) + "\n";
  // The placeholder is filled in when the script is parsed, so the module path needs no quoting
  // here.
  script += "      InprocServer32 = s '%MODULE%' { val ThreadingModel = s " +
            quoted(info.threadingModel ? info.threadingModel : "Apartment") + " }\n";
  script += "    }\n  }\n}\n";
  return script;
}

std::string ScriptOf(const ClassInfo& info) {
  return info.registryScript ? std::string(info.registryScript) : StandardScript(info);
}

}  // namespace

HRESULT ServerGetClassObject(const std::vector<ClassInfo>& classes, REFCLSID clsid, REFIID iid,
                             void** ppv) {
  if (HRESULT hr = com::CheckOut(ppv); FAILED(hr)) return hr;
  for (const ClassInfo& info : classes) {
    // Not put into the in-process table: creation goes through the registry each time, so
    // unregistering the server ends it here as well.
    if (info.clsid == clsid) return CreateClassFactory(info.create, iid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

// Stops at the first failure; classes registered before it stay registered.
HRESULT ServerRegister(const std::vector<ClassInfo>& classes, const std::string& modulePath) {
  for (const ClassInfo& info : classes)
    if (HRESULT hr = RegisterScript(ScriptOf(info), {{"MODULE", modulePath}}); FAILED(hr))
      return hr;
  return S_OK;
}

// Continues after a failure so that the other classes are still removed, and returns the last
// failure met.
HRESULT ServerUnregister(const std::vector<ClassInfo>& classes, const std::string& modulePath) {
  HRESULT result = S_OK;
  for (const ClassInfo& info : classes) {
    HRESULT hr = UnregisterScript(ScriptOf(info), {{"MODULE", modulePath}});
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT ServerCanUnloadNow() {
  // S_FALSE is a success code too, so a caller has to compare with S_OK and not use SUCCEEDED.
  return detail::LiveObjectCount() == 0 ? S_OK : S_FALSE;
}

// Takes the address of something inside the module, such as one of its functions. The result is
// empty when the loader knows no module there.
std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  // The library may have been loaded by a relative path: the registration must not depend
  // on the directory it was made from.
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
  // Normalizing works on the text alone: /a/./b/../c.so becomes /a/c.so. If no absolute path can
  // be made, the loader's own name is used.
  return error ? std::string(info.dli_fname) : path.lexically_normal().string();
}

}  // namespace com
