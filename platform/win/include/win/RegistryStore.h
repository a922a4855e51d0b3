// RegistryStore: where the registry lives and the controls tests use on it.
//
// Each hive is one text file under the root directory (HKEY_CLASSES_ROOT.hive, ...). The root
// is the one set here, else the environment variable CORVANE_REGISTRY_ROOT of the process, else
// "$XDG_CONFIG_HOME/corvane/registry" (or "~/.config/corvane/registry"). Every change rewrites
// its hive atomically (new file, fsync, rename) under a lock file, so other processes see it
// (a RegistryBatch defers the writes to its end); before each call a hive whose file changed
// on disk since it was read is read again (within a RegistryOperation, before its first call).
#pragma once

#include <cstdint>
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

// Whether each write is flushed to disk (fsync) before it replaces the hive file; on by
// default. Test roots turn it off, since they are thrown away. Returns the setting before.
bool SetRegistryFileSync(bool sync);

// Groups the changes made while it lives (by any thread of the process) into one write per
// hive when the outermost batch ends, as a registration does. The batch keeps the lock file of
// each hive it changed, so other processes neither see nor make changes there until it ends:
// do not wait for another process's registry writes inside a batch.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

  // Ends the batch now; the result of writing its hives (ERROR_CANTWRITE on failure).
  LONG Commit();

 private:
  bool committed_ = false;
};

// Marks one operation of the process (an import, say): while one lives (in any thread of the
// process), each hive's file is checked for another process's change once, at the first call
// that reads the hive, instead of at every call. Writes still check under the lock, and the
// process's own changes are seen at once; another process's changes are seen by the next
// operation.
class RegistryOperation {
 public:
  RegistryOperation();
  ~RegistryOperation();
  RegistryOperation(const RegistryOperation&) = delete;
  RegistryOperation& operator=(const RegistryOperation&) = delete;
};

// A number that changes whenever what the process knows of the hive of `root` does (read again,
// written, dropped), the hive being checked first as by a read; 0 for a handle that is no root.
uint64_t RegistryHiveVersion(HKEY root);

// From now on, opening `subKey` of `root` or any key below it with a write right (or creating
// or deleting there) fails with ERROR_ACCESS_DENIED. subKey "" denies the whole hive.
void DenyRegistryWrite(HKEY root, const std::string& subKey);

// Lifts every denial set by DenyRegistryWrite.
void ClearRegistryDenials();

}  // namespace win
