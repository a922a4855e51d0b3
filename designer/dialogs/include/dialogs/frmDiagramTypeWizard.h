// frmDiagramTypeWizard: the "Diagram Type Assistant", the project editor's modal window that
// creates a diagram type or reworks one in three tabs (Name / Builder, Custom Query, Element
// Type Associations). Every tab edits a working diagram type: the new one when creating, a
// copy of the given one when editing. OK keeps it (or carries the copy back onto the given
// type); Cancel and the close box delete it again with every element type the project did not
// have when the diagram type was set. Each tab shows a light: green valid, yellow valid with a
// caution, red not valid, none while the tab is disabled; OK is enabled while nothing is red.
//
// Calling order: load the window, set Container, set DiagramType (which sets everything up and
// may unload the window again), read DiagramType back and show the window modally over the
// project editor only when it is not none, then discard the instance.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "foundation/PreExistingElementTypes.h"
#include "grid/ObjectDialog.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Frame.h"
#include "ui/Image.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"

namespace designer {

class ModelTree;

namespace testing {
class frmDiagramTypeWizardPeer;
}  // namespace testing

class frmDiagramTypeWizard : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1300;
  // The tabs, by index.
  static constexpr int16_t kNameTab = 0;
  static constexpr int16_t kCustomQueryTab = 1;
  static constexpr int16_t kAssociationsTab = 2;
  // The tab lights, which also index imgSmall.
  static constexpr int16_t kGreen = 0;
  static constexpr int16_t kYellow = 1;
  static constexpr int16_t kRed = 2;
  // A disabled tab's.
  static constexpr int16_t kNoLight = -1;
  // The keys of the list cells.
  static constexpr const char* kQueryCell = "KeyQuery";
  static constexpr const char* kIdentifierCell = "KeyID";
  static constexpr const char* kFieldNameCell = "KeyFieldName";
  // What the launch timer starts.
  static constexpr int16_t kLaunchQueryIdentifierEditor = 1;
  static constexpr int16_t kLaunchFilterAttributeIdentifierEditor = 2;
  static constexpr int16_t kLaunchFilterAttributeLabelEdit = 3;

  frmDiagramTypeWizard();
  ~frmDiagramTypeWizard() override;

  // The working diagram type; none when the set-up made none (the window has then unloaded
  // itself) and after the unload.
  const com::ComPtr<IVxDiagramType>& DiagramType() const { return working_; }
  // None: create a new diagram type; a diagram type: edit it. Sets everything up at once;
  // Container must be set first.
  void SetDiagramType(IVxDiagramType* diagramType);
  // False only once OK completed.
  bool Canceled() const { return canceled_; }

  ui::SSTab Tabs{*this, "Tabs", 3};
  std::array<ui::Frame, 3> frameContainers{
      {{Tabs, "frameContainers"}, {Tabs, "frameContainers"}, {Tabs, "frameContainers"}}};
  std::array<ui::Image, 3> imgWizard{{{frameContainers[0], "imgWizard"},
                                      {frameContainers[1], "imgWizard"},
                                      {frameContainers[2], "imgWizard"}}};
  std::array<ui::Image, 3> imgSmall{
      {{*this, "imgSmall"}, {*this, "imgSmall"}, {*this, "imgSmall"}}};
  // What keeps OK disabled; empty while it is enabled.
  ui::Label lblOKBlocked{*this, "lblOKBlocked"};
  ui::CommandButton btnOK{*this, "btnOK"};
  ui::CommandButton btnCancel{*this, "btnCancel"};
  ui::Timer tmrLaunch{*this, "tmrLaunch"};
  ui::ImageList ilsSmall{*this, "ilsSmall"};

  // Name / Builder.
  ui::TextBox txtNameInfo{frameContainers[0], "txtNameInfo"};
  ui::Label lblDiagramTypeName{frameContainers[0], "lblDiagramTypeName", "11061"};
  ui::TextBox txtDiagramTypeName{frameContainers[0], "txtDiagramTypeName"};
  ui::Label lblDTFatherName{frameContainers[0], "lblDTFatherName", "11003"};
  ui::ComboBox cboParentDiagramType{frameContainers[0], "cboParentDiagramType",
                                    ui::vbComboDropDownList};
  std::array<ui::Line, 2> Line1{{{frameContainers[0], "Line1"}, {frameContainers[0], "Line1"}}};
  ui::TextBox txtBuilderInfo{frameContainers[0], "txtBuilderInfo"};
  ui::Label lblSchematicBuilder{frameContainers[0], "lblSchematicBuilder", "12002"};
  ui::ComboBox cboSchematicBuilder{frameContainers[0], "cboSchematicBuilder",
                                   ui::vbComboDropDownList};
  ui::CommandButton btnBuilderPropertyPage{frameContainers[0], "btnBuilderPropertyPage"};

  // Custom Query.
  ui::TextBox txtCustomQueryInfo{frameContainers[1], "txtCustomQueryInfo"};
  ui::Frame framFilterData{frameContainers[1], "framFilterData", "14720"};
  std::array<ui::OptionButton, 2> optFilterData{
      {{framFilterData, "optFilterData", "14722"}, {framFilterData, "optFilterData", "14724"}}};
  ui::Frame frameDataSources{frameContainers[1], "frameDataSources", "11004"};
  ui::ComboBox cboDataSources{frameDataSources, "cboDataSources", ui::vbComboDropDownList};
  ui::CommandButton btnEditDataSource{frameDataSources, "btnEditDataSource"};
  ui::Frame frameDiagramNameInfo{frameContainers[1], "frameDiagramNameInfo", "14740"};
  ui::Label lblQueryString{frameDiagramNameInfo, "lblQueryString", "11005"};
  ui::TextBox txtQueryString{frameDiagramNameInfo, "txtQueryString"};
  ui::CommandButton btnDiagramTypeQueryEditor{frameDiagramNameInfo, "btnDiagramTypeQueryEditor"};
  ui::Label lblQueryIdentifier{frameDiagramNameInfo, "lblQueryIdentifier", "11409"};
  ui::TextBox txtQueryIdentifier{frameDiagramNameInfo, "txtQueryIdentifier"};
  ui::CommandButton btnQueryIDEditor{frameDiagramNameInfo, "btnQueryIDEditor"};
  ui::Frame frameFilterAttributes{frameContainers[1], "frameFilterAttributes", "14750"};
  ui::Toolbar tbrFilterAttributes{frameFilterAttributes, "tbrFilterAttributes"};
  ui::ListView lvwFilterAttributes{frameFilterAttributes, "lvwFilterAttributes"};

  // Element Type Associations.
  ui::TextBox txtElementTypeAssociationsInfo{frameContainers[2], "txtElementTypeAssociationsInfo"};
  ui::Toolbar tbrAssociate{frameContainers[2], "tbrAssociate"};
  ui::CheckBox chkEnforceBothAssociations{frameContainers[2], "chkEnforceBothAssociations",
                                          "14840"};
  ui::ListView lvwElementTypes{frameContainers[2], "lvwElementTypes"};

 private:
  friend class testing::frmDiagramTypeWizardPeer;

  // Construction (frmDiagramTypeWizard.cpp).
  void PlaceNameTab();
  void PlaceCustomQueryTab();
  void PlaceAssociationsTab();
  void Form_Load();
  void Tabs_Click(int16_t previousTab);

  // Set-up and naming (frmDiagramTypeWizardSetup.cpp).
  void SetUp(IVxDiagramType* given);
  com::ComPtr<IVxDiagramType> CreateWorkingDiagramType();
  std::string UniqueDiagramTypeName(const std::string& text);
  std::string UniqueAttributeName(const std::string& text);
  void FillBuilderCombo();
  void txtDiagramTypeName_Change();
  void txtDiagramTypeName_GotFocus();
  void cboSchematicBuilder_Click();
  // Makes the builder component of that class identifier text and gives it `settings`.
  void CreateBuilderComponent(const std::string& clsid);
  // The builder of the selected combo entry, or none.
  com::ComPtr<IVxBuilder> SelectedBuilder() const;
  void UpdateCustomQueryTabAvailability();

  // Lights and OK (frmDiagramTypeWizardValidation.cpp). The checks answer what keeps their tab
  // from being valid, "" when it is.
  void ValidateWizardTabs();
  std::string ValidateCustomQueryTab();
  std::string NameProblem();
  // The first Link or Node row without its query or identifier, in the list or in the project;
  // none when every one has them.
  const ui::ListItem* RowWithoutQueryOrIdentifier();
  void SetTabLight(int16_t tab, int16_t light);
  // The text of the row's cell of that key; "" when the row has none.
  static std::string CellText(const ui::ListItem& row, const char* key);

  // OK, Cancel, clean-up and the launch timer (frmDiagramTypeWizardClose.cpp).
  void btnOK_Click();
  // Step 3 of OK; false when the given diagram type could not be made to match the copy.
  bool KeepWorkingDiagramType();
  void CleanUp();
  void Unloaded() override;
  // Stores the action and starts the timer; it runs once the current event has finished.
  void Launch(int16_t action);
  void tmrLaunch_Timer();

  // The element type list (frmDiagramTypeWizardElementTypes.cpp).
  void PrepareElementTypeList();
  void FillElementTypes();
  ui::ListItem& AddElementTypeRow(IVxElementType* elementType);
  void UpdateAssociationsTabAvailability();
  // 1: a checked row of a node kind; 2: of a link kind; 3: both.
  bool HasCheckedElementKinds(int16_t mode) const;
  void ApplyAssociations();
  void chkEnforceBothAssociations_Click();
  ModelTree& Tree();

  // The associations tab's actions (frmDiagramTypeWizardAssociations.cpp).
  void tbrAssociate_ButtonClick(ui::ToolbarButton& button);
  void SelectElementTypeCell(ui::ListItem* row, ui::ListSubItem* cell);
  bool CanEditSelectedElementType();
  void lvwElementTypes_Click();
  void lvwElementTypes_ItemClick(ui::ListItem& item);
  void lvwElementTypes_DblClick();
  void lvwElementTypes_KeyPress(int32_t& keyAscii);
  // Either list's mouse-up.
  void ListView_MouseUp(int16_t button, int16_t shift, int32_t x, int32_t y);
  // The list's row under the last mouse-up (by hit test, else by its vertical extent), else its
  // selected row.
  ui::ListItem* RowUnderMouse(const ui::ListView& list) const;
  // The row's cell in the column under the last mouse-up x, or none.
  ui::ListSubItem* CellUnderMouse(ui::ListItem& row) const;
  // Whether the cell still belongs to a row of the list.
  bool IsListCell(const ui::ListSubItem* cell) const;
  bool IsCreatedHere(const std::string& name) const;
  void AddCreated(const std::string& name);
  bool IsAssociatedWithOtherDiagramTypes(IVxElementType* elementType);
  void ForgetElementType(const std::string& name);
  // The project's element type of the selected row's name, or none.
  com::ComPtr<IVxElementType> SelectedElementType();
  void SetAllCheckMarks(bool checked);
  void ImportElementTypes(bool fromLayers);
  void CreateElementType();
  // False when it stopped early (no element type, or the 14850 warning not confirmed).
  bool EditSelectedElementType(bool query);
  // False when it stopped early.
  bool DeleteSelectedElementType();
  static std::string NameOf(IVxObjectType& objectType);
  // Text `id` with "#1", "#2", ... replaced by `values` in order.
  static std::string ResolveNumbered(LONG id, const std::vector<std::string>& values);

  // The parent combo and the builder's property pages (frmDiagramTypeWizardBuilder.cpp).
  void FillParentDiagramTypes();
  void cboParentDiagramType_Click();
  void UpdateBuilderPropertiesButton();
  void btnBuilderPropertyPage_Click();

  // The Custom Query tab's data source, query and identifier, the filter option and the
  // enabling (frmDiagramTypeWizardCustomQuery.cpp).
  void optFilterData_Click(int16_t index);
  // Selects the option by code; its handling runs also when it was already selected.
  void SelectFilterOption(int16_t index);
  void FillDataSources();
  // Selects the data source entry by code; its handling runs also when it was already selected.
  void SelectDataSourceEntry(int32_t index);
  void cboDataSources_Click();
  void btnEditDataSource_Click();
  void EnableCustomQueryControls();
  void btnDiagramTypeQueryEditor_Click();
  void btnQueryIDEditor_Click();
  void FocusNextQueryStep();
  // Re-reads the query box and the identifier box from the working diagram type.
  void ReadQueryBox();
  void ReadIdentifierBox();

  // The filter attribute list (frmDiagramTypeWizardFilterAttributes.cpp).
  void PrepareFilterAttributeList();
  void FillFilterAttributes();
  ui::ListItem& AddFilterAttributeRow(IVxAttribute* attribute);
  void tbrFilterAttributes_ButtonClick(ui::ToolbarButton& button);
  void CreateFilterAttribute();
  // False when it stopped early (no row or no attribute).
  bool EditFilterAttributeIdentifier();
  // False when it stopped early (no row, or not confirmed).
  bool DeleteFilterAttribute();
  // The working diagram type's attribute of the selected row's name, or none.
  com::ComPtr<IVxAttribute> SelectedFilterAttribute();
  void lvwFilterAttributes_AfterLabelEdit(int16_t& cancel, std::string& newText);
  bool IsValidFilterAttributeName(const std::string& text);
  bool FilterAttributeExists(const std::string& text);
  // The click of the list.
  void SelectFilterAttributeRow();
  void lvwFilterAttributes_DblClick();
  void lvwFilterAttributes_KeyPress(int32_t& keyAscii);

  bool canceled_ = true;
  bool loading_ = false;
  bool creating_ = false;
  bool customQuery_ = false;
  com::ComPtr<IVxDiagramType> given_;
  com::ComPtr<IVxDiagramType> working_;
  com::ComPtr<IVxDiagramTypeBuilder> builder_;
  com::ComPtr<IVxDataSource> selectedDataSource_;
  std::unique_ptr<PreExistingElementTypes> snapshot_;
  // Names of the element types created or imported while the Custom Query tab is enabled.
  std::vector<std::string> created_;
  std::string editorName_;
  ui::ListSubItem* currentCell_ = nullptr;
  ui::ListSubItem* highlightedCell_ = nullptr;
  int16_t launchAction_ = 0;
  // What "Don't filter data" cleared, for "Filter data" to bring back.
  std::string savedDataSourceName_;
  std::string savedQuery_;
  std::string savedIdentifierFields_;
  // The last mouse-up position in either list.
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  std::unique_ptr<ModelTree> mdlTree_;
};

}  // namespace designer
