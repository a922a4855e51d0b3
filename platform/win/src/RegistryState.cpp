// RegistryState: hive files, their cache and the registry's process-wide settings.
#include "RegistryState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>

#include "HiveFile.h"
#include "win/FileReplace.h"
#include "win/RegistryStore.h"

namespace win {
namespace detail {
namespace {

// Indexed by HiveIndex, so the order must follow the root handles from 0x80000000 up. The names
// also form the hive and lock file names, so a renamed entry would no longer find its existing
// file.
constexpr const char* kHiveNames[kHiveCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// An unset variable and an empty one look the same to the caller, which lets Root pass over both.
std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Unique across processes and writes, so that a reader can tell any two versions apart even
// when size and modification time agree. The process id keeps a forked child, which inherits
// the engine's state, from repeating its parent's stamps.
std::string NewStamp() {
  static std::mt19937_64 engine = [] {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::mt19937_64(device() ^ (static_cast<uint64_t>(::getpid()) << 32) ^
                           static_cast<uint64_t>(now));
  }();
  // Neither the counter nor the engine is guarded here; the caller, Save, runs with the state's
  // mutex held.
  static uint64_t counter = 0;
  char text[64];
  // With 64-bit numbers this takes at most 58 characters plus the NUL: 20 for each decimal, 16 hex
  // digits and two dashes.
  std::snprintf(text, sizeof text, "%ld-%llu-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(++counter),
                static_cast<unsigned long long>(engine()));
  return text;
}

}  // namespace

LONG SplitKeyPath(const std::string& subKey, std::vector<std::string>& path) {
  path.clear();
  for (size_t start = 0; start < subKey.size();) {
    size_t end = subKey.find('\\', start);
    if (end == std::string::npos) end = subKey.size();
    if (end == start) return ERROR_BAD_PATHNAME;
    if (end - start > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
    path.push_back(subKey.substr(start, end - start));
    start = end + 1;
  }
  return ERROR_SUCCESS;
}

RegistryState& RegistryState::Instance() {
  static RegistryState state;
  return state;
}

// Worked out anew at each call, so that Refresh can notice a root moved by the environment. An
// override wins over every variable.
std::string RegistryState::Root() const {
  if (rootOverride_) return *rootOverride_;
  if (std::string env = NonEmptyEnv("CORVANE_REGISTRY_ROOT"); !env.empty()) return env;
  if (std::string xdg = NonEmptyEnv("XDG_CONFIG_HOME"); !xdg.empty())
    return xdg + "/corvane/registry";
  std::string home = NonEmptyEnv("HOME");
  return (home.empty() ? std::string("/tmp") : home) + "/.config/corvane/registry";
}

// Hands back the former override so that the caller can restore it later.
std::optional<std::string> RegistryState::SetRootOverride(const std::optional<std::string>& root) {
  DropCache();
  return std::exchange(rootOverride_, root);
}

void RegistryState::DropCache() {
  for (int hive = 0; hive < kHiveCount; ++hive) ForgetHive(hive);
}

void RegistryState::ForgetHive(int hive) {
  hives_[hive] = Hive{};
  // The version moves on although nothing has been read yet, so whoever kept the old number can
  // tell that its data is out of date.
  ++versions_[hive];
  Settle(hive);
}

void RegistryState::Settle(int index) {
  const Hive& hive = hives_[index];
  // Zero stands for not settled; a loaded hive's version is at least 1 because loading raises it.
  // The release store pairs with the acquire load in SettledVersion, which runs without the mutex.
  settled_[index].store(hive.loaded && hive.checked ? versions_[index] : 0,
                        std::memory_order_release);
}

void RegistryState::EndOperation() {
  // An end without a begin is ignored, and an inner end only lowers the depth.
  if (operationDepth_ == 0 || --operationDepth_ > 0) return;
  for (int hive = 0; hive < kHiveCount; ++hive) {
    hives_[hive].checked = false;
    Settle(hive);
  }
}

std::string RegistryState::HivePath(int hive) const {
  return Root() + "/" + kHiveNames[hive] + ".hive";
}

// Compares the file's stamp with the cached one and parses the whole file only when they differ.
LONG RegistryState::Refresh(int index, bool recheck) {
  // A root set anew drops the cache; one the environment moves counts from the next operation.
  if (hives_[index].loaded && hives_[index].checked && !recheck) return ERROR_SUCCESS;
  if (const std::string root = Root(); root != cachedRoot_) {
    DropCache();
    cachedRoot_ = root;
  }
  Hive& hive = hives_[index];
  const std::string path = HivePath(index);
  try {
    const std::string stamp = ReadHiveStamp(path);
    if (!hive.loaded || stamp != hive.stamp) {
      Hive fresh;
      std::string text;
      // No stamp or no text leaves the fresh hive empty, yet loaded. The stamp kept is the one
      // parsed from this same text, as the file may have been replaced since ReadHiveStamp looked
      // at it.
      if (!stamp.empty() && ReadHiveText(path, text)) fresh.stamp = ParseHive(text, fresh.root);
      fresh.loaded = true;
      hive = std::move(fresh);
      ++versions_[index];
    }
    // Stays false outside an operation, so the next call looks at the file again.
    hive.checked = operationDepth_ > 0;
    Settle(index);
    return ERROR_SUCCESS;
  } catch (const std::exception&) {
    // With the cache dropped, old content is neither served nor saved over the file after a failed
    // read.
    ForgetHive(index);
    return ERROR_BADDB;
  }
}

LONG RegistryState::Save(int index) {
  Hive& hive = hives_[index];
  if (!hive.loaded) return ERROR_CANTWRITE;  // dropped meanwhile: never write an empty hive
  const std::string stamp = NewStamp();
  // The cache already holds the change, so a failed write has to drop it; otherwise reads would
  // show data that is not on disk.
  if (ReplaceFileWhole(HivePath(index), SerializeHive(hive.root, stamp), fileSync_) != 0) {
    ForgetHive(index);
    return ERROR_CANTWRITE;
  }
  // Remembering the stamp just written lets the next Refresh match the file without parsing it
  // again.
  hive.stamp = stamp;
  ++versions_[index];
  Settle(index);
  return ERROR_SUCCESS;
}

LONG RegistryState::BeginWrite(int hive) {
  HiveLock& lock = locks_[hive];
  // An open descriptor means that the lock is still held from an earlier write, as within a batch.
  if (lock.fd < 0) {
    std::error_code ec;
    std::filesystem::create_directories(Root(), ec);
    if (ec) return ERROR_CANTWRITE;
    const std::string lockPath = Root() + "/" + kHiveNames[hive] + ".lock";
    // Close-on-exec matters because an flock lasts as long as any copy of the descriptor is open;
    // a program started from here would otherwise keep the lock.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return ERROR_CANTWRITE;
    while (::flock(fd, LOCK_EX) != 0) {
      // A signal may interrupt the wait, which is then resumed; other errors give up.
      if (errno != EINTR) {
        ::close(fd);
        return ERROR_CANTWRITE;
      }
    }
    // Stored only once the lock is held. If the Refresh below fails, the lock stays held, so
    // EndWrite has to follow even then.
    lock.fd = fd;
  }
  // Within a batch the lock is already held, so no other process changed the file since.
  return Refresh(hive, /*recheck=*/true);
}

LONG RegistryState::Commit(int hive) {
  // Ten changes to a hive in a batch cost one write. An error of that write comes out of EndBatch,
  // not from here.
  if (batchDepth_ > 0) {
    locks_[hive].dirty = true;
    return ERROR_SUCCESS;
  }
  return Save(hive);
}

void RegistryState::EndWrite(int hive) {
  HiveLock& lock = locks_[hive];
  if (batchDepth_ > 0 || lock.fd < 0) return;
  ::flock(lock.fd, LOCK_UN);
  ::close(lock.fd);
  lock.fd = -1;
}

LONG RegistryState::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return ERROR_SUCCESS;
  LONG result = ERROR_SUCCESS;
  for (int hive = 0; hive < kHiveCount; ++hive) {
    if (locks_[hive].dirty) {
      locks_[hive].dirty = false;
      // A failure does not keep the other hives from being written; the first error is the one
      // returned.
      if (const LONG r = Save(hive); r != ERROR_SUCCESS && result == ERROR_SUCCESS) result = r;
    }
    // The depth is 0 by now, so this really releases the lock. Hives without an open descriptor
    // are passed over.
    EndWrite(hive);
  }
  return result;
}

bool RegistryState::Denied(int hive, const std::vector<std::string>& path) const {
  for (const auto& denial : denials) {
    // A denial covers its key and everything below it, compared without case: A\B matches a\b\C
    // but not A alone. An empty denial path covers the whole hive.
    if (denial.hive != hive || denial.path.size() > path.size()) continue;
    bool prefix = true;
    for (size_t i = 0; i < denial.path.size() && prefix; ++i)
      prefix = EqualsNoCase(denial.path[i], path[i]);
    if (prefix) return true;
  }
  return false;
}

}  // namespace detail

std::string RegistryRoot() {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  return state.Root();
}

std::optional<std::string> SetRegistryRoot(const std::optional<std::string>& root) {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  return state.SetRootOverride(root);
}

void DropRegistryCache() {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  state.DropCache();
}

bool SetRegistryFileSync(bool sync) {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  return state.SetFileSync(sync);
}

RegistryBatch::RegistryBatch() {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  state.BeginBatch();
}

// The result is lost here, so code that must know of a failed write calls Commit itself.
RegistryBatch::~RegistryBatch() {
  Commit();
}

LONG RegistryBatch::Commit() {
  // Ends the batch just once, whether Commit is called again or the destructor follows it.
  if (committed_) return ERROR_SUCCESS;
  committed_ = true;
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  return state.EndBatch();
}

// The depth is shared by the whole process, so operations on different threads overlap, and the
// hives' checks are reset only when the last of them ends.
RegistryOperation::RegistryOperation() {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  state.BeginOperation();
}

RegistryOperation::~RegistryOperation() {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  state.EndOperation();
}

uint64_t RegistryHiveVersion(HKEY root) {
  const int hive = detail::HiveIndex(root);
  if (hive < 0) return 0;
  // Creating an object asks this each time: within an operation it needs no lock.
  if (const uint64_t settled = detail::RegistryState::SettledVersion(hive)) return settled;
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  // The result can be ignored: a failed read drops the cache and raises the version, so the number
  // returned still differs from the earlier one.
  state.Refresh(hive);
  return state.Version(hive);
}

void DenyRegistryWrite(HKEY root, const std::string& subKey) {
  const int hive = detail::HiveIndex(root);
  std::vector<std::string> path;
  // A handle that is no predefined root, or a malformed path, adds no denial and gives no sign of
  // it.
  if (hive < 0 || detail::SplitKeyPath(subKey, path) != ERROR_SUCCESS) return;
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  state.denials.push_back({hive, std::move(path)});
}

void ClearRegistryDenials() {
  auto& state = detail::RegistryState::Instance();
  std::lock_guard lock(state.mutex);
  state.denials.clear();
}

}  // namespace win
