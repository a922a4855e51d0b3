// The sources that the geodatabase's errors name.
#pragma once

namespace gdb {

inline constexpr const char* kGeodatabaseSource = "Geodatabase";
inline constexpr const char* kDataSourceSource = "DataSource";

}  // namespace gdb
