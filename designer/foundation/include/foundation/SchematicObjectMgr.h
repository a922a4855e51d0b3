// SchematicObjectMgr: the dataset manager, one instance in Start::g_oSchematicObjectMgr.
//
// It manages the one open schematic dataset: opens it by catalog path or by browsing, takes or
// declines its edit lock, has the converter turn it into the application's project, loads the
// data sources, builder rules and layout algorithm settings stored with it, saves the project
// and those back, and closes the project. It keeps the list of data source entries, whose
// renames reach the dataset on saving.
//
// Stored rules of a diagram type's diagram class are kept in the order of its "_Rules"; its
// stored algorithm settings are one property set holding, for entries k = 1..n of "_Algos",
// "<AlgoCLSID>" = the entry's settings, then "k" = the AlgoCLSID text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataSourceProxy.h"
#include "gdb/CatalogInterfaces.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class Form;
}  // namespace ui

namespace designer {

class PreExistingElementTypes;

class SchematicObjectMgr {
 public:
  SchematicObjectMgr();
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
  virtual bool OpenDataset(const std::string& name);
  // Why the last OpenDataset found no dataset at the path it was given; "" when it found one.
  const std::string& DatasetNotFoundReason() const { return datasetNotFoundReason_; }
  // Whether the dataset is to be opened; asks when another holder is recorded, and records
  // this user and computer on OK. Sets Start::g_oEditLock and g_bEditLockHeld (false: read-only).
  bool GetExclusiveLock(IVxDatasetIdentity* dataset);
  // Verifies (when VerifyOnSave), applies the data source renames, saves the project in place
  // and writes every diagram type's rules and algorithm settings. True only when all of it was
  // stored; a diagram type whose rules or algorithms did not load is not written.
  virtual bool SaveSchematicDataset();
  // Closes the application's project (at most three tries while it reports itself open); the
  // dataset is then none. Failures are cleared.
  virtual void CloseCurrentProject();

  // Adds an entry for every data source of the project that the list lacks.
  void AddMissingDataSources();

  // Import of feature layers and feature classes as element types of the diagram type named
  // (SchematicObjectMgrImport.cpp). Under the standard builder each element type the import
  // made is customised, in name order, with the query and identifier editors shown with
  // `refreshInformation` over `owner`; the data source list is completed after an import.
  // True when the layer importer reports that it imported; a failure shows the 15004 box and
  // gives what the importer had answered.
  virtual bool ImportFeatureLayers(const std::string& diagramTypeName, bool refreshInformation,
                                   ui::Form* owner);
  // True unless the browse or the import dialog was cancelled. Failures reach the caller.
  virtual bool ImportFeatureClasses(const std::string& diagramTypeName, bool refreshInformation,
                                    ui::Form* owner);
  // Gives the element type its associated data source, a query over its feature class or
  // table with one typed parameter per field of the diagram type's field attributes, and
  // position or end-node attributes by its kind, opening the editors on each. Failures reach
  // the caller.
  void CustomizeElementType(IVxElementType* elementType, IVxDiagramType* diagramType,
                            bool refreshInformation, ui::Form* owner);

 protected:
  com::ComPtr<IVxDatasetIdentity> schematicDataset_;

 private:
  using DataSourceEntry = std::pair<std::string, com::ComPtr<DataSourceProxy>>;
  std::vector<DataSourceEntry>::const_iterator FindDataSource(const std::string& name) const;

  // Opening.
  com::ComPtr<IVxDatasetIdentity> BrowseSchematicDataset();
  com::ComPtr<IVxDatasetIdentity> GetDatasetFromPath(const std::string& path);
  com::ComPtr<IVxDatasetIdentity> DatasetFromCatalogObject(ICatalogObject* object);
  void InstallProject(IVxDatasetIdentity* dataset);
  void SynchronizeFromSDS(IVxDatasetIdentity* dataset);
  // Gives back the holder record this instance wrote, while it is still ours.
  void GiveBackEditLock(const std::string& ourRecord);

  // Saving.
  bool RunChecklist();
  void ApplyDataSourceRenames();
  bool SynchronizeToSDS(IVxDatasetIdentity* dataset);
  void SaveBuilderRules(IUnknown* diagramType);
  void LoadBuilderRules(IUnknown* diagramType);
  bool SaveBuilderAlgorithms(IUnknown* diagramType);
  void LoadBuilderAlgorithms(IUnknown* diagramType);

  // Import.
  void CustomizeNewElementTypes(const PreExistingElementTypes& snapshot,
                                IVxDiagramType* diagramType, bool refreshInformation,
                                ui::Form* owner);

  bool verifyOnSave_ = true;
  std::vector<DataSourceEntry> dataSources_;
  std::string schematicDatasetLocation_;
  std::string datasetNotFoundReason_;
  com::ComPtr<IVxDatasetConverter> converter_;
  // Diagram types whose stored rules and algorithms the last open did not load: writing them
  // would wipe what is stored.
  std::vector<com::ComPtr<IUnknown>> notLoaded_;
};

}  // namespace designer
