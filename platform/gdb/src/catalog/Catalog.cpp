// Catalog: resolving catalog paths into the geodatabase's datasets and the
// datasets that providers of other components find.
#include "gdb/Catalog.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include "catalog/CatalogObject.h"
#include "com/ComError.h"
#include "datasource/ConnectionText.h"
#include "gdb/DataSource.h"
#include "gdb/Database.h"
#include "gdb/DatasetContents.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/Engines.h"
#include "gdb/Workspaces.h"
#include "tables/ObjectClass.h"
#include "win/Text.h"
#include "workspace/GeometricNetwork.h"
#include "workspace/WorkspaceRegistry.h"

namespace gdb {

namespace {
// Guards the list in Providers(). Both are function-local statics, built on first use, so a
// provider may register during another file's static initialisation.
std::mutex& ProvidersMutex() {
  static std::mutex mutex;
  return mutex;
}

// Touch only with ProvidersMutex() held. The order of registration is also the order in which
// providers' datasets are resolved and listed.
std::vector<CatalogProvider>& Providers() {
  static std::vector<CatalogProvider> providers;
  return providers;
}

// What a dataset's path may start with: a geodatabase, or a connection file that opens one (a
// server's connection, or a file's).
bool HoldsDatasets(const std::string& path) {
  if (IsGeodatabase(path)) return true;
  if (!IsConnectionFile(path)) return false;
  // Only opening tells whether a connection file leads to a geodatabase. A failure counts as "no"
  // here; UnresolvedCatalogPathReason opens the path again to get the message.
  try {
    OpenWorkspace(path);
    return true;
  } catch (const com::ComError&) {
    return false;
  }
}

// The opener is handed on without being called, so making the object does not open what it stands
// for.
com::ComPtr<ICatalogObject> MakeCatalogObject(const std::string& name, const std::string& fullName,
                                              const std::string& category,
                                              CatalogName::Opener open) {
  com::ComPtr<CatalogObject> made;
  com::ThrowIfFailed(com::MakeObject(&made, name, fullName, category, std::move(open)));
  return com::ComPtr<ICatalogObject>(static_cast<ICatalogObject*>(made.Get()));
}

constexpr const char* kCategoryGeometricNetwork = "Geometric Network";

struct OwnDatasetItem {
  std::string category;
  std::string name;  // as the geodatabase spells it
  int64_t kind = 0;
};

// A kind not named here counts as a table, in step with OpenOwnDataset, which opens the remaining
// kinds as object classes.
const char* CategoryOfOwnKind(int64_t kind) {
  return kind == kDatasetFeatureClass       ? kCategoryFeatureClass
         : kind == kDatasetFeatureDataset   ? kCategoryFeatureDataset
         : kind == kDatasetGeometricNetwork ? kCategoryGeometricNetwork
                                            : kCategoryTable;
}

// The geodatabase's own dataset of that name.
std::optional<OwnDatasetItem> OwnDataset(IDataWorkspace* workspace, const std::string& name) {
  std::shared_ptr<Database> db = ConnectionOf(workspace);
  Statement s = db->Prepare("SELECT name, kind FROM gdb_items WHERE name = ?");
  s.Bind(1, com::Variant(name));
  // No row is an ordinary outcome: the name may still belong to a provider's dataset.
  if (!s.Step()) return std::nullopt;
  int64_t kind = s.Int64(1);
  return OwnDatasetItem{CategoryOfOwnKind(kind), s.Text(0), kind};
}

// Opens the geodatabase's own dataset of that name and kind.
com::ComPtr<IUnknown> OpenOwnDataset(const com::ComPtr<IDataWorkspace>& workspace,
                                     const std::string& name, int64_t kind) {
  // Networks and feature datasets have openers of their own; feature classes and tables both go
  // through OpenObjectClass.
  if (kind == kDatasetGeometricNetwork)
    return com::ComPtr<IUnknown>(
        static_cast<IDataset*>(OpenGeometricNetwork(workspace, name).Get()));
  if (kind == kDatasetFeatureDataset) {
    com::ComPtr<IFeatureDataset> dataset;
    com::ThrowIfFailed(workspace.As<IFeatureWorkspace>()->OpenFeatureDataset(
        com::Bstr(name), dataset.ReleaseAndGetAddressOf()));
    return com::ComPtr<IUnknown>(dataset.Get());
  }
  return com::ComPtr<IUnknown>(static_cast<ITable*>(OpenObjectClass(workspace.Get(), name).Get()));
}
}  // namespace

// Splits at the last backslash: "C:\data\a.gdb\roads" gives "C:\data\a.gdb" and "roads". Without a
// backslash the first part is empty and the second is the whole path; a trailing backslash gives
// an empty name.
std::pair<std::string, std::string> SplitCatalogPath(const std::string& path) {
  size_t at = path.rfind('\\');
  if (at == std::string::npos) return {"", path};
  return {path.substr(0, at), path.substr(at + 1)};
}

// SplitCatalogPath undoes this as long as the name itself holds no backslash.
std::string JoinCatalogPath(const std::string& geodatabase, const std::string& name) {
  return geodatabase + "\\" + name;
}

// A category has at most one provider: registering it again replaces the former one and moves it
// to the end of the order.
void RegisterCatalogProvider(CatalogProvider provider) {
  std::lock_guard lock(ProvidersMutex());
  std::erase_if(Providers(),
                [&](const CatalogProvider& p) { return p.category == provider.category; });
  Providers().push_back(std::move(provider));
}

// An unknown category is ignored. A lookup already under way works on its own copy of the list and
// may still call the revoked provider.
void RevokeCatalogProvider(const std::string& category) {
  std::lock_guard lock(ProvidersMutex());
  std::erase_if(Providers(), [&](const CatalogProvider& p) { return p.category == category; });
}

std::vector<std::string> CreatableCategories() {
  std::lock_guard lock(ProvidersMutex());
  std::vector<std::string> categories;
  for (const CatalogProvider& provider : Providers())
    if (provider.create) categories.push_back(provider.category);
  return categories;
}

// Checks the path, the category and any existing file before CreateWorkspace, which makes a
// missing file, so a request refused by these checks leaves no new geodatabase behind.
void CreateCatalogDataset(const std::string& path, const std::string& category) {
  auto [file, name] = SplitCatalogPath(path);
  if (file.empty() || name.empty())
    throw com::ComError(E_INVALIDARG,
                        "A new dataset needs '<geodatabase>\\<name>': '" +
                            ConnectionTextWithPasswordMasked(path) + "'",
                        "Geodatabase");
  // Copied out under the lock and called after its release: the mutex is not recursive, so a
  // provider that came back to the registry from inside its callback would otherwise deadlock.
  std::function<void(IDataWorkspace*, const std::string&)> create;
  {
    std::lock_guard lock(ProvidersMutex());
    for (const CatalogProvider& provider : Providers())
      if (provider.category == category) create = provider.create;
  }
  if (!create)
    throw com::ComError(E_INVALIDARG, "No new " + category + " can be made", "Geodatabase");
  // An existing file that is no geodatabase is refused rather than taken over.
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !IsGeodatabase(file))
    throw com::ComError(E_INVALIDARG, "'" + file + "' is not a geodatabase", "Geodatabase");
  com::ComPtr<IDataWorkspace> workspace = CreateWorkspace(file);
  create(workspace.Get(), name);
}

// Tries the whole path as a geodatabase, then as a connection file, and only then splits it into a
// container and a dataset name. One name can give several objects: the geodatabase's own dataset
// comes first, followed by one for each provider that can open it. An empty list means nothing was
// found.
std::vector<com::ComPtr<ICatalogObject>> ResolveCatalogPath(const std::string& path) {
  std::vector<com::ComPtr<ICatalogObject>> objects;
  if (IsGeodatabase(path)) {
    objects.push_back(
        MakeCatalogObject(EngineOf(path).catalogName(path), path, kCategoryGeodatabase,
                          [path] { return com::ComPtr<IUnknown>(OpenWorkspace(path).Get()); }));
    return objects;
  }
  if (IsConnectionFile(path)) {
    std::string name = std::filesystem::path(path).filename().string();
    objects.push_back(MakeCatalogObject(name, path, kCategoryDatabaseConnection, [path] {
      return com::ComPtr<IUnknown>(OpenWorkspace(path).Get());
    }));
    return objects;
  }
  auto [file, name] = SplitCatalogPath(path);
  if (name.empty() || !HoldsDatasets(file)) return objects;
  com::ComPtr<IDataWorkspace> workspace = OpenWorkspace(file);
  if (auto own = OwnDataset(workspace.Get(), name)) {
    // The opener holds the workspace, so it stays alive as long as the opener does. The name and
    // path use the geodatabase's spelling, not the caller's.
    objects.push_back(MakeCatalogObject(own->name, JoinCatalogPath(file, own->name), own->category,
                                        [workspace, exact = own->name, kind = own->kind] {
                                          return OpenOwnDataset(workspace, exact, kind);
                                        }));
  }
  // The providers are called on a copy, without the lock, so their callbacks may use the registry
  // themselves.
  std::vector<CatalogProvider> providers;
  {
    std::lock_guard lock(ProvidersMutex());
    providers = Providers();
  }
  for (const CatalogProvider& provider : providers) {
    // The provider's opener doubles as the test for existence: its result is dropped here, and the
    // catalog object calls it again when opened. It reports no spelling of its own, so the name
    // stays as the caller wrote it.
    if (!provider.open || !provider.open(workspace.Get(), name)) continue;
    auto open = provider.open;
    objects.push_back(MakeCatalogObject(
        name, JoinCatalogPath(file, name), provider.category,
        [workspace, open, datasetName = name] { return open(workspace.Get(), datasetName); }));
  }
  return objects;
}

// Gives the geodatabase's own datasets sorted by name, then each provider's in the order of
// registration. Unlike ResolveCatalogPath, it lets a failure to open the geodatabase reach the
// caller.
std::vector<CatalogDataset> ListCatalogDatasets(const std::string& geodatabase) {
  std::vector<CatalogDataset> datasets;
  // Opened once: a server's login asks for its password once, and its refusal is the reason.
  com::ComPtr<IDataWorkspace> workspace = OpenWorkspace(geodatabase);
  Statement own =
      ConnectionOf(workspace.Get())->Prepare("SELECT name, kind FROM gdb_items ORDER BY name");
  while (own.Step()) datasets.push_back({CategoryOfOwnKind(own.Int64(1)), own.Text(0)});
  std::vector<CatalogProvider> providers;
  {
    std::lock_guard lock(ProvidersMutex());
    providers = Providers();
  }
  for (const CatalogProvider& provider : providers) {
    // A provider without a list function adds nothing here, though ResolveCatalogPath can still
    // find its datasets by name.
    if (!provider.list) continue;
    for (std::string& name : provider.list(workspace.Get()))
      datasets.push_back({provider.category, std::move(name)});
  }
  return datasets;
}

// Explains an empty result of ResolveCatalogPath by checking in turn whether the file exists,
// whether it opens and, failing both reasons, blaming the name. It does not look the name up
// again, so it is meant for paths that did not resolve.
std::string UnresolvedCatalogPathReason(const std::string& path) {
  auto [file, name] = SplitCatalogPath(path);
  // A path without a backslash has no container part and is itself taken for the geodatabase.
  const std::string& geodatabase = file.empty() ? path : file;
  std::error_code ec;
  // A link leading nowhere is there, and opening it says so.
  if (EngineOf(geodatabase).namesFile &&
      !std::filesystem::exists(std::filesystem::symlink_status(geodatabase, ec)))
    return "The geodatabase '" + geodatabase + "' does not exist";
  try {
    OpenWorkspace(geodatabase);
  } catch (const com::ComError& failure) {
    // The message of the failed opening, such as a refused login, is the reason itself.
    return failure.what();
  }
  return "The geodatabase '" + geodatabase + "' holds nothing named '" + name + "'";
}

}  // namespace gdb
