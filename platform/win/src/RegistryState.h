// RegistryState: the process's registry: cached hives, open handles and injected denials.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RegistryNode.h"
#include "win/Registry.h"

namespace win {

// What an HKEY points to: a key of a hive by path, resolved at each call so that a hive read
// again from disk needs no fixing of handles.
struct RegKeyHandle {
  int hive = 0;
  std::vector<std::string> path;
  REGSAM access = 0;
};

namespace detail {

inline constexpr int kHiveCount = 4;
inline constexpr REGSAM kWriteRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

inline constexpr size_t kMaxKeyNameLength = 255;

// The hive of a predefined root key, -1 for any other handle.
inline int HiveIndex(HKEY root) {
  const auto value = reinterpret_cast<uintptr_t>(root);
  if (value < 0x80000000u || value >= 0x80000000u + kHiveCount) return -1;
  return static_cast<int>(value - 0x80000000u);
}

// Splits "A\B\C" into its names; a trailing backslash is allowed, an empty name is not
// (ERROR_BAD_PATHNAME), nor one longer than 255 bytes (ERROR_INVALID_PARAMETER).
LONG SplitKeyPath(const std::string& subKey, std::vector<std::string>& path);

class RegistryState {
 public:
  static RegistryState& Instance();

  // Every member below is used with `mutex` held.
  std::mutex mutex;

  std::string Root() const;
  std::optional<std::string> SetRootOverride(const std::optional<std::string>& root);
  void DropCache();

  // Reads the hive again when its file changed; ERROR_BADDB when the file is not a hive. Within
  // an operation the file is looked at once, unless `recheck` (a write, which must see every
  // change before it).
  LONG Refresh(int hive, bool recheck = false);
  // Changes whenever the cached content of the hive does.
  uint64_t Version(int hive) const { return versions_[hive]; }
  // The version while the hive was looked at in the current operation, so that nothing but the
  // process's own changes moves it until the operation ends; else 0. Safe without `mutex` and
  // before the state is made.
  static uint64_t SettledVersion(int hive) {
    return settled_[hive].load(std::memory_order_acquire);
  }

  void BeginOperation() { ++operationDepth_; }
  // The outermost operation's end lets the next read look at the files again.
  void EndOperation();
  RegistryNode& HiveRoot(int hive) { return hives_[hive].root; }

  // A change is bracketed by BeginWrite (takes the hive's lock file, so that writers in every
  // process take turns, and reads the hive again if needed), Commit after changing the cache
  // (writes the hive, or only marks it in a batch) and EndWrite (releases the lock file unless
  // a batch keeps it). A failed write drops the change (the hive is read again) and gives
  // ERROR_CANTWRITE.
  LONG BeginWrite(int hive);
  LONG Commit(int hive);
  void EndWrite(int hive);

  void BeginBatch() { ++batchDepth_; }
  // Ends a batch; the outermost one writes the hives it changed and releases their locks.
  LONG EndBatch();

  bool SetFileSync(bool sync) { return std::exchange(fileSync_, sync); }

  std::set<RegKeyHandle*> handles;

  struct Denial {
    int hive;
    std::vector<std::string> path;
  };
  std::vector<Denial> denials;
  bool Denied(int hive, const std::vector<std::string>& path) const;

 private:
  struct Hive {
    bool loaded = false;
    bool checked = false;  // looked at in the current operation
    std::string stamp;
    RegistryNode root;
  };
  struct HiveLock {
    int fd = -1;
    bool dirty = false;  // changed in a batch, not yet written
  };
  std::string HivePath(int hive) const;
  LONG Save(int hive);
  // Drops the hive's cache; it is read again at the next call.
  void ForgetHive(int hive);
  // Publishes the hive's settled version after a change of its version or its check.
  void Settle(int hive);
  int batchDepth_ = 0;
  int operationDepth_ = 0;
  std::array<uint64_t, kHiveCount> versions_{};
  static inline constinit std::array<std::atomic<uint64_t>, kHiveCount> settled_{};
  bool fileSync_ = true;
  std::array<HiveLock, kHiveCount> locks_;
  std::optional<std::string> rootOverride_;
  std::string cachedRoot_;
  std::array<Hive, kHiveCount> hives_;
};

}  // namespace detail
}  // namespace win
