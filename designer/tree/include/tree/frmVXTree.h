// frmVXTree: the modal "Edit Project" window: the tree of the open schematic project on the
// left and, on the right, the information pane, which shows the picture and name of the
// selected object above the property panel of its kind, with Save and Close below.
//
// There is one editor, the toolkit's default instance, loaded at its first showing, hidden by
// Close and unloaded when the project closes. Every way of selecting something ends in
// RefreshInformation, which reads the current node's tag, sets the pane's help topic, finds the
// object the node stands for and hands it to the one panel of the editor that serves its kind.
// The create, copy and associate dialogs reach the editor to read its tree model and current
// node and to bring the node of an object into view through the Edit entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "com/ComPtr.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/Image.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListView.h"
#include "ui/Menu.h"
#include "ui/PictureBox.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/TreeView.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

class IInformation;
class IInformationExt;
class InfoAssociatedProperty;
class InfoAssociatedUserData;
class InfoAttribute;
class InfoBehavior;
class InfoDataSource;
class InfoDiagramType;
class InfoElementType;
class InfoFlagModel;
class InfoPatternModel;
class InfoProject;
class InfoProperty;
class InfoUserAttribute;
class InfoUserProcedure;
class ModelTree;
class DatasetManager;
class Splitter;

class frmVXTree : public ui::Form, public IContainer, public IProjectEditor {
 public:
  // Design size, in twips.
  static constexpr int32_t kDesignWidth = 9255;
  static constexpr int32_t kDesignHeight = 7425;
  // The settings the placement is kept in.
  static constexpr const char* kPositionValue = "Edit Dataset Window Position";
  static constexpr const char* kStateValue = "Edit Dataset Window State";
  static constexpr const char* kSplitterValue = "Edit Dataset Splitter Percent";
  static constexpr int32_t kDefaultSplitterPercent = 35;

  // The thirteen panels, made at loading and kept until unloading.
  struct Panels {
    std::shared_ptr<InfoDataSource> dataSource;
    std::shared_ptr<InfoDiagramType> diagramType;
    std::shared_ptr<InfoProperty> property;
    std::shared_ptr<InfoElementType> elementType;
    std::shared_ptr<InfoFlagModel> flagModel;
    std::shared_ptr<InfoPatternModel> patternModel;
    std::shared_ptr<InfoProject> project;
    std::shared_ptr<InfoAttribute> attribute;
    std::shared_ptr<InfoBehavior> behavior;
    std::shared_ptr<InfoAssociatedUserData> associatedUserData;
    std::shared_ptr<InfoAssociatedProperty> associatedProperty;
    std::shared_ptr<InfoUserAttribute> userAttribute;
    std::shared_ptr<InfoUserProcedure> userProcedure;
  };

  frmVXTree();
  ~frmVXTree() override;

  // Makes the default instance the project editor the folders below reach
  // (grid/IProjectEditor.h); start-up calls it before any window opens.
  static void RegisterAsProjectEditor();

  // The node the pane shows, or null.
  ui::Node* CurrentNode() const override { return currentNode_; }
  // The editor's tree model; null before loading.
  ModelTree* MdlTree() const override { return mdlTree_.get(); }
  ui::TreeView& ProjectTreeView() override { return vxTreeView; }
  ui::Form& Window() override { return *this; }
  IContainer& Container() override { return *this; }
  ui::CommandButton& SaveButton() override { return m_infSave; }
  // The panel in the pane; null until a panel was shown.
  const std::shared_ptr<IInformation>& CurrentInfo() const { return currentInfo_; }
  const Panels& PanelObjects() const { return panels_; }
  // The tree's share of the window's width, in percent.
  int32_t SplitterPercent() const { return splitterPercent_; }
  // True while a save started from the pane runs.
  bool SavingInProgress() const { return savingInProgress_; }

  // Sets the dataset manager's verification on save and the check of mnuProjectVerify.
  void SetVerifyOnSave(bool value);

  // The Edit entry points: each finds the node of the object named, expands it, makes it the
  // current node and shows it; a name no node bears changes nothing.
  // `name`: the event name, "-" and the object type name (the event name alone without one);
  // `metaType`: 0 element type, 1 diagram, 2 legend group, 3 view, 4 legend property, 5 legend
  // property filter, 6 undefined.
  void EditBehavior(const std::string& name, int32_t metaType) override;
  void EditDiagramType(const std::string& name) override;
  void EditElementType(const std::string& name) override;
  // `owner`: a diagram type or an element type.
  void EditAttribute(IVxObjectType* owner, const std::string& name) override;
  // `text`: the property node's text (the name, or the couple the node shows).
  void EditProperty(IVxElementType* elementType, const std::string& text) override;
  void EditUserData(IVxElementType* elementType, const std::string& text) override;
  void EditDataSource(const std::string& name) override;
  void EditFlagModel(const std::string& name) override;
  void EditPatternModel(const std::string& name) override;

  // Shows the current node in the pane (its help topic, picture, caption and panel), selects
  // it and re-derives the save commands. Failures reach the caller.
  void RefreshInformation() override;
  // Sets the project's modified flag to `modified` while the edit lock is held; enables Save
  // and mnuProjectSave exactly when the lock is held and the project is modified (`modified`,
  // or, without it, the application object's flag).
  void EnableSave(std::optional<bool> modified = std::nullopt) override;
  // The help topic of the window and of the pane's controls that show the node's object.
  void SetPaneHelpContext(int32_t helpContextId);
  // Hides what a panel may have shown.
  void ClearInformationPane();
  // The splitter share, position and state from the settings.
  void RestoreEditorPlacement();

  // IContainer
  // Brings the tree up to date and, for a caption, selects the node of the object the panel
  // shows under that name again (a behaviour's caption ends in "++" and its meta type).
  void Refresh(const std::string& caption = {}) override;
  std::shared_ptr<ControlManager> CtrlManager() override { return m_cm; }
  ui::CommandButton* BtnAdd() override { return &m_infAddBtn; }
  ui::CommandButton* BtnDelete() override { return &m_infDeleteBtn; }
  ui::CommandButton* BtnEdit() override { return &m_infEditAttribute; }
  ui::CommandButton* BtnAddFlag() override { return &m_infAddFlagModelBtn; }
  ui::CommandButton* BtnUp() override { return &m_infUpBtn; }
  ui::CommandButton* BtnDown() override { return &m_infDownBtn; }
  // Places every control for the window's inner size and the splitter's share.
  void Resize() override { Layout(); }

  ui::TreeView vxTreeView{*this, "vxTreeView"};
  ui::PictureBox picSplitter{*this, "picSplitter"};
  ui::Image m_infSingleImage{*this, "m_infSingleImage"};
  ui::Label m_infLabel{*this, "m_infLabel"};
  ui::TabStrip m_infTabStrip{*this, "m_infTabStrip"};
  ui::HFlexGrid m_infHFGrid{*this, "m_infHFGrid"};
  ui::ListView m_infListView{*this, "m_infListView"};
  ui::ComboBox m_infCombo{*this, "m_infCombo", ui::vbComboDropDownList};
  ui::ComboBox m_infEditableCombo{*this, "m_infEditableCombo", ui::vbComboDropDown};
  ui::TextBox m_infTxtBox{*this, "m_infTxtBox"};
  ui::UnicodeTextBox m_infTxtBoxU{*this, "m_infTxtBoxU"};
  ui::CommandButton m_infExtensionBtn{*this, "m_infExtensionBtn"};
  ui::CommandButton m_infColorBtn{*this, "m_infColorBtn"};
  ui::CommandButton m_infBrowserBtn{*this, "m_infBrowserBtn"};
  ui::CommandButton m_infEditorBtn{*this, "m_infEditorBtn"};
  ui::Frame m_infFramePreview{*this, "m_infFramePreview", "11425"};
  ui::PictureBox m_infPreview{m_infFramePreview, "m_infPreview"};
  ui::CommandButton m_infAddBtn{*this, "m_infAddBtn"};
  ui::CommandButton m_infDeleteBtn{*this, "m_infDeleteBtn"};
  ui::CommandButton m_infEditAttribute{*this, "m_infEditAttribute"};
  ui::CommandButton m_infAddFlagModelBtn{*this, "m_infAddFlagModelBtn"};
  ui::CommandButton m_infUpBtn{*this, "m_infUpBtn"};
  ui::CommandButton m_infDownBtn{*this, "m_infDownBtn"};
  ui::CommandButton m_infSave{*this, "m_infSave"};
  ui::CommandButton m_infClose{*this, "m_infClose"};
  ui::Line m_infline0{*this, "m_infline"};
  ui::Line m_infline1{*this, "m_infline"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
  ui::ImageList m_ilsSmall{*this, "m_ilsSmall"};
  ui::ImageList m_ilsLarge{*this, "m_ilsLarge"};
  ui::Timer tmrLaunchWizard{*this, "tmrLaunchWizard"};
  // The context menus, under a menu that is never shown; the tree pops them up by the node's
  // tag, the pane's list the two association menus.
  ui::Menu TreeViewMenu{*this, "TreeViewMenu", "2000"};
  ui::Menu mnuProject{TreeViewMenu, "mnuProject", "2010"};
  ui::Menu mnuProjectSave{mnuProject, "mnuProjectSave", "2011"};
  ui::Menu mnuProjectDivider1{mnuProject, "mnuProjectDivider1", "-"};
  ui::Menu mnuProjectVerify{mnuProject, "mnuProjectVerify", "2014"};
  ui::Menu mnuProjectVerifyNow{mnuProject, "mnuProjectVerifyNow", "2015"};
  ui::Menu mnuProjectDivider3{mnuProject, "mnuProjectDivider3", "-"};
  ui::Menu mnuProjectRestoreDefaultDialogSizes{mnuProject, "mnuProjectRestoreDefaultDialogSizes",
                                               "2016"};
  ui::Menu mnuDataSources{TreeViewMenu, "mnuDataSources", "2300"};
  ui::Menu mnuDataSourcesCreate{mnuDataSources, "mnuDataSourcesCreate", "2301"};
  // The data source panel is reached by the node's "Edit" too, not only by the pane's button.
  ui::Menu mnuDataSource{TreeViewMenu, "mnuDataSource", "11583"};
  ui::Menu mnuDataSourceEdit{mnuDataSource, "mnuDataSourceEdit", "11800"};
  ui::Menu mnuDiagramTypes{TreeViewMenu, "mnuDiagramTypes", "2020"};
  ui::Menu mnuDiagramTypesDiagramTypeWizard{mnuDiagramTypes, "mnuDiagramTypesDiagramTypeWizard",
                                            "2022"};
  ui::Menu mnuDiagramTypesCreate{mnuDiagramTypes, "mnuDiagramTypesCreate", "2021"};
  ui::Menu mnuDiagramType{TreeViewMenu, "mnuDiagramType", "2030"};
  ui::Menu mnuDiagramTypeDiagramTypeWizard{mnuDiagramType, "mnuDiagramTypeDiagramTypeWizard",
                                           "2022"};
  ui::Menu mnuDiagramTypeAssociateElementTypes1{mnuDiagramType,
                                                "mnuDiagramTypeAssociateElementTypes1", "2034"};
  ui::Menu mnuDiagramTypeCreateAttribute{mnuDiagramType, "mnuDiagramTypeCreateAttribute", "2033"};
  ui::Menu mnuDiagramTypeDivider1{mnuDiagramType, "mnuDiagramTypeDivider1", "-"};
  ui::Menu mnuDiagramTypeImportFeatureLayers{mnuDiagramType, "mnuDiagramTypeImportFeatureLayers",
                                             "2036"};
  ui::Menu mnuDiagramTypeImportFeatureClasses{mnuDiagramType, "mnuDiagramTypeImportFeatureClasses",
                                              "2037"};
  ui::Menu mnuDiagramTypeDivider2{mnuDiagramType, "mnuDiagramTypeDivider2", "-"};
  ui::Menu mnuDiagramTypeCopy{mnuDiagramType, "mnuDiagramTypeCopy", "2035"};
  ui::Menu mnuDiagramTypeDelete{mnuDiagramType, "mnuDiagramTypeDelete", "2031"};
  ui::Menu mnuDiagramTypeDeleteRecursively{mnuDiagramType, "mnuDiagramTypeDeleteRecursively",
                                           "2032"};
  ui::Menu mnuDiagramTypeAttributes{TreeViewMenu, "mnuDiagramTypeAttributes", "2040"};
  ui::Menu mnuDiagramTypeAttributesCreate{mnuDiagramTypeAttributes,
                                          "mnuDiagramTypeAttributesCreate", "2041"};
  ui::Menu mnuDiagramTypeAttribute{TreeViewMenu, "mnuDiagramTypeAttribute", "2050"};
  ui::Menu mnuDiagramTypeAttributeDelete{mnuDiagramTypeAttribute, "mnuDiagramTypeAttributeDelete",
                                         "2051"};
  ui::Menu mnuDiagramTypeAssociation{TreeViewMenu, "mnuDiagramTypeAssociation", "2060"};
  ui::Menu mnuDiagramTypeAssociationDissociate{mnuDiagramTypeAssociation,
                                               "mnuDiagramTypeAssociationDissociate", "2071"};
  ui::Menu mnuDiagramTypeAssociationDiv1{mnuDiagramTypeAssociation, "mnuDiagramTypeAssociationDiv1",
                                         "-"};
  ui::Menu mnuDiagramTypeAssociateElementTypes2{mnuDiagramTypeAssociation,
                                                "mnuDiagramTypeAssociateElementTypes2", "2034"};
  ui::Menu mnuElementTypeAssociation{TreeViewMenu, "mnuElementTypeAssociation", "2070"};
  ui::Menu mnuElementTypeAssociationDissociate{mnuElementTypeAssociation,
                                               "mnuElementTypeAssociationDissociate", "2071"};
  ui::Menu mnuElementTypeAssociationDiv1{mnuElementTypeAssociation, "mnuElementTypeAssociationDiv1",
                                         "-"};
  ui::Menu mnuElementTypeAssociateDiagramTypes2{mnuElementTypeAssociation,
                                                "mnuElementTypeAssociateDiagramTypes2", "2098"};
  ui::Menu mnuElementTypes{TreeViewMenu, "mnuElementTypes", "2080"};
  ui::Menu mnuElementTypesCreate{mnuElementTypes, "mnuElementTypesCreate", "2081"};
  ui::Menu mnuElementType{TreeViewMenu, "mnuElementType", "2090"};
  ui::Menu mnuElementTypeCreateAttribute{mnuElementType, "mnuElementTypeCreateAttribute", "2093"};
  ui::Menu mnuElementTypeCreateProperty{mnuElementType, "mnuElementTypeCreateProperty", "2094"};
  ui::Menu mnuElementTypeDivider1{mnuElementType, "mnuElementTypeDivider1", "-"};
  ui::Menu mnuElementTypeAssociateDiagramTypes1{mnuElementType,
                                                "mnuElementTypeAssociateDiagramTypes1", "2098"};
  ui::Menu mnuElementTypeAssociateUserData{mnuElementType, "mnuElementTypeAssociateUserData",
                                           "2096"};
  ui::Menu mnuElementTypeDivider2{mnuElementType, "mnuElementTypeDivider2", "-"};
  ui::Menu mnuElementTypeCopy{mnuElementType, "mnuElementTypeCopy", "2097"};
  ui::Menu mnuElementTypeDelete{mnuElementType, "mnuElementTypeDelete", "2091"};
  ui::Menu mnuElementTypeDeleteRecursively{mnuElementType, "mnuElementTypeDeleteRecursively",
                                           "2092"};
  ui::Menu mnuNotGroupElementType{TreeViewMenu, "mnuNotGroupElementType", "2090"};
  ui::Menu mnuNotGroupElementTypeCreateAttribute{mnuNotGroupElementType,
                                                 "mnuNotGroupElementTypeCreateAttribute", "2093"};
  ui::Menu mnuNotGroupElementTypeAssociateProperty{
      mnuNotGroupElementType, "mnuNotGroupElementTypeAssociateProperty", "2095"};
  ui::Menu mnuNotGroupElementTypeAssociateUserData{
      mnuNotGroupElementType, "mnuNotGroupElementTypeAssociateUserData", "2096"};
  ui::Menu mnuNotGroupElementTypeDivider1{mnuNotGroupElementType, "mnuNotGroupElementTypeDivider1",
                                          "-"};
  ui::Menu mnuNotGroupElementTypeCopy{mnuNotGroupElementType, "mnuNotGroupElementTypeCopy", "2097"};
  ui::Menu mnuNotGroupElementTypeDelete{mnuNotGroupElementType, "mnuNotGroupElementTypeDelete",
                                        "2091"};
  ui::Menu mnuNotGroupElementTypeDeleteRecursively{
      mnuNotGroupElementType, "mnuNotGroupElementTypeDeleteRecursively", "2092"};
  ui::Menu mnuElementTypeAttributes{TreeViewMenu, "mnuElementTypeAttributes", "2100"};
  ui::Menu mnuElementTypeAttributesCreate{mnuElementTypeAttributes,
                                          "mnuElementTypeAttributesCreate", "2101"};
  ui::Menu mnuElementTypeAttribute{TreeViewMenu, "mnuElementTypeAttribute", "2110"};
  ui::Menu mnuElementTypeAttributeDelete{mnuElementTypeAttribute, "mnuElementTypeAttributeDelete",
                                         "2111"};
  ui::Menu mnuElementTypeProperties{TreeViewMenu, "mnuElementTypeProperties", "2120"};
  ui::Menu mnuElementTypePropertiesCreate{mnuElementTypeProperties,
                                          "mnuElementTypePropertiesCreate", "2121"};
  ui::Menu mnuElementTypeProperty{TreeViewMenu, "mnuElementTypeProperty", "2130"};
  ui::Menu mnuElementTypePropertyCopy{mnuElementTypeProperty, "mnuElementTypePropertyCopy", "2132"};
  ui::Menu mnuElementTypePropertyDelete{mnuElementTypeProperty, "mnuElementTypePropertyDelete",
                                        "2131"};
  ui::Menu mnuElementTypeAssociatedProperties{TreeViewMenu, "mnuElementTypeAssociatedProperties",
                                              "2140"};
  ui::Menu mnuElementTypeAssociatePropertiesAssociate{
      mnuElementTypeAssociatedProperties, "mnuElementTypeAssociatePropertiesAssociate", "2141"};
  ui::Menu mnuElementTypeAssociatedProperty{TreeViewMenu, "mnuElementTypeAssociatedProperty",
                                            "2150"};
  ui::Menu mnuElementTypeAssociatedPropertyDissociate{
      mnuElementTypeAssociatedProperty, "mnuElementTypeAssociatedPropertyDissociate", "2151"};
  ui::Menu mnuElementTypeAssociatedUserDatas{TreeViewMenu, "mnuElementTypeAssociatedUserDatas",
                                             "2160"};
  ui::Menu mnuElementTypeAssociatedUserDatasAssociate{
      mnuElementTypeAssociatedUserDatas, "mnuElementTypeAssociatedUserDatasAssociate", "2161"};
  ui::Menu mnuElementTypeAssociatedUserData{TreeViewMenu, "mnuElementTypeAssociatedUserData",
                                            "2170"};
  ui::Menu mnuElementTypeAssociatedUserDataDissociate{
      mnuElementTypeAssociatedUserData, "mnuElementTypeAssociatedUserDataDissociate", "2171"};
  ui::Menu mnuBehaviors{TreeViewMenu, "mnuBehaviors", "2180"};
  ui::Menu mnuBehaviorsCreate{mnuBehaviors, "mnuBehaviorsCreate", "2181"};
  ui::Menu mnuBehavior{TreeViewMenu, "mnuBehavior", "2190"};
  ui::Menu mnuBehaviorCopy{mnuBehavior, "mnuBehaviorCopy", "2192"};
  ui::Menu mnuBehaviorDelete{mnuBehavior, "mnuBehaviorDelete", "2191"};
  ui::Menu mnuFlagModels{TreeViewMenu, "mnuFlagModels", "2200"};
  ui::Menu mnuFlagModelsCreate{mnuFlagModels, "mnuFlagModelsCreate", "2201"};
  ui::Menu mnuFlagModel{TreeViewMenu, "mnuFlagModel", "2210"};
  ui::Menu mnuFlagModelDelete{mnuFlagModel, "mnuFlagModelDelete", "2211"};
  ui::Menu mnuPatternModels{TreeViewMenu, "mnuPatternModels", "2220"};
  ui::Menu mnuPatternModelsCreate{mnuPatternModels, "mnuPatternModelsCreate", "2221"};
  ui::Menu mnuPatternModel{TreeViewMenu, "mnuPatternModel", "2230"};
  ui::Menu mnuPatternModelDelete{mnuPatternModel, "mnuPatternModelDelete", "2231"};

 private:
  void Form_Load();
  void Form_Activate();
  void vxTreeView_NodeClick(ui::Node& node);

  // The layout (frmVXTreeLayout.cpp).
  void Layout();
  void picSplitter_MouseDown();

  // The pane host (frmVXTreeHost.cpp).
  void ConnectPaneEvents();
  void m_cm_Changed();
  // The list buttons: the panel's member, then, where `marksModified`, EnableSave(true).
  void ListButtonClick(void (IInformationExt::*member)(), bool marksModified);
  void m_infListView_DblClick();
  void m_infListView_MouseUp(int16_t button);
  void SaveProject();
  void m_infClose_Click();
  // The grid controller's Click of the tab strip, then the layout.
  void ListenToTabStrip();
  void tmrLaunchWizard_Timer();
  void Form_QueryUnload(int16_t& cancel);
  void Form_Unload();
  // The node whose position a list item's tag holds, or null.
  ui::Node* NodeOfListItem();

  // The tree's context menus (frmVXTreeMenus.cpp).
  void ConnectMenuCommands();
  void vxTreeView_MouseUp(int16_t button, int32_t x, int32_t y);
  // The menu of the node's tag; null for a node without one.
  ui::Menu* MenuOfNode(const ui::Node& node);
  // "Diagram Type Assistant..." serves no builder and the three standard ones.
  void EnableDiagramTypeWizardItem(const ui::Node& node);

  // The project menu (frmVXTreeProjectCommands.cpp).
  void mnuProjectVerify_Click();
  void mnuProjectVerifyNow_Click();
  void mnuProjectRestoreDefaultDialogSizes_Click();

  // The create and associate commands (frmVXTreeCreateCommands.cpp). A command whose node
  // names no object of the project does nothing.
  void ConnectCreateCommands();
  // The dialog's default instance given its inputs by `setInputs` (Container alone without
  // it), shown modally over the editor and let go; then, where `refreshesTree`, the tree
  // brought up to date, whether the dialog was confirmed or not.
  template <class Dialog>
  void OpenObjectDialog(bool refreshesTree, const std::function<void(Dialog&)>& setInputs = {});
  // An attribute of `owner`, a diagram type or an element type.
  void CreateAttribute(const com::ComPtr<IVxObjectType>& owner);
  // A dialog on the element type the current node or its parent names.
  template <class Dialog>
  void OpenElementTypeDialog(bool namedByParent);
  void mnuBehaviorsCreate_Click();
  void mnuDataSourcesCreate_Click();
  void mnuDataSourceEdit_Click();
  // The diagram type assistant on `diagramType`, or for a new diagram type without one.
  void RunDiagramTypeWizard(IVxDiagramType* diagramType);
  void mnuDiagramTypesDiagramTypeWizard_Click() { RunDiagramTypeWizard(nullptr); }
  void mnuDiagramTypeDiagramTypeWizard_Click();
  void EditAssociationsOf(IUnknown* objectType);
  // The import into the diagram type the current node names, then, when it imported, the
  // project marked modified and the tree and pane brought up to date.
  void ImportIntoDiagramType(bool (DatasetManager::*import)(const std::string&, bool, ui::Form*));
  // The diagram type or element type the current node, or its parent, names; null without a
  // current node or when the project has none of that name.
  com::ComPtr<IVxDiagramType> DiagramTypeOfNode(bool namedByParent) const;
  com::ComPtr<IVxElementType> ElementTypeOfNode(bool namedByParent) const;

  // The copy, delete and dissociate commands (frmVXTreeCopyDeleteCommands.cpp). A command
  // whose node names no object of the project does nothing; a delete or dissociation ends with
  // RefreshAfterChange.
  void ConnectCopyDeleteCommands();
  // The copy dialog given the editor as Container, then `object` through `setObject`.
  template <class Dialog, class Object>
  void OpenCopyDialog(void (Dialog::*setObject)(Object*), Object* object);
  void DeleteDiagramType(bool recursive);
  void DeleteElementType(bool recursive);
  // The attribute the current node names on `owner`, the type its grandparent names.
  void DeleteAttributeOf(const com::ComPtr<IVxObjectType>& owner);
  void mnuBehaviorDelete_Click();
  void mnuFlagModelDelete_Click();
  void mnuElementTypeAssociatedUserDataDissociate_Click();
  // The pane list's selected item and the current node: a diagram type and an element type,
  // the diagram type first where `currentIsDiagramType`.
  void DissociateListItem(bool currentIsDiagramType);
  // The project marked modified, the tree brought up to date and its selected node shown.
  void RefreshAfterChange();
  // On the element type the current node's grandparent names, the property its text names.
  com::ComPtr<IVxProperty> PropertyOfNode() const;
  // The behaviour the current node stands for, by its text and tag.
  com::ComPtr<IVxBehavior> BehaviorOfNode() const;

  // The tree model and the grid controller; error 91 before loading.
  ModelTree& Tree() const;
  ControlManager& Controller() const;
  // Hands the pane's controls, the preview, the project and the application object to m_cm.
  void SetUpControlManager();
  // The common end of the Edit entry points.
  void ShowNode(ui::Node* node);
  // Forgets the current node when the refresh removes it or a node above it.
  void NodeRemoving(const ui::Node& node);

  // The node-to-panel road (frmVXTreeInformation.cpp).
  struct Shown;
  void ShowObject(const Shown& shown);
  // `stands`: what the node's tag stands for; `metaType`: that of a behaviour node. None when
  // the project has no such object.
  std::optional<Shown> LookUpObject(int32_t stands, int32_t metaType, ui::Node& node);
  std::optional<Shown> LookUpProperty(ui::Node& node, bool associated);
  std::optional<Shown> LookUpElementType(ui::Node& node);
  std::optional<Shown> LookUpAttribute(ui::Node& node, bool ofDiagramType);
  std::optional<Shown> LookUpUserData(ui::Node& node);
  std::optional<Shown> LookUpBehavior(ui::Node& node, int32_t metaType);
  // The last of the project's behaviours whose event name and object type name are the text's
  // (split at its first "-") and whose meta type is `metaType`; null when none is.
  com::ComPtr<IVxBehavior> FindBehavior(const std::string& text, int32_t metaType) const;
  // The element or diagram type of the node's grandparent; null when the node has none or the
  // project none of that name.
  com::ComPtr<IVxElementType> OwningElementType(const ui::Node& node) const;
  com::ComPtr<IVxDiagramType> OwningDiagramType(const ui::Node& node) const;
  // The project's element or diagram type of that name; null when it has none.
  com::ComPtr<IVxElementType> ElementTypeNamed(const std::string& name) const;
  com::ComPtr<IVxDiagramType> DiagramTypeNamed(const std::string& name) const;
  std::string DatasetName() const;
  // The project taken at loading; error 91 without one.
  IVxProject& Project() const;

  ui::Node* currentNode_ = nullptr;
  std::unique_ptr<ModelTree> mdlTree_;
  com::ComPtr<IVxProject> project_;
  std::shared_ptr<IInformation> currentInfo_;
  Panels panels_;
  com::ComPtr<IVxSymbolPreview> preview_;
  int32_t splitterPercent_ = kDefaultSplitterPercent;
  bool savingInProgress_ = false;
  // Set when the mouse goes down on the splitter bar, cleared by the next layout.
  bool splitterMoving_ = false;
  std::unique_ptr<Splitter> splitter_;
  // Last, so that it goes first and disconnects the controls it listens to.
  std::shared_ptr<ControlManager> m_cm;
};

}  // namespace designer
