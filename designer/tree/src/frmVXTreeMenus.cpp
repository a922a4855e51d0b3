// frmVXTree: the tree's context menus. A right click makes the node under the mouse the
// current one and shows it, then pops up the menu of the node's tag.
#include "com/ComError.h"
#include "com/Variant.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "tree/frmVXTree.h"
#include "ui/Constants.h"

namespace designer {

namespace {

// Both parts are pointers to members, so the table is a compile-time constant and is applied to
// the tree and the window only in MenuOfNode.
struct TagMenu {
  const std::string ModelTree::*tag;
  ui::Menu frmVXTree::*menu;
};

// Tested in order; the first row with the node's tag decides.
constexpr TagMenu kTagMenus[] = {
    {&ModelTree::tagProject, &frmVXTree::mnuProject},
    {&ModelTree::tagDataSources, &frmVXTree::mnuDataSources},
    {&ModelTree::tagDataSource, &frmVXTree::mnuDataSource},
    {&ModelTree::tagDiagramTypes, &frmVXTree::mnuDiagramTypes},
    {&ModelTree::tagDiagramType, &frmVXTree::mnuDiagramType},
    {&ModelTree::tagDiagramTypeAttributes, &frmVXTree::mnuDiagramTypeAttributes},
    {&ModelTree::tagDiagramTypeAttribute, &frmVXTree::mnuDiagramTypeAttribute},
    {&ModelTree::tagElementTypes, &frmVXTree::mnuElementTypes},
    {&ModelTree::tagElementType, &frmVXTree::mnuElementType},
    {&ModelTree::tagElementTypeAttributes, &frmVXTree::mnuElementTypeAttributes},
    {&ModelTree::tagElementTypeAttribute, &frmVXTree::mnuElementTypeAttribute},
    {&ModelTree::tagProperties, &frmVXTree::mnuElementTypeProperties},
    {&ModelTree::tagProperty, &frmVXTree::mnuElementTypeProperty},
    {&ModelTree::tagAssociatedProperties, &frmVXTree::mnuElementTypeAssociatedProperties},
    {&ModelTree::tagAssociatedProperty, &frmVXTree::mnuElementTypeAssociatedProperty},
    {&ModelTree::tagAssociatedUserDatas, &frmVXTree::mnuElementTypeAssociatedUserDatas},
    {&ModelTree::tagAssociatedUserData, &frmVXTree::mnuElementTypeAssociatedUserData},
    {&ModelTree::tagBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagDiagramBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagElementTypeBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagGroupBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagLegendBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagPropertyBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagFilterBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagUndefinedBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagViewBehaviors, &frmVXTree::mnuBehaviors},
    {&ModelTree::tagElementTypeBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagViewBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagDiagramBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagGroupBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagPropertyBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagFilterBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagUndefinedBehavior, &frmVXTree::mnuBehavior},
    {&ModelTree::tagFlagModels, &frmVXTree::mnuFlagModels},
    {&ModelTree::tagFlagModel, &frmVXTree::mnuFlagModel},
    {&ModelTree::tagPatternModels, &frmVXTree::mnuPatternModels},
    {&ModelTree::tagPatternModel, &frmVXTree::mnuPatternModel},
};

// The builders the assistant can set a diagram type up for, compared with case.
constexpr const char* kWizardBuilders[] = {PlexisUtil::kGeometricNetworkBuilder,
                                           PlexisUtil::kStandardBuilder,
                                           PlexisUtil::kNetworkDatasetBuilder};

}  // namespace

// Connects the tree's mouse event and the project commands here and leaves the rest to the two
// calls at the end. The handlers hold a bare this, so they must not be called once the window is
// gone.
void frmVXTree::ConnectMenuCommands() {
  vxTreeView.OnMouseUp = [this](int16_t button, int16_t, int32_t x, int32_t y) {
    vxTreeView_MouseUp(button, x, y);
  };
  mnuProjectVerify.OnClick = [this] { mnuProjectVerify_Click(); };
  mnuProjectVerifyNow.OnClick = [this] { mnuProjectVerifyNow_Click(); };
  mnuProjectRestoreDefaultDialogSizes.OnClick = [this] {
    mnuProjectRestoreDefaultDialogSizes_Click();
  };
  ConnectCreateCommands();
  ConnectCopyDeleteCommands();
}

// Handles right clicks only. The node becomes current before its menu opens, so a menu command can
// work on currentNode_.
void frmVXTree::vxTreeView_MouseUp(int16_t button, int32_t x, int32_t y) {
  if (button != ui::vbRightButton) return;
  ui::Node* node = vxTreeView.HitTest(x, y);
  // A click beside the nodes changes nothing: the current node and the pane stay as they are.
  if (!node) return;
  // The node is shown before any menu, so also for nodes without one and a dismissed menu.
  currentNode_ = node;
  vxTreeView.SetSelectedItem(node);
  RefreshInformation();
  // Showing the node runs panel code and is not relied on to leave currentNode_ set, so it is
  // tested again and read anew from here on.
  if (!currentNode_) return;
  ui::Menu* menu = MenuOfNode(*currentNode_);
  // The node has been shown by now; only the menu is left out.
  if (!menu) return;
  // Must come before PopupMenu, because the item's state depends on the diagram type clicked.
  if (menu == &mnuDiagramType) EnableDiagramTypeWizardItem(*currentNode_);
  PopupMenu(*menu);
}

// Gives the menu of the first row with the node's tag, as a pointer to this window's own member,
// which the caller compares by address and does not own.
ui::Menu* frmVXTree::MenuOfNode(const ui::Node& node) {
  const ModelTree& tree = Tree();
  for (const TagMenu& row : kTagMenus) {
    if (node.Tag() != tree.*row.tag) continue;
    // For every other tag the row is the answer; element types need a second look, because groups
    // and single types share one tag.
    if (row.menu != &frmVXTree::mnuElementType) return &(this->*row.menu);
    // The tree gives a group element type of the five kinds its group picture.
    const int32_t picture = ModelTree::PictureOf(node);
    // The picture on the node is compared, so no object has to be fetched from the project. A node
    // with imgLinkGroup gets mnuElementType.
    for (int32_t group : {tree.imgNodeGroup, tree.imgDrawingGroup, tree.imgLinkGroup,
                          tree.imgNodeOnLinkGroup, tree.imgSubLinkGroup})
      if (picture == group) return &mnuElementType;
    // Any picture outside the five means a single element type, which has a menu of its own.
    return &mnuNotGroupElementType;
  }
  // Tags such as tagEnvironment and tagUserAttrSet have no row, so their nodes are shown without a
  // menu.
  return nullptr;
}

// Enables the assistant's item when the diagram type has no builder yet or has one of the three in
// kWizardBuilders; any other builder disables it.
void frmVXTree::EnableDiagramTypeWizardItem(const ui::Node& node) {
  auto builder = PlexisUtil::GetBuilderCLSID(DiagramTypeNamed(node.Text()).Get());
  // With a builder this starts as false, and the loop below can only turn it to true on a match.
  bool enabled = !builder;
  if (builder) {
    com::Variant value;
    com::ThrowIfFailed(builder->Value(&value));
    const std::string text = com::ToText(value);
    for (const char* known : kWizardBuilders) enabled = enabled || text == known;
  }
  // Set in both directions on each call, since one menu item serves all diagram types and would
  // otherwise keep the state of the last node.
  mnuDiagramTypeDiagramTypeWizard.SetEnabled(enabled);
}

}  // namespace designer
