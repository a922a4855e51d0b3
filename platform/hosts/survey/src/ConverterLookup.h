// The field data converters the registry knows: the classes of the converter category, each with
// the extension and description of its DefaultExtension key (".raw, TDS raw field book").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/Guid.h"

namespace hosts {

struct RegisteredConverter {
  CLSID clsid = GUID_NULL;
  std::string extension;  // with its dot, as registered
  std::string description;
};

// In the category's order; classes without a DefaultExtension are left out.
std::vector<RegisteredConverter> RegisteredConverters();
// The converter whose extension is that of `path` (compared without regard to case).
std::optional<RegisteredConverter> ConverterForFile(const std::vector<RegisteredConverter>& known,
                                                    const std::string& path);

}  // namespace hosts
