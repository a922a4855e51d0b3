// DatasetName: names read from the workspace's item table and, for tables
// that no one registered, from the engine's own catalog.
#include "workspace/DatasetName.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/RowInterfaces.h"
#include "gdb/SchemaDialect.h"
#include "gdb/Workspaces.h"

namespace gdb {

namespace {
// Reads the registered items of one kind that belong to one owner, in rowid order. COALESCE is
// needed because a null feature_dataset would never compare equal to the bound owner. A null class
// id becomes -1.
std::vector<DatasetNameEntry> ItemsOfKind(Database& db, int32_t type, const std::string& owner) {
  std::vector<DatasetNameEntry> entries;
  Statement s = db.Prepare(
      "SELECT name, object_class_id FROM gdb_items WHERE kind = ? AND "
      "COALESCE(feature_dataset, '') = ? ORDER BY rowid");
  s.Bind(1, com::Variant(type)).Bind(2, com::Variant(owner));
  while (s.Step())
    entries.push_back({s.Text(0), type, s.IsNull(1) ? -1 : static_cast<int32_t>(s.Int64(1))});
  return entries;
}

// Tables written by other components straight through the connection.
std::vector<DatasetNameEntry> UnregisteredTables(Database& db) {
  std::vector<DatasetNameEntry> entries;
  for (std::string& name : db.Dialect().UnregisteredTables(db))
    entries.push_back({std::move(name), kDatasetTable, -1});
  return entries;
}
}  // namespace

// Collects the names of one type, or with kDatasetAny feature datasets first, then feature
// classes, then tables. Tables come from two sources, the registered items followed by those known
// only to the engine. A type that matches none of the tests gives an empty list. The result is a
// snapshot, so later changes in the workspace do not show in it.
std::vector<DatasetNameEntry> ListDatasetNames(IDataWorkspace* workspace, int32_t type) {
  std::shared_ptr<Database> db = ConnectionOf(workspace);
  std::vector<DatasetNameEntry> entries;
  auto add = [&](std::vector<DatasetNameEntry> more) {
    entries.insert(entries.end(), more.begin(), more.end());
  };
  if (type == kDatasetFeatureDataset || type == kDatasetAny)
    add(ItemsOfKind(*db, kDatasetFeatureDataset, ""));
  if (type == kDatasetFeatureClass || type == kDatasetAny)
    add(ItemsOfKind(*db, kDatasetFeatureClass, ""));
  if (type == kDatasetTable || type == kDatasetAny) {
    add(ItemsOfKind(*db, kDatasetTable, ""));
    add(UnregisteredTables(*db));
  }
  return entries;
}

// --- DatasetName -------------------------------------------------------------

DatasetName::DatasetName(com::ComPtr<IDataWorkspace> workspace, DatasetNameEntry entry)
    : workspace_(std::move(workspace)), entry_(std::move(entry)) {}

// What a name answers depends on its entry: tables and feature classes expose a class id, while
// feature datasets expose the list of their members. Asking for the other one gives E_NOINTERFACE,
// although the C++ class implements both.
HRESULT DatasetName::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  bool isClass = entry_.type == kDatasetTable || entry_.type == kDatasetFeatureClass;
  if (iid == IObjectClassIdentity::kIid && isClass)
    *ppv = static_cast<IObjectClassIdentity*>(this);
  else if (iid == IDatasetNameObject::kIid && entry_.type == kDatasetFeatureDataset)
    *ppv = static_cast<IDatasetNameObject*>(this);
  if (!*ppv) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT DatasetName::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(entry_.name));
}

HRESULT DatasetName::Type(int32_t* type) {
  return com::Out(type, entry_.type);
}

// Opens the dataset by its stored name at the time of the call, so one that has been dropped since
// the listing fails here with the workspace's own error. Any type other than table or feature
// class is opened as a feature dataset.
HRESULT DatasetName::Open(IDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    com::ComPtr<IFeatureWorkspace> features = workspace_.As<IFeatureWorkspace>();
    if (!features) return E_NOINTERFACE;
    com::Bstr name(entry_.name);
    // Generic because the three open calls return different interface types. The result is tested
    // before opened is used, since a failed call may leave it null. QueryInterface adds the
    // caller's reference, and the local pointer releases its own on return.
    auto asDataset = [&](const auto& opened, HRESULT hr) -> HRESULT {
      if (FAILED(hr)) return hr;
      return opened->QueryInterface(IDataset::kIid, reinterpret_cast<void**>(dataset));
    };
    if (entry_.type == kDatasetTable) {
      com::ComPtr<ITable> table;
      HRESULT hr = features->OpenTable(name, table.ReleaseAndGetAddressOf());
      return asDataset(table, hr);
    }
    if (entry_.type == kDatasetFeatureClass) {
      com::ComPtr<IFeatureClass> featureClass;
      HRESULT hr = features->OpenFeatureClass(name, featureClass.ReleaseAndGetAddressOf());
      return asDataset(featureClass, hr);
    }
    com::ComPtr<IFeatureDataset> featureDataset;
    HRESULT hr = features->OpenFeatureDataset(name, featureDataset.ReleaseAndGetAddressOf());
    return asDataset(featureDataset, hr);
  });
}

// Gives -1 for a table that is not registered or an item stored without a class id.
HRESULT DatasetName::ObjectClassID(int32_t* id) {
  return com::Out(id, entry_.objectClassId);
}

HRESULT DatasetName::FeatureClassNames(IEnumDatasetNames** names) {
  if (HRESULT hr = com::CheckOut(names); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    std::shared_ptr<Database> db = ConnectionOf(workspace_.Get());
    // The entry's own name serves as the owner, which selects the feature classes inside this
    // feature dataset. They are read from the item table on each call rather than cached.
    std::vector<DatasetNameEntry> members = ItemsOfKind(*db, kDatasetFeatureClass, entry_.name);
    com::ComPtr<EnumDatasetNames> list;
    com::ThrowIfFailed(com::MakeObject(&list, workspace_, std::move(members)));
    return list->QueryInterface(IEnumDatasetNames::kIid, reinterpret_cast<void**>(names));
  });
}

// --- EnumDatasetNames --------------------------------------------------------

EnumDatasetNames::EnumDatasetNames(com::ComPtr<IDataWorkspace> workspace,
                                   std::vector<DatasetNameEntry> entries)
    : workspace_(std::move(workspace)), entries_(std::move(entries)) {}

// Rewinds over the same entries without reading the workspace again.
HRESULT EnumDatasetNames::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT EnumDatasetNames::Next(IDatasetNameInfo** name) {
  if (HRESULT hr = com::CheckOut(name); FAILED(hr)) return hr;
  // The end is S_FALSE, which still counts as success, so callers must compare with S_OK instead
  // of testing for failure.
  if (next_ >= entries_.size()) return S_FALSE;
  com::ComPtr<DatasetName> item;
  if (HRESULT hr = com::MakeObject(&item, workspace_, entries_[next_]); FAILED(hr)) return hr;
  // Advances only once the object exists, so a failed creation leaves the same entry for the next
  // call. The entry stays in the list for use after Reset.
  ++next_;
  return item->QueryInterface(IDatasetNameInfo::kIid, reinterpret_cast<void**>(name));
}

}  // namespace gdb
