/*
 * Keeps a list of named data sources and closes the current project. Lookup, adding and removal by
 * name share FindDataSource, which ignores case. CreateDataSource only builds an entry; it joins
 * the list through AddDataSource. Create goes through a replaceable factory.
 */
#include "foundation/SchematicObjectMgr.h"

#include <algorithm>

#include "com/ComError.h"
#include "foundation/Start.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "win/Text.h"

namespace designer {

namespace {

// Built on first use, so the factory can be set even while other static objects are being
// initialized.
SchematicObjectMgr::Factory& CurrentFactory() {
  static SchematicObjectMgr::Factory factory;
  return factory;
}

// The hourglass for as long as an operation runs, whatever way it ends.
class Hourglass {
 public:
  Hourglass() { ui::App().SetMousePointer(ui::vbHourglass); }
  // Restores the default pointer, not the earlier one, so a nested Hourglass also ends the outer
  // one.
  ~Hourglass() { ui::App().SetMousePointer(ui::vbDefault); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

std::shared_ptr<SchematicObjectMgr> SchematicObjectMgr::Create() {
  // An empty factory means the standard manager, so passing one to SetFactory restores the
  // default.
  if (CurrentFactory()) return CurrentFactory()();
  return std::make_shared<SchematicObjectMgr>();
}

void SchematicObjectMgr::SetFactory(Factory factory) {
  CurrentFactory() = std::move(factory);
}

com::ComPtr<DataSourceProxy> SchematicObjectMgr::DataSource(const std::string& name) const {
  auto found = FindDataSource(name);
  return found == dataSources_.end() ? nullptr : found->second;
}

com::ComPtr<DataSourceProxy> SchematicObjectMgr::CreateDataSource(const std::string& name) {
  com::ComPtr<DataSourceProxy> entry;
  com::ThrowIfFailed(com::MakeObject(&entry));
  entry->SetName(name);
  entry->SetInitialName(name);
  return entry;
}

// The first entry wins: after "Roads", adding "ROADS" does nothing. The key is the name given here
// and does not follow a later SetName on the entry.
void SchematicObjectMgr::AddDataSource(DataSourceProxy* entry, const std::string& name) {
  if (FindDataSource(name) == dataSources_.end()) dataSources_.emplace_back(name, entry);
}

void SchematicObjectMgr::RemoveDataSource(const std::string& name) {
  auto found = FindDataSource(name);
  if (found == dataSources_.end()) return;
  // The entry leaves the list before it is released.
  DataSourceEntry removed = *found;
  dataSources_.erase(found);
}

// Matches by object identity, not by name, and removes the first match.
void SchematicObjectMgr::DeleteDataSource(DataSourceProxy* entry) {
  auto found = std::find_if(dataSources_.begin(), dataSources_.end(),
                            [&](const DataSourceEntry& e) { return e.second.Get() == entry; });
  if (found == dataSources_.end()) return;
  // This copy keeps the entry alive until the list is consistent again.
  DataSourceEntry removed = *found;
  dataSources_.erase(found);
}

// Returns a copy, so a caller can remove entries while going through it.
std::vector<com::ComPtr<DataSourceProxy>> SchematicObjectMgr::DataSourceEntries() const {
  std::vector<com::ComPtr<DataSourceProxy>> entries;
  for (const DataSourceEntry& e : dataSources_) entries.push_back(e.second);
  return entries;
}

std::vector<SchematicObjectMgr::DataSourceEntry>::const_iterator SchematicObjectMgr::FindDataSource(
    const std::string& name) const {
  return std::find_if(dataSources_.begin(), dataSources_.end(),
                      [&](const DataSourceEntry& e) { return win::EqualsNoCase(e.first, name); });
}

bool SchematicObjectMgr::OpenDataset(const std::string& /*name*/) {
  Hourglass hourglass;
  // No catalog to resolve the path or browse with: no dataset is found.
  return false;
}

// Without a project nothing happens. If Close fails, the exception leaves before the dataset is
// released; a project that is not open skips Close but still releases it.
void SchematicObjectMgr::CloseCurrentProject() {
  if (!Start::g_oProject) return;
  VARIANT_BOOL open = VARIANT_FALSE;
  if (SUCCEEDED(Start::g_oProject->IsOpen(&open)) && open != VARIANT_FALSE) {
    // The project raises its closing event from inside Close.
    com::ThrowIfFailed(Start::g_oProject->Close());
  }
  schematicDataset_.Reset();
}

}  // namespace designer
