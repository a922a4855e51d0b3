#include "com/ClassRegistry.h"
#include "com/OutParam.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "com/FailureInjection.h"
#include "com/Object.h"
#include "win/RegistryKey.h"
#include "win/RegistryStore.h"
#include "win/Text.h"

namespace com {
namespace {

class ClassFactory final : public ComObject<IClassFactory> {
 public:
  explicit ClassFactory(CreateFunction create) : create_(create) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override {
    if (HRESULT hr = com::CheckOut(ppv); FAILED(hr)) return hr;
    return create_(outer, iid, ppv);
  }
  HRESULT LockServer(bool) override { return S_OK; }
  CreateFunction Create() const { return create_; }

 private:
  CreateFunction create_;
};

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);

// Where a server's class was found, for the version of HKEY_CLASSES_ROOT it was read from, and
// how its factory makes an object when the factory is one of ours (null until it was seen).
struct ServerEntry {
  uint64_t registryVersion;
  GetClassObjectFunction entry;
  CreateFunction create = nullptr;
};

// Every creation looks a class up by its identifier, so the tables are hashed: an import of a
// million records makes several million objects.
struct ClassIdHash {
  size_t operator()(const GUID& guid) const {
    uint64_t halves[2];
    static_assert(sizeof(GUID) == sizeof(halves));
    std::memcpy(halves, &guid, sizeof halves);
    return std::hash<uint64_t>{}(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ull));
  }
};
template <class Value>
using ClassIdMap = std::unordered_map<GUID, Value, ClassIdHash>;

struct Table {
  std::recursive_mutex mutex;
  ClassIdMap<ClassInfo> classes;
  // Changes with `classes`, so that a thread's remembered creation can tell it is stale.
  std::atomic<uint64_t> classesGeneration{0};
  std::map<std::string, GUID, win::LessNoCase> progIds;
  // Entries stay once made (a reset zeroes them): threads count through pointers to them.
  ClassIdMap<std::atomic<int>> counts;
  std::map<std::string, void*> libraries;  // loaded servers stay loaded
  ClassIdMap<ServerEntry> serverEntries;
};

Table& GetTable() {
  static Table table;
  return table;
}

// How this thread made a class last: creating it again needs neither the table's lock nor a
// lookup while the class table and, for a server's class, the registry stay as they were.
struct RecentCreation {
  CLSID clsid = GUID_NULL;
  std::atomic<int>* count = nullptr;  // null: the entry is unused
  CreateFunction create = nullptr;    // null: made through its factory
  uint64_t classesGeneration = 0;
  bool serverClass = false;
  uint64_t registryVersion = 0;  // of a server's class
};

constexpr int kRecentCreationBits = 6;
using RecentCreations = std::array<RecentCreation, size_t{1} << kRecentCreationBits>;

// Out of line, so that a creation looks the thread's array up once rather than at each use.
[[gnu::noinline]] RecentCreations& ThreadRecentCreations() {
  thread_local RecentCreations recent;
  return recent;
}

RecentCreation& RecentCreationOf(REFCLSID clsid) {
  uint64_t halves[2];
  std::memcpy(halves, &clsid, sizeof halves);
  const uint64_t mixed = (halves[0] ^ halves[1]) * 0x9E3779B97F4A7C15ull;
  return ThreadRecentCreations()[mixed >> (64 - kRecentCreationBits)];
}

std::string ClsidKey(REFCLSID clsid) {
  return "CLSID\\" + GuidToString(clsid);
}

std::string CreationOperation(REFCLSID clsid) {
  return "CoCreateInstance " + GuidToString(clsid);
}

// Asks a server's entry point for its class object; a factory of ours tells how it creates, so
// that later creations of the class skip the factory while the registry stays unchanged.
HRESULT ServerClassObject(GetClassObjectFunction entry, REFCLSID clsid, REFIID iid, void** ppv,
                          uint64_t version) {
  HRESULT hr = entry(clsid, iid, ppv);
  if (FAILED(hr) || !*ppv || iid != IClassFactory::kIid) return hr;
  const auto* factory = dynamic_cast<const ClassFactory*>(static_cast<IClassFactory*>(*ppv));
  if (!factory) return hr;
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  auto known = table.serverEntries.find(clsid);
  if (known != table.serverEntries.end() && known->second.registryVersion == version)
    known->second.create = factory->Create();
  return hr;
}

// Looks up how `recent`'s class is made without its factory: registered in process, or a server's
// class already made under the current registry (else null), and remembers it. Out of line, as
// the rare case, so that the common one stays small.
[[gnu::noinline]] CreateFunction FindCreation(RecentCreation& recent) {
  Table& table = GetTable();
  {
    std::lock_guard lock(table.mutex);
    recent.classesGeneration = table.classesGeneration.load(std::memory_order_relaxed);
    recent.serverClass = false;
    auto found = table.classes.find(recent.clsid);
    recent.create = found != table.classes.end() ? found->second.create : nullptr;
    if (recent.create) return recent.create;
  }
  const uint64_t version = win::RegistryHiveVersion(win::HKEY_CLASSES_ROOT);
  std::lock_guard lock(table.mutex);
  auto known = table.serverEntries.find(recent.clsid);
  if (known == table.serverEntries.end() || known->second.registryVersion != version)
    return nullptr;
  recent.create = known->second.create;
  recent.serverClass = true;
  recent.registryVersion = version;
  return recent.create;
}

// Makes `recent` the entry of `clsid`, with nothing known of it but its count.
[[gnu::noinline]] void StartCounting(RecentCreation& recent, REFCLSID clsid) {
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  recent = {clsid, &table.counts.try_emplace(clsid, 0).first->second};
}

// Counts a creation of `clsid` and tells how the class is made without its factory (null when
// that is not known). A class registered, revoked, or registered in the registry by any process
// counts from the next creation on.
CreateFunction CountCreation(REFCLSID clsid) {
  Table& table = GetTable();
  RecentCreation& recent = RecentCreationOf(clsid);
  if (!recent.count || recent.clsid != clsid) StartCounting(recent, clsid);
  recent.count->fetch_add(1, std::memory_order_relaxed);
  if (recent.create &&
      recent.classesGeneration == table.classesGeneration.load(std::memory_order_acquire) &&
      (!recent.serverClass ||
       recent.registryVersion == win::RegistryHiveVersion(win::HKEY_CLASSES_ROOT)))
    return recent.create;
  return FindCreation(recent);
}

HRESULT LoadServerClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
  // The registry is read again only when it changed: a server registered, moved or unregistered
  // by any process counts from the next creation on.
  const uint64_t version = win::RegistryHiveVersion(win::HKEY_CLASSES_ROOT);
  Table& table = GetTable();
  GetClassObjectFunction known = nullptr;
  {
    std::lock_guard lock(table.mutex);
    auto found = table.serverEntries.find(clsid);
    if (found != table.serverEntries.end() && found->second.registryVersion == version)
      known = found->second.entry;
  }
  if (known) return ServerClassObject(known, clsid, iid, ppv, version);
  win::RegistryKey key =
      win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, ClsidKey(clsid) + "\\InprocServer32");
  std::optional<std::string> path = key.IsOpen() ? key.GetString("") : std::nullopt;
  if (!path || path->empty()) return REGDB_E_CLASSNOTREG;

  void* library = nullptr;
  {
    std::lock_guard lock(table.mutex);
    auto found = table.libraries.find(*path);
    if (found != table.libraries.end()) {
      library = found->second;
    } else {
      library = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!library) return HRESULT_FROM_WIN32(126);  // the module could not be found
      table.libraries.emplace(*path, library);
    }
  }
  auto entry = reinterpret_cast<GetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
  if (!entry) return CO_E_ERRORINDLL;
  {
    std::lock_guard lock(table.mutex);
    table.serverEntries[clsid] = {version, entry};
  }
  return ServerClassObject(entry, clsid, iid, ppv, version);
}

}  // namespace

HRESULT CreateClassFactory(CreateFunction create, REFIID iid, void** ppv) {
  if (HRESULT hr = com::CheckOut(ppv); FAILED(hr)) return hr;
  if (!create) return CLASS_E_CLASSNOTAVAILABLE;
  return CreateInstance<ClassFactory>(nullptr, iid, ppv, create);
}

void RegisterClass(const ClassInfo& info) {
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  table.classes[info.clsid] = info;
  table.classesGeneration.fetch_add(1, std::memory_order_release);
  if (info.progId) table.progIds[info.progId] = info.clsid;
  if (info.versionIndependentProgId) table.progIds[info.versionIndependentProgId] = info.clsid;
}

void RevokeClass(REFCLSID clsid) {
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  table.classes.erase(clsid);
  table.classesGeneration.fetch_add(1, std::memory_order_release);
  std::erase_if(table.progIds, [&](const auto& entry) { return entry.second == clsid; });
}

namespace testing {
void FailCreation(REFCLSID clsid, HRESULT hr) {
  std::string operation = CreationOperation(clsid);
  Failures().Clear(operation);
  if (hr != S_OK) Failures().Arm(std::move(operation), hr, 1, -1);
}
int CreationCount(REFCLSID clsid) {
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  auto found = table.counts.find(clsid);
  return found == table.counts.end() ? 0 : found->second.load(std::memory_order_relaxed);
}
void ResetCreationFailures() {
  Failures().Clear();
  Table& table = GetTable();
  std::lock_guard lock(table.mutex);
  for (auto& entry : table.counts) entry.second.store(0, std::memory_order_relaxed);
}
}  // namespace testing

}  // namespace com

using com::GetTable;

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void*, REFIID iid, void** ppv) {
  if (HRESULT hr = com::CheckOut(ppv); FAILED(hr)) return hr;
  com::CreateFunction create = nullptr;
  {
    auto& table = GetTable();
    std::lock_guard lock(table.mutex);
    auto found = table.classes.find(clsid);
    if (found != table.classes.end()) create = found->second.create;
  }
  if (create) return com::CreateClassFactory(create, iid, ppv);
  return com::LoadServerClassObject(clsid, iid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** ppv) {
  if (HRESULT hr = com::CheckOut(ppv); FAILED(hr)) return hr;
  // A class registered in process, or a server's class made before, is made at once, without a
  // factory object between.
  const com::CreateFunction create = com::CountCreation(clsid);
  if (!com::Failures().Empty()) {
    if (auto failure = com::TakeFailure(com::CreationOperation(clsid))) return failure->hr;
  }
  if (create) return create(outer, iid, ppv);
  com::ComPtr<IClassFactory> factory;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IClassFactory::kIid,
                                factory.ReleaseAndGetVoidAddress());
  if (FAILED(hr)) return hr;
  return factory->CreateInstance(outer, iid, ppv);
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
  if (HRESULT hr = com::CheckOut(clsid); FAILED(hr)) return hr;
  *clsid = GUID_NULL;
  if (progId.empty()) return CO_E_CLASSSTRING;
  {
    auto& table = GetTable();
    std::lock_guard lock(table.mutex);
    auto found = table.progIds.find(progId);
    if (found != table.progIds.end()) {
      *clsid = found->second;
      return S_OK;
    }
  }
  std::string name(progId);
  // A version-independent ProgID names its current version under CurVer.
  for (int hops = 0; hops < 2; ++hops) {
    win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, name + "\\CLSID");
    if (std::optional<std::string> text = key.IsOpen() ? key.GetString("") : std::nullopt) {
      std::optional<GUID> parsed = com::ParseGuid(*text);
      if (!parsed) return CO_E_CLASSSTRING;
      *clsid = *parsed;
      return S_OK;
    }
    win::RegistryKey curVer = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, name + "\\CurVer");
    std::optional<std::string> current = curVer.IsOpen() ? curVer.GetString("") : std::nullopt;
    if (!current || current->empty()) break;
    name = *current;
  }
  return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromString(std::string_view text, CLSID* clsid) {
  if (HRESULT hr = com::CheckOut(clsid); FAILED(hr)) return hr;
  if (!text.empty() && text.front() == '{') {
    std::optional<GUID> parsed = com::ParseGuid(text);
    *clsid = parsed ? *parsed : GUID_NULL;
    return parsed ? S_OK : CO_E_CLASSSTRING;
  }
  return CLSIDFromProgID(text, clsid);
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, com::Bstr* progId) {
  if (HRESULT hr = com::CheckOut(progId); FAILED(hr)) return hr;
  *progId = com::Bstr();
  {
    auto& table = GetTable();
    std::lock_guard lock(table.mutex);
    auto found = table.classes.find(clsid);
    if (found != table.classes.end() && found->second.progId) {
      *progId = com::Bstr(found->second.progId);
      return S_OK;
    }
  }
  win::RegistryKey key =
      win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, com::ClsidKey(clsid) + "\\ProgID");
  std::optional<std::string> text = key.IsOpen() ? key.GetString("") : std::nullopt;
  if (!text || text->empty()) return REGDB_E_CLASSNOTREG;
  *progId = com::Bstr(*text);
  return S_OK;
}

HRESULT OleRun(IUnknown*) {
  return S_OK;
}
