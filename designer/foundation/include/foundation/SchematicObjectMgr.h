// SchematicObjectMgr: the dataset manager, one instance in Start::g_oSchematicObjectMgr.
//
// It keeps the list of data source entries of the open dataset, and what start-up and shutdown
// rely on: the "Verify On Save" choice, opening the dataset named on the command line, closing
// the current project and the save its closing asks for. Finding a dataset by its path needs
// the catalog, which this manager does not reach yet: it finds none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataSourceProxy.h"
#include "schematic/DatasetInterfaces.h"

namespace designer {

class SchematicObjectMgr {
 public:
  virtual ~SchematicObjectMgr() = default;

  // How InitializeApplication makes the manager: the real one, or what a test puts in place.
  using Factory = std::function<std::shared_ptr<SchematicObjectMgr>()>;
  static std::shared_ptr<SchematicObjectMgr> Create();
  // An empty factory restores the real manager.
  static void SetFactory(Factory factory);

  bool VerifyOnSave() const { return verifyOnSave_; }
  void SetVerifyOnSave(bool value) { verifyOnSave_ = value; }

  // The data source list: one entry per data source of the open dataset, each under a key that
  // is present at most once, keys compared without regard to letter case.

  // The entry listed under `name`, or none.
  com::ComPtr<DataSourceProxy> DataSource(const std::string& name) const;
  // A new entry whose Name and InitialName are both `name`, listed under it; a name another
  // entry holds is refused as DataSourceProxy::SetName refuses it.
  com::ComPtr<DataSourceProxy> CreateDataSource(const std::string& name);
  // Lists `entry` under `name` at the end; nothing changes when the key is present.
  void AddDataSource(DataSourceProxy* entry, const std::string& name);
  // Takes out the entry listed under `name`; an absent key is ignored.
  void RemoveDataSource(const std::string& name);
  // Takes `entry` out of the list.
  void DeleteDataSource(DataSourceProxy* entry);
  // The entries in list order.
  std::vector<com::ComPtr<DataSourceProxy>> DataSourceEntries() const;

  // Opens the dataset "<geodatabase>\<dataset_name>" named by `name` (unchanged; "" browses).
  // True when a dataset was opened.
  virtual bool OpenDataset(const std::string& name);
  // Saves the project into the open dataset; true when it was saved. No dataset opens yet,
  // so nothing is saved.
  virtual bool SaveSchematicDataset() { return false; }
  // Closes the application's project when one is open.
  virtual void CloseCurrentProject();
  // The open dataset, or none.
  com::ComPtr<IVxDatasetIdentity> SchematicDataset() const { return schematicDataset_; }

 protected:
  com::ComPtr<IVxDatasetIdentity> schematicDataset_;

 private:
  using DataSourceEntry = std::pair<std::string, com::ComPtr<DataSourceProxy>>;
  std::vector<DataSourceEntry>::const_iterator FindDataSource(const std::string& name) const;

  bool verifyOnSave_ = true;
  std::vector<DataSourceEntry> dataSources_;
};

}  // namespace designer
