// RegistryStore: where the registry lives and the controls tests use on it.
//
// Each hive is one text file under the root directory (HKEY_CLASSES_ROOT.hive, ...). The root
// is the one set here, else the environment variable CORVANE_REGISTRY_ROOT of the process, else
// "$XDG_CONFIG_HOME/corvane/registry" (or "~/.config/corvane/registry"). Every change rewrites
// its hive atomically (new file, fsync, rename) under a lock file, so other processes see it;
// before each call a hive whose file changed on disk since it was read is read again.
#pragma once

#include <optional>
#include <string>

#include "win/Registry.h"

namespace win {

// The root directory in use.
std::string RegistryRoot();

// Moves the registry to `root` (nullopt: back to the environment's default) and drops every
// cached hive. Open handles stay valid and refer to the same paths under the new root.
// Returns the root set before, for restoring it.
std::optional<std::string> SetRegistryRoot(const std::optional<std::string>& root);

// Forgets every cached hive, so the next call reads the files again, as a new process would.
void DropRegistryCache();

// From now on, opening `subKey` of `root` or any key below it with a write right (or creating
// or deleting there) fails with ERROR_ACCESS_DENIED. subKey "" denies the whole hive.
void DenyRegistryWrite(HKEY root, const std::string& subKey);

// Lifts every denial set by DenyRegistryWrite.
void ClearRegistryDenials();

}  // namespace win
