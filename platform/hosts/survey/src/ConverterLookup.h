// The field data converters the registry knows: the classes of the converter category, each with
// the extension and description of its DefaultExtension key (".raw, TDS raw field book") and the
// extensions of its OtherExtensions key (".rw5").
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
  // The extensions of its OtherExtensions value (';' between them): the same files written under
  // another name.
  std::vector<std::string> otherExtensions;
};

// In the category's order; classes without a DefaultExtension are left out.
std::vector<RegisteredConverter> RegisteredConverters();
// The converter whose extension, or one of its other extensions, is that of `path` (compared
// without regard to case).
std::optional<RegisteredConverter> ConverterForFile(const std::vector<RegisteredConverter>& known,
                                                    const std::string& path);

}  // namespace hosts
