// RegistryNode: one key of a hive in memory, with its values and sub-keys.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/Text.h"
#include "win/Types.h"

namespace win::detail {

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::string data;  // raw bytes
};

struct RegistryNode {
  std::string name;  // as created
  std::map<std::string, std::unique_ptr<RegistryNode>, LessNoCase> children;
  std::vector<RegistryValue> values;  // in the order first set

  RegistryNode* Child(std::string_view childName) const {
    const auto it = children.find(childName);
    return it == children.end() ? nullptr : it->second.get();
  }
  RegistryNode& AddChild(const std::string& childName) {
    auto& slot = children[childName];
    if (!slot) {
      slot = std::make_unique<RegistryNode>();
      slot->name = childName;
    }
    return *slot;
  }
  RegistryValue* Value(std::string_view valueName) {
    for (auto& v : values)
      if (EqualsNoCase(v.name, valueName)) return &v;
    return nullptr;
  }
};

}  // namespace win::detail
