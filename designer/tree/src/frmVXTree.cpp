// frmVXTree: the controls, loading, activation, placement, the Edit entry points and the pane's
// help topic and clearing.
#include "tree/frmVXTree.h"

#include <initializer_list>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/IMainWindow.h"
#include "foundation/IVxObjApp.h"
#include "foundation/RegObject.h"
#include "foundation/Splitter.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/WindowPlacement.h"
#include "grid/ControlManager.h"
#include "grid/ModelItems.h"
#include "grid/ModelTree.h"
#include "grid/VexloUtils.h"
#include "panels/InfoAssociatedProperty.h"
#include "panels/InfoAssociatedUserData.h"
#include "panels/InfoAttribute.h"
#include "panels/InfoBehavior.h"
#include "panels/InfoDataSource.h"
#include "panels/InfoDiagramType.h"
#include "panels/InfoElementType.h"
#include "panels/InfoFlagModel.h"
#include "panels/InfoPatternModel.h"
#include "panels/InfoProject.h"
#include "panels/InfoProperty.h"
#include "panels/InfoUserAttribute.h"
#include "panels/InfoUserProcedure.h"
#include "schematic/Classes.h"
#include "schematic/DiagramInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "win/Screen.h"

namespace designer {

namespace {

constexpr int32_t kProjectHelpTopic = 1270;
// Least room kept beside the splitter bar for the tree and for the pane, in twips.
constexpr float kSplitterNearBorder = 600;
constexpr float kSplitterFarBorder = 2400;
constexpr int16_t kGraphical = 1;
constexpr int16_t kLeftCenter = 1;
// Pictures 38 and 39 of the image lists carry no key.
constexpr const char* kUnkeyedPictures[] = {"AttributeInitialListPoints", "AttributePropertySet"};

// Keyed pictures are found by name, the last two only by position. The order of adding must
// therefore stay as it is, and both image lists are filled by this one function to keep their
// positions equal.
void FillImageList(ui::ImageList& list) {
  for (const std::string& key : ModelTree::ImageKeys()) list.Add(0, key, key);
  for (const char* picture : kUnkeyedPictures) list.Add(0, {}, picture);
}

void Hidden(ui::Control& control) {
  control.SetVisible(false);
}

void GraphicalButton(ui::CommandButton& button, const char* toolTip) {
  button.SetStyle(kGraphical);
  button.SetToolTipText(toolTip);
}

}  // namespace

void frmVXTree::RegisterAsProjectEditor() {
  // The form is looked up inside the lambda, so it is fetched when an editor is asked for and not
  // at registration.
  SetProjectEditorFactory(
      []() -> IProjectEditor& { return ui::App().DefaultInstance<frmVXTree>(); });
}

// Prepares the controls and connects the events, but touches no project. The tree, the panels and
// the controller are made in Form_Load, so Tree() and Controller() throw until then.
frmVXTree::frmVXTree() : ui::Form("frmVXTree") {
  SetCaption("Edit Project");
  SetMinButton(false);
  Move(0, 0, kDesignWidth, kDesignHeight);

  vxTreeView.SetImageList(&m_ilsSmall);
  // The element type panel lists diagram types with the tree's "DiagramType" picture.
  m_infListView.SetSmallIcons(&m_ilsSmall);
  picSplitter.SetWidth(60);
  picSplitter.SetMousePointer(ui::vbCustom);
  // Digits given as a tooltip or caption are string resource numbers, standing in until Form_Load
  // calls LoadResStrings.
  picSplitter.SetToolTipText("11074");
  m_infSingleImage.SetStretch(true);
  m_infSingleImage.Move(0, 0, 915, 915);
  m_infCombo.SetSorted(true);
  Hidden(m_infCombo);
  m_infTxtBox.SetBorderStyle(0);
  Hidden(m_infTxtBox);
  Hidden(m_infTxtBoxU);
  GraphicalButton(m_infExtensionBtn, "11800");
  Hidden(m_infExtensionBtn);
  GraphicalButton(m_infColorBtn, "11803");
  GraphicalButton(m_infBrowserBtn, "11801");
  GraphicalButton(m_infEditorBtn, "11802");
  Hidden(m_infFramePreview);
  m_infPreview.SetEnabled(false);
  m_infPreview.SetAutoSize(true);
  Hidden(m_infPreview);
  for (auto [button, caption] : {std::pair{&m_infAddBtn, "11628"},
                                 {&m_infDeleteBtn, "11629"},
                                 {&m_infEditAttribute, "2311"},
                                 {&m_infAddFlagModelBtn, "11506"}}) {
    button->SetCaption(caption);
    Hidden(*button);
  }
  GraphicalButton(m_infUpBtn, "11075");
  m_infUpBtn.SetPicture("MoveUp");
  GraphicalButton(m_infDownBtn, "11076");
  m_infDownBtn.SetPicture("MoveDown");
  for (ui::CommandButton* button : {&m_infSave, &m_infClose}) button->Move(0, 0, 975, 375);
  for (ui::CommandButton* button :
       {&m_infAddBtn, &m_infDeleteBtn, &m_infEditAttribute, &m_infAddFlagModelBtn})
    button->SetHeight(375);
  for (ui::CommandButton* button : {&m_infUpBtn, &m_infDownBtn}) button->Move(0, 0, 375, 375);
  m_infLabel.SetHeight(615);
  m_infSave.SetCaption("2011");
  m_infSave.SetToolTipText("2012");
  m_infClose.SetCaption("11424");
  m_infClose.SetCancel(true);
  m_infline0.SetIndex(0);
  m_infline0.SetBorderColor(ui::vbButtonShadow);
  m_infline1.SetIndex(1);
  m_infline1.SetBorderColor(ui::vb3DHighlight);
  StatusBar1.SetAlign(ui::vbAlignBottom);
  FillImageList(m_ilsSmall);
  FillImageList(m_ilsLarge);
  // Stays off until Form_Load decides whether the wizard is wanted. With an interval of 1, it then
  // fires almost at once, but only after the load has returned to the message loop.
  tmrLaunchWizard.SetEnabled(false);
  tmrLaunchWizard.SetInterval(1);
  TreeViewMenu.SetVisible(false);

  OnLoad = [this] { Form_Load(); };
  OnActivate = [this] { Form_Activate(); };
  vxTreeView.OnNodeClick = [this](ui::Node& node) { vxTreeView_NodeClick(node); };
  // Collapsing a node is treated like clicking it, so the pane moves to the collapsed node instead
  // of still showing one that is now hidden beneath it.
  vxTreeView.OnCollapse = [this](ui::Node& node) { vxTreeView_NodeClick(node); };
  ConnectPaneEvents();
  OnResize = [this] { Layout(); };
  picSplitter.OnMouseDown = [this](int16_t, int16_t, int32_t, int32_t) { picSplitter_MouseDown(); };
  tmrLaunchWizard.OnTimer = [this] { tmrLaunchWizard_Timer(); };
  ConnectMenuCommands();
}

frmVXTree::~frmVXTree() = default;

// Builds the whole working state anew on each load. The order matters: the tree model and panels
// come first, then the project and preview that the controller is given, and only then the filling
// of the tree. Nothing is caught here, so a failure reaches whoever loads the form.
void frmVXTree::Form_Load() {
  com::ThrowIfFailed(StringService()->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(StringService()->LoadResStrings(this, VARIANT_FALSE));
  VexloUtils::LoadEffectValueLabels();

  // The tree keeps its nodes across an unload; a new load shows the project of now only.
  currentNode_ = nullptr;
  // currentNode_ points to one of these nodes, so it is set to null before they are destroyed.
  vxTreeView.Nodes().Clear();
  mdlTree_ = std::make_unique<ModelTree>(&vxTreeView);
  // Connected before the tree is filled, so that no later removal of a node can leave currentNode_
  // pointing to it.
  mdlTree_->NodeRemoving = [this](const ui::Node& node) { NodeRemoving(node); };

  panels_.dataSource = std::make_shared<InfoDataSource>();
  panels_.diagramType = std::make_shared<InfoDiagramType>();
  panels_.property = std::make_shared<InfoProperty>();
  panels_.elementType = std::make_shared<InfoElementType>();
  panels_.flagModel = std::make_shared<InfoFlagModel>();
  panels_.patternModel = std::make_shared<InfoPatternModel>();
  panels_.project = std::make_shared<InfoProject>();
  panels_.attribute = std::make_shared<InfoAttribute>();
  panels_.behavior = std::make_shared<InfoBehavior>();
  panels_.associatedUserData = std::make_shared<InfoAssociatedUserData>();
  panels_.associatedProperty = std::make_shared<InfoAssociatedProperty>();
  panels_.userAttribute = std::make_shared<InfoUserAttribute>();
  panels_.userProcedure = std::make_shared<InfoUserProcedure>();

  // The previous controller goes first: it disconnects the controls it listened to.
  m_cm.reset();
  // With the reset left out, the assignment would construct the new controller while the old one
  // was still connected to the same controls.
  m_cm = std::make_shared<ControlManager>();
  m_cm->Changed = [this] { m_cm_Changed(); };
  project_ = Start::Program().g_oProject;
  currentNode_ = nullptr;
  preview_.Reset();
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxSymbolPreview, &preview_));
  com::ThrowIfFailed(preview_->BindToWindow(m_infPreview.hWnd()));
  SetUpControlManager();
  ListenToTabStrip();
  currentInfo_.reset();
  splitter_ = std::make_unique<Splitter>();
  // The tree is the only control handed over for the splitter to size; the other side is passed as
  // 0.
  splitter_->Initialize(picSplitter, *this, Splitter::kVertical, &vxTreeView, 0, ui::vbButtonFace,
                        ui::vbButtonShadow);
  splitter_->SetMinBorder(kSplitterNearBorder);
  splitter_->SetMaxBorder(kSplitterFarBorder);

  mdlTree_->CreateFolders();
  mdlTree_->RefreshTree();
  m_infHFGrid.SetColAlignment(0, kLeftCenter);
  m_infHFGrid.SetColAlignment(1, kLeftCenter);
  m_infTxtBox.SetText("");
  m_infCombo.SetListIndex(-1);
  SetPaneHelpContext(kProjectHelpTopic);
  // Needs the controller made above, because clearing ends with a call to its HideInformation.
  ClearInformationPane();

  // A load without a project is allowed: the tree is built all the same and just the redrawing of
  // the diagrams is skipped.
  if (project_) {
    com::ComPtr<IVxDiagramList> diagrams;
    com::ThrowIfFailed(project_->OpenDiagrams(diagrams.ReleaseAndGetAddressOf()));
    for (const auto& diagram : Items<IVxDiagram>(diagrams.Get()))
      com::ThrowIfFailed(diagram->Redraw(1));
  }
  RestoreEditorPlacement();
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  // Writes back the value it has just read. The purpose is the check mark of the menu entry, which
  // SetVerifyOnSave sets along with the stored value.
  SetVerifyOnSave(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
  tmrLaunchWizard.SetEnabled(Start::Program().g_bLaunchWizard);
}

// Hands the form's controls to the controller. project_ and preview_ must already be set, since
// their present values are passed on.
void frmVXTree::SetUpControlManager() {
  m_cm->SetTabStrip(&m_infTabStrip);
  m_cm->SetCmbList(&m_infCombo);
  m_cm->SetBtnBrw(&m_infBrowserBtn);
  m_cm->SetBtnEdt(&m_infEditorBtn);
  m_cm->SetBtnExt(&m_infExtensionBtn);
  m_cm->SetCmbEdit(&m_infEditableCombo);
  m_cm->SetGrid(&m_infHFGrid);
  m_cm->SetListView(&m_infListView);
  m_cm->SetVxPreview(preview_);
  m_cm->SetVxProject(project_);
  m_cm->SetPicColor(&m_infColorBtn);
  m_cm->SetTxtAscii(&m_infTxtBox);
  m_cm->SetTxtUnicode(&m_infTxtBoxU);
  m_cm->SetFrame(&m_infFramePreview);
  m_cm->SetPicturePreview(&m_infPreview);
  m_cm->SetVxVxo(Start::Program().g_oVXO);
  m_cm->SetCurrentForm(this);
}

void frmVXTree::Form_Activate() {
  currentNode_ = vxTreeView.SelectedItem();
  // Coming back to the form refreshes the pane only when the project node is selected; other nodes
  // keep what is shown. Tree() is reached only if there is a selected node.
  if (currentNode_ && currentNode_->Tag() == Tree().tagProject) RefreshInformation();
  std::string caption = DatasetName();
  // Without the edit lock, the title gets an extra resource text behind the dataset name,
  // separated by a space.
  if (!Start::Program().g_bEditLockHeld) caption += " " + GetResString(15103);
  SetCaption(caption);
}

std::string frmVXTree::DatasetName() const {
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  return Start::Program().g_oSchematicObjectMgr->SchematicDatasetName();
}

void frmVXTree::SetVerifyOnSave(bool value) {
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(value);
  mnuProjectVerify.SetChecked(value);
}

// Reads three settings through one shared settings object, so the value name and its default must
// be set before each read. Without a registry object, the form keeps its present placement and
// splitter share.
void frmVXTree::RestoreEditorPlacement() {
  if (!Start::Program().g_oRegistry) return;
  RegObject& settings = *Start::Program().g_oRegistry;
  settings.SetValueName(kSplitterValue);
  settings.SetDefault(com::Variant(kDefaultSplitterPercent));
  // A stored value that does not yield a whole number falls back to the default share.
  splitterPercent_ =
      WindowPlacement::StoredWholeNumber(settings.Value()).value_or(kDefaultSplitterPercent);

  settings.SetValueName(kPositionValue);
  settings.SetDefault(com::Variant(""));
  if (const auto stored = WindowPlacement::StoredPlacement(settings.Value())) {
    Move(stored->left, stored->top, stored->width, stored->height);
  } else if (!Start::Program().g_frmMain) {
    // With neither a stored placement nor a main window, the form is centered across and set a
    // third of the way down the free height. On a screen 12000 high, a form of 9000 gets a top of
    // 1000.
    Move((win::ScreenWidthTwips() - Width()) / 2, (win::ScreenHeightTwips() - Height()) / 3);
  } else {
    const ui::Form& main = Start::Program().g_frmMain->Window();
    Move(main.Left(), main.Top(), main.Width(), main.Height());
  }

  settings.SetValueName(kStateValue);
  settings.SetDefault(com::Variant(int32_t{0}));
  // Applied last, after Move has set the normal size, so a maximized window has a proper size to
  // return to.
  SetWindowState(WindowPlacement::StoredWindowState(settings.Value()));
}

void frmVXTree::vxTreeView_NodeClick(ui::Node& node) {
  currentNode_ = &node;
  RefreshInformation();
}

void frmVXTree::NodeRemoving(const ui::Node& node) {
  // Walks from the current node up to the root, because removing a node takes its descendants with
  // it. If the current node is an attribute below a removed element type, it is forgotten as well.
  for (const ui::Node* up = currentNode_; up; up = up->Parent()) {
    if (up == &node) {
      currentNode_ = nullptr;
      return;
    }
  }
}

// Called with a value, it stores that as the application's modified flag; called without one, it
// only reads the flag. Without the edit lock, the flag is left alone and saving stays disabled in
// either case.
void frmVXTree::EnableSave(std::optional<bool> modified) {
  if (!Controller().VxVxo()) throw com::VbError(com::kVbObjectNotSet);
  IVxObjApp& application = *Controller().VxVxo();
  if (modified && Start::Program().g_bEditLockHeld) application.SetModified(*modified);
  // With the lock held, true enables and false disables; an empty value follows the application's
  // flag. The button and the menu entry get the same result, so they cannot disagree.
  const bool enabled =
      Start::Program().g_bEditLockHeld && modified.value_or(application.Modified());
  m_infSave.SetEnabled(enabled);
  mnuProjectSave.SetEnabled(enabled);
}

void frmVXTree::SetPaneHelpContext(int32_t helpContextId) {
  SetHelpContextID(helpContextId);
  // The topic is set on the form and on these controls alike, so help opens the same page
  // whichever of them has the focus.
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &m_infHFGrid, &m_infTabStrip, &m_infCombo, &m_infEditableCombo, &m_infExtensionBtn,
           &m_infTxtBox, &m_infColorBtn, &m_infPreview, &m_infBrowserBtn, &m_infEditorBtn,
           &vxTreeView})
    control->SetHelpContextID(helpContextId);
}

void frmVXTree::ClearInformationPane() {
  // Hides what the form itself shows in the pane, then lets the controller hide its part. It
  // throws before Form_Load has made a controller.
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &m_infSingleImage, &m_infLabel, &m_infAddFlagModelBtn, &m_infEditAttribute, &m_infAddBtn,
           &m_infDeleteBtn, &m_infTabStrip, &m_infHFGrid, &m_infFramePreview, &m_infPreview,
           &m_infUpBtn, &m_infDownBtn})
    control->SetVisible(false);
  Controller().HideInformation();
}

ModelTree& frmVXTree::Tree() const {
  if (!mdlTree_) throw com::VbError(com::kVbObjectNotSet);
  return *mdlTree_;
}

ControlManager& frmVXTree::Controller() const {
  if (!m_cm) throw com::VbError(com::kVbObjectNotSet);
  return *m_cm;
}

// The Edit entry points.

void frmVXTree::ShowNode(ui::Node* node) {
  // A name that is not found arrives here as null, and then the editor simply stays where it is.
  // Otherwise the node is opened and made current before the refresh, which works from
  // currentNode_.
  if (!node) return;
  node->SetExpanded(true);
  currentNode_ = node;
  RefreshInformation();
}

// The name alone is not enough to find a behavior, so the meta type goes into the lookup too.
void frmVXTree::EditBehavior(const std::string& name, int32_t metaType) {
  ShowNode(Tree().GetBehaviorNode(name, metaType));
}

void frmVXTree::EditDiagramType(const std::string& name) {
  ShowNode(Tree().GetDiagramTypeNode(name));
}

void frmVXTree::EditElementType(const std::string& name) {
  ShowNode(Tree().GetElementTypeNode(name));
}

void frmVXTree::EditAttribute(IVxObjectType* owner, const std::string& name) {
  if (!owner) throw com::VbError(com::kVbObjectNotSet);
  const std::string ownerName = NameOf(owner);
  // The owner's interface decides where to look: an object that answers as an element type is
  // sought among those, and every other owner is taken for a diagram type.
  ui::Node* ownerNode = com::ComPtr<IVxObjectType>(owner).As<IVxElementType>()
                            ? Tree().GetElementTypeNode(ownerName)
                            : Tree().GetDiagramTypeNode(ownerName);
  // Without the owner's node there is nothing to search beneath, so the call ends quietly, just as
  // it does for an unknown attribute.
  if (!ownerNode) return;
  ShowNode(Tree().GetAttributeNode(ownerNode, name));
}

void frmVXTree::EditProperty(IVxElementType* elementType, const std::string& text) {
  // A null element type is a caller's mistake and throws, whereas one that is absent from the tree
  // is ignored.
  if (!elementType) throw com::VbError(com::kVbObjectNotSet);
  ui::Node* ownerNode = Tree().GetElementTypeNode(NameOf(elementType));
  if (!ownerNode) return;
  ShowNode(Tree().GetPropertyNode(ownerNode, text));
}

void frmVXTree::EditUserData(IVxElementType* elementType, const std::string& text) {
  if (!elementType) throw com::VbError(com::kVbObjectNotSet);
  // The lookup takes two steps, owner first and then the entry below it, so equal texts under
  // different element types are not mixed up.
  ui::Node* ownerNode = Tree().GetElementTypeNode(NameOf(elementType));
  if (!ownerNode) return;
  ShowNode(Tree().GetUserDataNode(ownerNode, text));
}

void frmVXTree::EditDataSource(const std::string& name) {
  // Needs a loaded form, as do the other entry points: Tree() throws while there is no tree model.
  ShowNode(Tree().GetDataSourceNode(name));
}

void frmVXTree::EditFlagModel(const std::string& name) {
  ShowNode(Tree().GetFlagModelNode(name));
}

void frmVXTree::EditPatternModel(const std::string& name) {
  ShowNode(Tree().GetPatternModelNode(name));
}

}  // namespace designer
