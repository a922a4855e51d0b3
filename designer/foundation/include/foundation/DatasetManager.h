// DatasetManager: the dataset manager, one instance in the program state's g_oSchematicObjectMgr,
// as the folders below the project tree know it: the open dataset, the verification setting, the
// data source list, whose renames reach the dataset on saving, and the closing of the project.
// Opening, saving and import need the builders, the verification checklist and the project
// editor: the tree's SchematicObjectMgr (tree/SchematicObjectMgr.h) does those.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataSourceProxy.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class Form;
}  // namespace ui

namespace designer {

namespace Start {
struct ProgramState;
}  // namespace Start

class DatasetManager {
 public:
  // `program`: the program state whose project the manager closes and reads the data sources
  // of, and whose manager its data source entries are listed in.
  explicit DatasetManager(Start::ProgramState& program) : program_(program) {}
  virtual ~DatasetManager() = default;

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

  // The open dataset, or none.
  com::ComPtr<IVxDatasetIdentity> SchematicDataset() const { return schematicDataset_; }
  // Full catalog path of the dataset last found by browsing or by path, "" before.
  const std::string& SchematicDatasetLocation() const { return schematicDatasetLocation_; }
  // The open dataset's name, "" without one.
  std::string SchematicDatasetName() const;

  // Opens the dataset "<geodatabase>\<dataset_name>" named by `name` (unchanged; "" browses)
  // and makes its project the application's. True when a dataset was opened. Failures show
  // the 13052 box and give false, except with a command-line dataset, where they pass to
  // start-up. A failed open gives back the edit lock it took when no project was installed.
  virtual bool OpenDataset(const std::string& name) = 0;
  // Why the last OpenDataset found no dataset at the path it was given; "" when it found one.
  const std::string& DatasetNotFoundReason() const { return datasetNotFoundReason_; }
  // Verifies (when VerifyOnSave), applies the data source renames, saves the project in place
  // and writes every diagram type's rules and algorithm settings. True only when all of it was
  // stored; a diagram type whose rules or algorithms did not load is not written.
  virtual bool SaveSchematicDataset() = 0;
  // Closes the application's project (at most three tries while it reports itself open); the
  // dataset is then none. Failures are cleared.
  virtual void CloseCurrentProject();

  // Adds an entry for every data source of the project that the list lacks.
  void AddMissingDataSources();

  // Import of feature layers and feature classes as element types of the diagram type named.
  // Under the standard builder each element type the import made is customised, in name
  // order, with the query and identifier editors shown with `refreshInformation` over `owner`;
  // the data source list is completed after an import. True when the layer importer reports
  // that it imported; a failure shows the 15004 box and gives what the importer had answered.
  virtual bool ImportFeatureLayers(const std::string& diagramTypeName, bool refreshInformation,
                                   ui::Form* owner) = 0;
  // True unless the browse or the import dialog was cancelled. Failures reach the caller.
  virtual bool ImportFeatureClasses(const std::string& diagramTypeName, bool refreshInformation,
                                    ui::Form* owner) = 0;
  // Gives the element type its associated data source, a query over its feature class or
  // table with one typed parameter per field of the diagram type's field attributes, and
  // position or end-node attributes by its kind, opening the editors on each. Failures reach
  // the caller.
  virtual void CustomizeElementType(IVxElementType* elementType, IVxDiagramType* diagramType,
                                    bool refreshInformation, ui::Form* owner) = 0;

 protected:
  using DataSourceEntry = std::pair<std::string, com::ComPtr<DataSourceProxy>>;

  Start::ProgramState& program_;
  com::ComPtr<IVxDatasetIdentity> schematicDataset_;
  std::vector<DataSourceEntry> dataSources_;
  std::string schematicDatasetLocation_;
  std::string datasetNotFoundReason_;

 private:
  std::vector<DataSourceEntry>::const_iterator FindDataSource(const std::string& name) const;

  bool verifyOnSave_ = true;
};

}  // namespace designer
