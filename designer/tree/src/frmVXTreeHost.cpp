// frmVXTree: the host of the pane's panel: Refresh after a panel changed the project, the list
// buttons and list view, the grid controller's Changed, saving, closing and unloading.
#include <charconv>

#include "com/VbError.h"
#include "foundation/IMainWindow.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/RegObject.h"
#include "foundation/Splitter.h"
#include "foundation/Start.h"
#include "foundation/Utilitaires.h"
#include "foundation/WindowPlacement.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "grid/ModelTree.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/ListItem.h"
#include "ui/MessagePump.h"
#include "ui/TabStrip.h"

namespace designer {

namespace {

constexpr int16_t kHourglass = 11;
constexpr int16_t kRightButton = 2;
constexpr int32_t kEnter = 13;
constexpr const char* kBehaviorKindMark = "++";

// The meta type a refresh key names: "0" to "6", else 0.
int32_t MetaTypeOfKey(const std::string& key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '6') return key[0] - '0';
  return 0;
}

}  // namespace

void frmVXTree::ConnectPaneEvents() {
  m_infAddBtn.OnClick = [this] { ListButtonClick(&IInformationExt::ClickOnAdd, false); };
  m_infEditAttribute.OnClick = [this] { ListButtonClick(&IInformationExt::ClickOnEdit, false); };
  m_infAddFlagModelBtn.OnClick = [this] { ListButtonClick(&IInformationExt::ClickOnFlag, false); };
  m_infDeleteBtn.OnClick = [this] { ListButtonClick(&IInformationExt::ClickOnDelete, true); };
  m_infUpBtn.OnClick = [this] { ListButtonClick(&IInformationExt::ClickOnUp, true); };
  m_infDownBtn.OnClick = [this] { ListButtonClick(&IInformationExt::ClickOnDown, true); };
  m_infListView.OnItemClick = [this](ui::ListItem& item) {
    if (auto panel = std::dynamic_pointer_cast<IInformationExt>(currentInfo_))
      panel->ItemClickOnListView(item);
  };
  m_infListView.OnDblClick = [this] { m_infListView_DblClick(); };
  m_infListView.OnKeyPress = [this](int32_t& keyAscii) {
    if (keyAscii == kEnter) m_infListView_DblClick();
  };
  m_infListView.OnMouseUp = [this](int16_t button, int16_t, int32_t, int32_t) {
    m_infListView_MouseUp(button);
  };
  m_infTxtBox.OnGotFocus = [this] { Utilitaires::SelectAllText(m_infTxtBox); };
  m_infSave.OnClick = [this] { SaveProject(); };
  mnuProjectSave.OnClick = [this] { SaveProject(); };
  m_infClose.OnClick = [this] { m_infClose_Click(); };
  OnQueryUnload = [this](int16_t& cancel, int16_t) { Form_QueryUnload(cancel); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
}

void frmVXTree::Refresh(const std::string& caption) {
  if (caption.empty()) {
    Tree().RefreshTree();
    EnableSave();
    return;
  }
  std::string name = caption;
  std::string kindKey = currentNode_ ? currentNode_->Tag() : "";
  const ModelTree& tree = Tree();
  for (const std::string* behaviorTag :
       {&tree.tagElementTypeBehavior, &tree.tagDiagramBehavior, &tree.tagGroupBehavior,
        &tree.tagViewBehavior, &tree.tagPropertyBehavior, &tree.tagFilterBehavior,
        &tree.tagUndefinedBehavior}) {
    if (kindKey != *behaviorTag) continue;
    // A behaviour's caption carries its meta type after the last "++".
    const size_t mark = name.rfind(kBehaviorKindMark);
    kindKey = mark == std::string::npos ? "" : name.substr(mark + 2);
    if (mark != std::string::npos) name.resize(mark);
    break;
  }
  m_infLabel.SetCaption(name);
  std::string ownerName;
  if (currentNode_ && currentNode_->Parent() && currentNode_->Parent()->Parent())
    ownerName = currentNode_->Parent()->Parent()->Text();

  Tree().RefreshTree();

  const std::string infoName = Controller().Info() ? Controller().Info()->InfoName() : "";
  if (infoName == "InfoElementType") {
    currentNode_ = tree.GetElementTypeNode(name);
  } else if (infoName == "InfoDiagramType") {
    currentNode_ = tree.GetDiagramTypeNode(name);
  } else if (infoName == "InfoAttribute") {
    ui::Node* owner = kindKey == tree.tagElementTypeAttribute ? tree.GetElementTypeNode(ownerName)
                                                              : tree.GetDiagramTypeNode(ownerName);
    if (!owner) return;
    currentNode_ = tree.GetAttributeNode(owner, name);
  } else if (infoName == "InfoProperty" || infoName == "InfoAssociatedProperty" ||
             infoName == "InfoAssociatedUserData") {
    ui::Node* owner = tree.GetElementTypeNode(ownerName);
    if (!owner) return;
    currentNode_ = infoName == "InfoAssociatedUserData" ? tree.GetUserDataNode(owner, name)
                                                        : tree.GetPropertyNode(owner, name);
  } else if (infoName == "InfoBehavior") {
    currentNode_ = tree.GetBehaviorNode(name, MetaTypeOfKey(kindKey));
  } else if (infoName == "InfoFlagModel") {
    currentNode_ = tree.GetFlagModelNode(name);
  } else if (infoName == "InfoPatternModel") {
    currentNode_ = tree.GetPatternModelNode(name);
  }
  if (!currentNode_) return;
  // Selecting raises no node click: the pane keeps the panel that called.
  currentNode_->SetExpanded(true);
  vxTreeView.SetSelectedItem(currentNode_);
  EnableSave();
}

void frmVXTree::m_cm_Changed() {
  EnableSave(true);
  if (Start::Program().g_frmMain) Start::Program().g_frmMain->RefreshMainButtons();
}

void frmVXTree::ListButtonClick(void (IInformationExt::*member)(), bool marksModified) {
  auto panel = std::dynamic_pointer_cast<IInformationExt>(currentInfo_);
  if (!panel) return;
  ((*panel).*member)();
  if (marksModified) EnableSave(true);
}

ui::Node* frmVXTree::NodeOfListItem() {
  const ui::ListItem* item = m_infListView.SelectedItem();
  if (!item) return nullptr;
  const std::string& tag = item->Tag();
  int32_t position = 0;
  const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), position);
  if (error != std::errc() || end != tag.data() + tag.size()) return nullptr;
  if (position < 1 || position > vxTreeView.Nodes().Count()) return nullptr;
  return &vxTreeView.Nodes().Item(position);
}

void frmVXTree::m_infListView_DblClick() {
  ui::Node* node = NodeOfListItem();
  if (!node) return;
  IgnoringFailures("clicking the node", [&] { vxTreeView_NodeClick(*node); });
  IgnoringFailures("focusing the tree", [&] { vxTreeView.SetFocus(); });
}

void frmVXTree::m_infListView_MouseUp(int16_t button) {
  if (button != kRightButton || !currentNode_) return;
  const ModelTree& tree = Tree();
  const bool selected = m_infListView.SelectedItem() != nullptr;
  if (currentNode_->Tag() == tree.tagElementType) {
    mnuElementTypeAssociationDissociate.SetEnabled(selected);
    PopupMenu(mnuElementTypeAssociation);
  } else if (currentNode_->Tag() == tree.tagDiagramType) {
    mnuDiagramTypeAssociationDissociate.SetEnabled(selected);
    PopupMenu(mnuDiagramTypeAssociation);
  }
}

void frmVXTree::SaveProject() {
  // A click that arrives while the save processes messages must not start a second save.
  if (savingInProgress_) return;
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  ui::App().SetMousePointer(kHourglass);
  savingInProgress_ = true;
  struct EndOfSave {
    bool& saving;
    ~EndOfSave() {
      saving = false;
      ui::App().SetMousePointer(ui::vbDefault);
    }
  } endOfSave{savingInProgress_};
  const bool saved = Start::Program().g_oSchematicObjectMgr->SaveSchematicDataset();
  if (!saved) {
    EnableSave(true);
    return;
  }
  ui::App().SetMousePointer(kHourglass);
  IgnoringFailures("processing pending events", [] { ui::Pump().DoEvents(); });
  IgnoringFailures("saving the panel", [this] {
    if (!currentInfo_) return;
    const std::string infoName = currentInfo_->InfoName();
    if (infoName == "InfoFlagModel" || infoName == "InfoPatternModel") currentInfo_->Save();
  });
  IgnoringFailures("disabling save", [this] { EnableSave(false); });
}

void frmVXTree::m_infClose_Click() {
  if (savingInProgress_) return;
  Tree().RefreshTree();
  Hide();
}

void frmVXTree::Form_QueryUnload(int16_t& cancel) {
  if (savingInProgress_) cancel = 1;
}

void frmVXTree::Form_Unload() {
  if (Start::Program().g_oRegistry) {
    RegObject& settings = *Start::Program().g_oRegistry;
    WindowPlacement::StorePlacement(settings, *this, kPositionValue, kStateValue);
    settings.SetValueName(kSplitterValue);
    settings.SetValue(com::Variant(splitterPercent_));
  }
  preview_.Reset();
  currentInfo_.reset();
  mdlTree_.reset();
  panels_ = {};
  m_cm.reset();
  splitter_.reset();
}

void frmVXTree::ListenToTabStrip() {
  std::function<void()> controllerClick = std::move(m_infTabStrip.OnClick);
  m_infTabStrip.OnClick = [this, controllerClick = std::move(controllerClick)] {
    // The controller shows the tab's rows first, so that the columns are sized for them.
    if (controllerClick) controllerClick();
    Layout();
  };
}

void frmVXTree::tmrLaunchWizard_Timer() {
  tmrLaunchWizard.SetEnabled(false);
  Start::Program().g_bLaunchWizard = false;
  mnuDiagramTypesDiagramTypeWizard_Click();
}

}  // namespace designer
