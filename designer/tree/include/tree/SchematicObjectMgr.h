// SchematicObjectMgr: the dataset manager the designer runs with (foundation/DatasetManager.h
// is what the folders below know of it).
//
// It manages the one open schematic dataset: opens it by catalog path or by browsing, takes or
// declines its edit lock, has the converter turn it into the application's project, loads the
// data sources, builder rules and layout algorithm settings stored with it, saves the project
// and those back after the verification checklist, and imports feature layers and feature
// classes as element types (SchematicObjectMgrImport.cpp).
//
// Stored rules of a diagram type's diagram class are kept in the order of its "_Rules"; its
// stored algorithm settings are one property set holding, for entries k = 1..n of "_Algos",
// "<AlgoCLSID>" = the entry's settings, then "k" = the AlgoCLSID text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DatasetManager.h"
#include "gdb/CatalogInterfaces.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class Form;
}  // namespace ui

namespace designer {

class PreExistingElementTypes;

class SchematicObjectMgr : public DatasetManager {
 public:
  SchematicObjectMgr();

  // How InitializeApplication makes the manager: the real one, or what a test puts in place.
  using Factory = std::function<std::shared_ptr<SchematicObjectMgr>()>;
  static std::shared_ptr<SchematicObjectMgr> Create();
  // An empty factory restores the real manager.
  static void SetFactory(Factory factory);

  bool OpenDataset(const std::string& name) override;
  // Whether the dataset is to be opened; asks when another holder is recorded, and records
  // this user and computer on OK. Sets Start::Program().g_oEditLock and g_bEditLockHeld (false:
  // read-only).
  bool GetExclusiveLock(IVxDatasetIdentity* dataset);
  bool SaveSchematicDataset() override;

  bool ImportFeatureLayers(const std::string& diagramTypeName, bool refreshInformation,
                           ui::Form* owner) override;
  bool ImportFeatureClasses(const std::string& diagramTypeName, bool refreshInformation,
                            ui::Form* owner) override;
  void CustomizeElementType(IVxElementType* elementType, IVxDiagramType* diagramType,
                            bool refreshInformation, ui::Form* owner) override;

 private:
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
  // Renames the stored data sources whose entries were renamed; gives those entries, to be
  // marked as stored once the save is kept.
  std::vector<com::ComPtr<DataSourceProxy>> ApplyDataSourceRenames();
  bool SynchronizeToSDS(IVxDatasetIdentity* dataset);
  void SaveBuilderRules(IUnknown* diagramType);
  void LoadBuilderRules(IUnknown* diagramType);
  bool SaveBuilderAlgorithms(IUnknown* diagramType);
  void LoadBuilderAlgorithms(IUnknown* diagramType);

  // Import.
  void CustomizeNewElementTypes(const PreExistingElementTypes& snapshot,
                                IVxDiagramType* diagramType, bool refreshInformation,
                                ui::Form* owner);

  com::ComPtr<IVxDatasetConverter> converter_;
  // Diagram types whose stored rules and algorithms the last open did not load: writing them
  // would wipe what is stored.
  std::vector<com::ComPtr<IUnknown>> notLoaded_;
};

}  // namespace designer
