/*
 * Keeps the designer's list of named data source entries and closes the current project. Names are
 * compared without case, and lookups, additions and removals by name share one search, so a name
 * is listed once. Entries join the list through their own SetName, which calls back into
 * AddDataSource and RemoveDataSource. AddMissingDataSources fills the list from the project.
 */
#include "foundation/DatasetManager.h"

#include <algorithm>

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "foundation/Hourglass.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/MessagePump.h"
#include "win/Text.h"

namespace designer {

com::ComPtr<DataSourceProxy> DatasetManager::DataSource(const std::string& name) const {
  auto found = FindDataSource(name);
  return found == dataSources_.end() ? nullptr : found->second;
}

// SetName does the listing; when another entry has the name it throws, and the new entry is
// released unlisted.
com::ComPtr<DataSourceProxy> DatasetManager::CreateDataSource(const std::string& name) {
  com::ComPtr<DataSourceProxy> entry;
  com::ThrowIfFailed(com::MakeObject(&entry, program_));
  entry->SetName(name);
  entry->SetInitialName(name);
  return entry;
}

// A name already listed keeps its entry and the call does nothing, so callers must rule out a
// clash first.
void DatasetManager::AddDataSource(DataSourceProxy* entry, const std::string& name) {
  if (FindDataSource(name) == dataSources_.end()) dataSources_.emplace_back(name, entry);
}

void DatasetManager::RemoveDataSource(const std::string& name) {
  auto found = FindDataSource(name);
  if (found == dataSources_.end()) return;
  // The entry leaves the list before it is released.
  DataSourceEntry removed = *found;
  dataSources_.erase(found);
}

void DatasetManager::DeleteDataSource(DataSourceProxy* entry) {
  // Matches by identity rather than by name, so the entry is found whatever name it is listed
  // under.
  auto found = std::find_if(dataSources_.begin(), dataSources_.end(),
                            [&](const DataSourceEntry& e) { return e.second.Get() == entry; });
  if (found == dataSources_.end()) return;
  DataSourceEntry removed = *found;
  dataSources_.erase(found);
}

std::vector<com::ComPtr<DataSourceProxy>> DatasetManager::DataSourceEntries() const {
  std::vector<com::ComPtr<DataSourceProxy>> entries;
  for (const DataSourceEntry& e : dataSources_) entries.push_back(e.second);
  return entries;
}

std::vector<DatasetManager::DataSourceEntry>::const_iterator DatasetManager::FindDataSource(
    const std::string& name) const {
  return std::find_if(dataSources_.begin(), dataSources_.end(),
                      [&](const DataSourceEntry& e) { return win::EqualsNoCase(e.first, name); });
}

std::string DatasetManager::SchematicDatasetName() const {
  auto item = schematicDataset_.As<IDatasetItem>();
  if (!item) return "";
  com::Bstr name;
  com::ThrowIfFailed(item->Name(&name));
  return name.str();
}

void DatasetManager::CloseCurrentProject() {
  // A project that never reports itself closed must not hang the shutdown.
  constexpr int kCloseTries = 3;
  // The project and its open state are read afresh on each pass, because closing raises events
  // whose handlers may change them.
  for (int i = 0; i < kCloseTries && program_.g_oProject; ++i) {
    VARIANT_BOOL open = VARIANT_FALSE;
    if (FAILED(program_.g_oProject->IsOpen(&open)) || open == VARIANT_FALSE) break;
    // The project raises its closing event from inside Close.
    program_.g_oProject->Close();
  }
  // Failures of IsOpen and Close are passed over, so the error information they may leave is
  // cleared.
  SetErrorInfo(0, nullptr);
  schematicDataset_.Reset();
}

void DatasetManager::AddMissingDataSources() {
  if (!program_.g_oProject) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxDataSourceList> dataSources;
  com::ThrowIfFailed(program_.g_oProject->DataSources(dataSources.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(dataSources->Count(&count));
  // Positions run from 1 to count. A name already listed is skipped, so calling this again adds
  // only what is new.
  for (LONG i = 1; i <= count; ++i) {
    ui::DoEvents();
    com::ComPtr<IVxDataSource> dataSource;
    com::ThrowIfFailed(dataSources->Item(i, dataSource.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(dataSource->Name(&name));
    if (!DataSource(name.str())) CreateDataSource(name.str());
  }
}

}  // namespace designer
