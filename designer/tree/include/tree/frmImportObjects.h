// frmImportObjects: the modal dialog that turns feature classes and tables of a geodatabase into
// element types associated with one diagram type. It lists every feature class and table among
// the catalog objects picked (feature datasets and geometric networks give their classes),
// proposes an element kind for each, lets the user check rows and change their kind in a combo
// floated over the row, and hands every checked row to the object importer.
//
// A new dialog is made for each import: the caller sets the four objects, shows it modally over
// the project editor and reads Canceled, which is false once any row was imported.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/CatalogInterfaces.h"
#include "gdb/DatasetInterfaces.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/ImageCombo.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"

namespace designer {

class IContainer;
class SubClass;

class frmImportObjects : public ui::Form {
 public:
  static constexpr int32_t kHelpContextId = 1301;
  static constexpr const char* kPositionValue = "Import Objects Window Position";
  // The inner size the dialog is designed for, in twips.
  static constexpr int32_t kDesignInnerWidth = 9000;
  static constexpr int32_t kDesignInnerHeight = 6000;

  frmImportObjects();
  ~frmImportObjects() override;

  // The project editor; the dialog reaches the project through its grid controller.
  IContainer* Container() const { return container_; }
  void SetContainer(IContainer* container) { container_ = container; }
  // The diagram type that receives the element types.
  IVxDiagramType* DiagramType() const { return diagramType_.Get(); }
  void SetDiagramType(IVxDiagramType* diagramType) { diagramType_ = diagramType; }
  // The catalog objects chosen in the browse dialog.
  IEnumGxObject* EnumGxObject() const { return enumGxObject_.Get(); }
  void SetEnumGxObject(IEnumGxObject* objects) { enumGxObject_ = objects; }
  IVxDatasetIdentity* SchematicDataset() const { return schematicDataset_.Get(); }
  void SetSchematicDataset(IVxDatasetIdentity* dataset) { schematicDataset_ = dataset; }
  // True from loading until an import has made an element type.
  bool Canceled() const { return canceled_; }
  void SetCanceled(bool canceled) { canceled_ = canceled; }

  ui::Label lblInstructions{*this, "lblInstructions", "2038"};
  ui::ListView lvwObjects{*this, "lvwObjects"};
  ui::ImageCombo icbVxElementType{*this, "icbVxElementType"};
  ui::Toolbar tbrAssociate{*this, "tbrAssociate"};
  ui::CommandButton btnImport{*this, "btnImport"};
  ui::CommandButton btnCancel{*this, "btnCancel"};
  ui::ImageList m_ilsSmall{*this, "m_ilsSmall"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};

 private:
  void Form_Load();
  void Form_Unload();
  // Places the controls for the inner size; each step on its own.
  void Layout();

  // The message of a property the caller did not set.
  static std::string UninitializedPropertyMessage(const std::string& propertyName);
  void FillObjectList();
  void AddObjectRow(IDataset* dataset);
  // Selects the row and floats the combo over its kind cell; nothing without a row.
  void PlaceElementTypeCombo(ui::ListItem* row);
  ui::ListItem* ItemAtMouse() const;
  std::string NextRowKey();
  void EnableImport();
  bool ElementTypeExists(IDataset* dataset) const;
  bool IsListed(IDataset* dataset) const;
  // The element type of that name associated with the diagram type, else the first associated
  // one named by the name without its trailing digits and 1 to 10.
  com::ComPtr<IVxElementType> FindAssociatedElementType(const std::string& name) const;
  com::ComPtr<IVxElementType> ElementTypeNamed(const std::string& name) const;
  std::string NameOfDiagramType() const;
  // The listed object of a row key.
  IDataset* ObjectOfKey(const std::string& key) const;

  void icbVxElementType_Click();
  void lvwObjects_Click();
  void lvwObjects_ColumnClick(ui::ColumnHeader& column);
  void tbrAssociate_ButtonClick(ui::ToolbarButton& button);
  void btnImport_Click();
  void btnCancel_Click();

  IContainer* container_ = nullptr;
  com::ComPtr<IVxDiagramType> diagramType_;
  com::ComPtr<IEnumGxObject> enumGxObject_;
  com::ComPtr<IVxDatasetIdentity> schematicDataset_;
  bool canceled_ = true;
  // Set by the first element type imported: the project changed, whatever ends the dialog.
  bool importedAny_ = false;
  // m_colObjects: the listed objects by row key, in listing order.
  std::vector<std::pair<std::string, com::ComPtr<IDataset>>> m_colObjects;
  int32_t rowKeyCounter_ = 0;
  float m_sngMouseX = 0;
  float m_sngMouseY = 0;
  std::unique_ptr<SubClass> m_SC;
};

}  // namespace designer
