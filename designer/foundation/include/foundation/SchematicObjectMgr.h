// SchematicObjectMgr: the dataset manager, one instance in Start::g_oSchematicObjectMgr.
//
// This is the part start-up and shutdown rely on: the "Verify On Save" choice, opening the
// dataset named on the command line, closing the current project and the save its closing
// asks for. Finding a dataset by its path needs the catalog, which this manager does not reach
// yet: it finds none.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
  bool verifyOnSave_ = true;
};

}  // namespace designer
