// The catalog from C++: catalog paths, the classes of the catalog library,
// and the providers through which other components' datasets join it.
//
// A catalog path is "<geodatabase>\<dataset name>": the geodatabase (its file, a server's
// connection text, or a connection file naming either) and a dataset in it, split at the last
// backslash.
//
// The browse dialog asks the toolkit's user script for the outside editor
// "CatalogBrowseDialog". The subject it shows is
//   Title: <title> / Button: <caption> / Start: <location> / Filters: <names> / Multiple: <Yes|No>
//   / Geodatabase: <Yes|No> / New: <Yes|No>
// one per line (filter names joined by ", "; Geodatabase: whether a geodatabase alone may be
// chosen; New: whether a new dataset may be asked for, a kind the filters admit being one the
// catalog can make)
// (and, on a display, the datasets of the geodatabase the person picks that the filters admit,
// by category, through ui::ListEditorItems)
// and an accepted answer's value holds the chosen catalog paths, one per line;
// paths that the filters do not admit are dropped. A line "New: <path>" asks for a new, empty
// dataset there (the geodatabase file is made when missing), of the first category the filters
// admit whose provider can make one; it is then chosen as any other path.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "gdb/CatalogInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"

namespace gdb {

inline constexpr CLSID kClsidCatalogBrowseDialog =
    com::GuidLiteral("{EAB9CE2A-E777-11D1-AEE7-080009EC734B}");
inline constexpr CLSID kClsidCatalogPathResolver =
    com::GuidLiteral("{979E5F38-DAB7-4E78-9E9F-553C91B5AE71}");
// Object filters, each admitting objects of some categories.
inline constexpr CLSID kClsidSchematicDatasetFilter =
    com::GuidLiteral("{86C25964-6B5B-4E10-80E5-337EA6FB3D99}");
inline constexpr CLSID kClsidFeatureClassFilter =
    com::GuidLiteral("{BBE5A114-1D2C-11D3-9F55-00C04F6BC69E}");
inline constexpr CLSID kClsidTableFilter =
    com::GuidLiteral("{9E14BC35-19F4-11D3-9F55-00C04F6BC69E}");
inline constexpr CLSID kClsidContainerFilter =
    com::GuidLiteral("{A0D451BB-CC31-4C9E-BF07-2AAFFFC50512}");
inline constexpr CLSID kClsidDatabaseFileFilter =
    com::GuidLiteral("{402A9393-E951-11D3-A682-0008C7D3AE8D}");
inline constexpr CLSID kClsidDatabaseConnectionFilter =
    com::GuidLiteral("{9E14BC32-19F4-11D3-9F55-00C04F6BC69E}");

// Categories of catalog objects.
inline constexpr const char* kCategoryTable = "Table";
inline constexpr const char* kCategoryFeatureClass = "Feature Class";
inline constexpr const char* kCategoryFeatureDataset = "Feature Dataset";
inline constexpr const char* kCategoryGeodatabase = "Geodatabase";
inline constexpr const char* kCategoryDatabaseConnection = "Database Connection";
inline constexpr const char* kCategorySchematicDataset = "Schematic Dataset";

// The outside editor name the browse dialog asks the user script for.
inline constexpr const char* kCatalogBrowseEditor = "CatalogBrowseDialog";
// What starts an answer's line that asks for a new dataset.
inline constexpr const char* kNewDatasetMark = "New: ";

// Splits "<geodatabase>\<name>" at the last backslash; no backslash gives ("", path).
std::pair<std::string, std::string> SplitCatalogPath(const std::string& path);
std::string JoinCatalogPath(const std::string& geodatabase, const std::string& name);

// Datasets that another component keeps in a geodatabase (schematic
// datasets, survey datasets) join the catalog through a provider.
struct CatalogProvider {
  std::string category;
  // The dataset of that name in the workspace, or null when there is none.
  std::function<com::ComPtr<IUnknown>(IDataWorkspace* workspace, const std::string& name)> open;
  // Makes a new, empty dataset of that name in the workspace (throws a ComError when it
  // cannot); none where the catalog cannot make datasets of the category.
  std::function<void(IDataWorkspace* workspace, const std::string& name)> create;
  // The names of the category's datasets in the workspace; none where the catalog lists none.
  std::function<std::vector<std::string>(IDataWorkspace* workspace)> list;
};
// Registers a provider; one of the same category is replaced.
void RegisterCatalogProvider(CatalogProvider provider);
void RevokeCatalogProvider(const std::string& category);

// The categories whose providers can make new datasets, in registration order.
std::vector<std::string> CreatableCategories();
// Makes a new, empty dataset of the category at "<geodatabase>\<name>", making the geodatabase
// file when it is missing; throws a ComError (with the reason) when it cannot.
void CreateCatalogDataset(const std::string& path, const std::string& category);

// The catalog objects a path names, in order: the geodatabase's own dataset
// first, then providers' datasets in registration order.
std::vector<com::ComPtr<ICatalogObject>> ResolveCatalogPath(const std::string& path);
// The datasets a geodatabase file (or a server's, by its connection text, or a connection file
// naming either) holds, each with its category: its own, by name, then the providers' in
// registration order. Throws a ComError saying why for a path that opens no geodatabase (it is
// missing, is no geodatabase, or the server's login was refused or its password not given).
struct CatalogDataset {
  std::string category;
  std::string name;
  bool operator==(const CatalogDataset&) const = default;
};
std::vector<CatalogDataset> ListCatalogDatasets(const std::string& geodatabase);
// Why a path names no catalog object, for a message: its geodatabase is missing, is not a
// geodatabase (as opening it says), or holds nothing of that name.
std::string UnresolvedCatalogPathReason(const std::string& path);

}  // namespace gdb
