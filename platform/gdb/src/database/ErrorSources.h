// The sources that the geodatabase's errors name.
#pragma once

#include <string>

#include "com/ComError.h"

namespace gdb {

inline constexpr const char* kGeodatabaseSource = "Geodatabase";
inline constexpr const char* kDataSourceSource = "DataSource";

// A connection text's refusal, naming as well the connection file that holds the text.
inline com::ComError InConnectionFile(const com::ComError& refusal, const std::string& path) {
  return com::ComError(refusal.Number(),
                       refusal.Description() + " (connection file '" + path + "')",
                       kGeodatabaseSource);
}

}  // namespace gdb
