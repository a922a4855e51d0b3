// A component category's English description as registered, or "<none>".
#pragma once

#include <string>

#include "com/Guid.h"
#include "win/RegistryKey.h"

inline std::string CategoryDescription(REFCATID category) {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT,
                                "Component Categories\\" + com::GuidToString(category))
      .GetString("409")
      .value_or("<none>");
}
