// The registry's hive file parser: any text is read or refused with an exception (the registry
// takes any std::exception as a damaged hive), and what it reads writes back as a hive that reads
// again.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "HiveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  win::detail::RegistryNode root;
  std::string stamp;
  try {
    stamp = win::detail::ParseHive(std::string(reinterpret_cast<const char*>(data), size), root);
  } catch (const std::exception&) {
    return 0;
  }
  win::detail::RegistryNode again;
  try {
    win::detail::ParseHive(win::detail::SerializeHive(root, stamp), again);
  } catch (const std::exception&) {
    std::abort();  // a hive the registry writes must read back
  }
  return 0;
}
