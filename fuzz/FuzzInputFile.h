// The fuzzer's bytes as a file, for the readers that take a file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "win/testing/ScopedTempDir.h"

namespace fuzz {

// Writes `data` over the one input file of the process (in a temporary directory removed at
// exit); its path.
inline const std::string& WriteInputFile(const uint8_t* data, size_t size) {
  static const win::testing::ScopedTempDir directory;
  static const std::string path = directory.File("input");
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

}  // namespace fuzz
