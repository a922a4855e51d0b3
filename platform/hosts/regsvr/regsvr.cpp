// regsvr: registers or unregisters a shared-library COM server.
//
//   regsvr [/u] [/s] <server library>
//   regsvr --help
//
// Loads the library and calls its DllRegisterServer (or DllUnregisterServer
// with /u). /s prints nothing. The exit status is 0 on success (and after
// --help), 2 for a wrong command line.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "com/HResult.h"
#include "win/FileToOpen.h"

namespace {

constexpr const char* kUsage =
    "usage: regsvr [/u] [/s] <server library>\n"
    "  registers the COM server library (/u: unregisters it; /s: prints nothing)\n";

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false, silent = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "/u" || arg == "-u") {
      unregister = true;
    } else if (arg == "/s" || arg == "-s") {
      silent = true;
    } else if (path.empty() && arg.rfind("--", 0) != 0) {
      path = arg;
    } else {
      // An unknown option or more than one library: usage.
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // A library named from the current directory loads from there, not from the search path.
  std::error_code error;
  std::optional<win::FileToRead> named;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    // Held open while loading: a FIFO or a device under the name would hold the loader.
    named.emplace(path);
    if (!named->IsOpen()) {
      if (!silent)
        std::fprintf(stderr, "regsvr: the module \"%s\" failed to load: %s\n", path.c_str(),
                     named->Refusal().c_str());
      return 3;
    }
    path = std::filesystem::absolute(path, error).lexically_normal().string();
  }
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    if (!silent)
      std::fprintf(stderr, "regsvr: the module \"%s\" failed to load: %s\n", path.c_str(),
                   dlerror());
    return 3;
  }
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto call = reinterpret_cast<HRESULT (*)()>(dlsym(library, entry));
  if (!call) {
    if (!silent)
      std::fprintf(stderr, "regsvr: the module \"%s\" has no entry point %s.\n", path.c_str(),
                   entry);
    return 4;
  }
  HRESULT hr = call();
  if (FAILED(hr)) {
    if (!silent)
      std::fprintf(stderr, "regsvr: %s in \"%s\" failed with %s.\n", entry, path.c_str(),
                   com::HResultText(hr).c_str());
    return 5;
  }
  if (!silent) std::printf("%s in \"%s\" succeeded.\n", entry, path.c_str());
  return 0;
}
