// What a converter server registers beside its classes: the component category it announces,
// under "Ovra\Tallis", with its description.
#pragma once

#include "com/Guid.h"

namespace survey::converters {

inline constexpr const char* kCategoryKeyBase = "Ovra\\Tallis";

struct ServerCategory {
  GUID category;
  const char* description;
};

// The category key and the manager's description; run before the classes are registered.
HRESULT RegisterServerCategory(const ServerCategory& server);
// The key and the manager's entry; run before the classes are unregistered.
HRESULT UnregisterServerCategory(const ServerCategory& server);

// The two as steps of COM_SERVER_ENTRY_POINTS_WITH_STEPS (com/Server.h).
template <const ServerCategory& Server>
HRESULT RegisterCategoryStep() {
  return RegisterServerCategory(Server);
}
template <const ServerCategory& Server>
HRESULT UnregisterCategoryStep() {
  return UnregisterServerCategory(Server);
}

}  // namespace survey::converters
