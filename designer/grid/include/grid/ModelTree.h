// ModelTree: the project editor's tree of the open schematic project. Its vocabulary (node
// tags, the picture indexes of the 39-picture image list) is the whole designer's; it builds
// the tree (CreateFolders, then RefreshTree after every change, by mark and sweep) and finds
// the node of a named object again.
//
// A model fills the tree control it is given. A model made on the editor's tree by another
// window finds nodes through the lookups but keeps an empty map of data-source nodes; a model
// made without a tree answers its picture operations and finds no node. Nodes are walked
// through their handles; the ten fixed folders keep positions 1 to 10.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "foundation/Start.h"
#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class Node;
class TreeView;
}  // namespace ui

struct IVxAttribute;

namespace designer {

class ModelTree {
 public:
  // The keys of the tree image list's pictures 1 to 37; pictures 38 and 39 have none.
  static const std::vector<std::string>& ImageKeys();
  // The picture index a node shows (0 for none); the model gives node pictures as index texts.
  static int32_t PictureOf(const ui::Node& node);

  // `program`: the program state whose open project the refreshes show.
  explicit ModelTree(ui::TreeView* tree, const Start::ProgramState& program = Start::Program());
  ModelTree(const ModelTree&) = delete;
  ModelTree& operator=(const ModelTree&) = delete;

  const VXConst& Dico() const { return dico_; }
  ui::TreeView* Tree() const { return tree_; }

  // Picture indexes, in declaration order.
  const int32_t imgNode = 6, imgNodeGroup = 8, imgLink = 10, imgLinkGroup = 12, imgDrawing = 14,
                imgDrawingGroup = 16, imgNodeOnLink = 7, imgNodeOnLinkGroup = 9, imgSubLink = 11,
                imgSubLinkGroup = 13, imgDiagram = 5, imgFolderClose = 3, imgFolderOpen = 4,
                imgNothing = 2, imgNothingExt = 1, imgAttConstant = 18, imgAttField = 19,
                imgAttFormatted = 20, imgAttFunction = 21, imgAttQuery = 23, imgAttGeometry = 22,
                imgAttInitListPts = 38, imgAttPropSet = 39, imgAttDefault = 2, imgPropTxt = 24,
                imgPropDis = 25, imgPropBou = 26, imgPropDir = 27, imgUserData = 35,
                imgDataSource = 29, imgUserAttr = 30, imgUserProc = 31, imgFlagModel = 32,
                imgPatternModel = 33, imgBehavior = 34, imgProject = 36, imgPatternModelTxt = 37;

  // Node tags, compared exactly.
  const std::string tagProject = "Project", tagDataSources = "DataSources",
                    tagDataSource = "DataSource", tagDiagramTypes = "Diagram Types",
                    tagDiagramType = "DocType", tagDiagramTypeAttributes = "DocAttrs",
                    tagDiagramTypeAttribute = "DocAttr", tagElementTypes = "Element Types",
                    tagElementType = "GrType", tagElementTypeAttributes = "GrAttrs",
                    tagElementTypeAttribute = "GrAttr", tagProperties = "Props",
                    tagProperty = "Prop", tagAssociatedProperties = "AssociatedProperties",
                    tagAssociatedProperty = "AssociatedProperty", tagAssociatedUserDatas = "UDatas",
                    tagAssociatedUserData = "UData", tagBehaviors = "Bviors",
                    tagElementTypeBehaviors = "GraBvrs", tagElementTypeBehavior = "GraBvr",
                    tagDiagramBehaviors = "DocBvrs", tagDiagramBehavior = "DocBvr",
                    tagViewBehaviors = "ViewBvrs", tagViewBehavior = "ViewBvr",
                    tagLegendBehaviors = "LegBvrs", tagGroupBehaviors = "GrpBvrs",
                    tagGroupBehavior = "GrpBvr", tagPropertyBehaviors = "ProBvrs",
                    tagPropertyBehavior = "ProBvr", tagFilterBehaviors = "FtrBvrs",
                    tagFilterBehavior = "FtrBvr", tagUndefinedBehaviors = "UndfBvrs",
                    tagUndefinedBehavior = "UndfBvr", tagEnvironment = "Environment",
                    tagUserAttrSets = "User Attribute Sets", tagUserAttrSet = "User Attribute Set",
                    tagUserProcSets = "User Procedure Sets", tagUserProcSet = "User Procedure Set",
                    tagFlagModels = "FlagMdls", tagFlagModel = "FlagMdl",
                    tagPatternModels = "PtrnMdls", tagPatternModel = "PtrnMdl";

  // Lookups: the first node in depth-first order from the root with the tag and exactly the
  // text; null when none (and for a model without a tree).
  ui::Node* GetDiagramTypeNode(const std::string& name) const;
  ui::Node* GetElementTypeNode(const std::string& name) const;
  ui::Node* GetFlagModelNode(const std::string& name) const;
  ui::Node* GetPatternModelNode(const std::string& name) const;
  ui::Node* GetUserAttributeNode(const std::string& name) const;
  ui::Node* GetUserProcedureNode(const std::string& name) const;
  // Behaviour meta types 0 to 6; any other finds nothing.
  ui::Node* GetBehaviorNode(const std::string& text, int32_t metaType) const;
  // Through the owner's folder of that label; null owner: nothing.
  ui::Node* GetAttributeNode(ui::Node* owner, const std::string& name) const;
  ui::Node* GetPropertyNode(ui::Node* owner, const std::string& text) const;
  ui::Node* GetUserDataNode(ui::Node* owner, const std::string& text) const;
  // The node the map of data-source nodes keeps for the name, ignoring case.
  ui::Node* GetDataSourceNode(const std::string& name) const;

  // Pictures: 0 for kinds outside the tables.
  int32_t GetElementTypeImage(IVxElementType* elementType) const;
  int32_t GetObjectImage(IUnknown* object) const;

  // Makes the ten fixed folders on an empty tree.
  void CreateFolders();
  // Brings the tree up to date with the application's project (g_oProject).
  void RefreshTree();
  // Data sources and the four environment folders; adds and re-tags, removes nothing.
  void RefreshEnvironment();

  // Told of each node the refresh is about to remove with its subtree, so that a holder of a
  // node can let it go before it is destroyed.
  std::function<void(const ui::Node& node)> NodeRemoving;

 private:
  ui::Node* FindNodeByTagAndText(const std::string& tag, const std::string& text) const;
  static ui::Node* FindChildByText(ui::Node* parent, const std::string& text);
  ui::Node* Fixed(int32_t position) const;
  // The child of `parent` showing `text`, added as its last child with `picture` when absent.
  ui::Node* FindOrAdd(ui::Node* parent, const std::string& text, int32_t picture);
  // How a folder looks when added: always bold.
  struct FolderLook {
    int32_t picture;
    int32_t expandedPicture;
    bool sorted;
  };
  // A folder below an object: picture 2, expanded picture 1, sorted.
  FolderLook ObjectFolder() const { return {imgNothing, imgNothingExt, true}; }
  ui::Node* AddFolder(ui::Node* parent, const std::string& text, const FolderLook& look);
  // The child folder of that text, added when absent; tagged either way.
  ui::Node* FindOrAddFolder(ui::Node* parent, const std::string& text, const std::string& tag,
                            const FolderLook& look);
  ui::Node* AddNode(ui::Node* parent, const std::string& text, int32_t picture);
  int32_t AttributeImage(IVxAttribute* attribute) const;
  // The tree's picture of a property kind (GetObjectImage differs for unknown kinds).
  int32_t PropertyImage(LONG kind) const;

  void ClearTags();
  void FillDiagramTypes(IVxDiagramTypeSet* list, ui::Node* parent);
  void FillAttributes(IVxObjectType* owner, ui::Node* ownerNode, bool diagramType);
  void FillElementTypes(IVxElementTypeSet* list, ui::Node* parent);
  void FillProperties(IVxElementType* elementType, ui::Node* node);
  void FillUserData(IVxElementType* elementType, ui::Node* node);
  void FillBehaviors(ui::Node* folder);
  void FillBehaviorFolder(IUnknown* list, ui::Node* folder, const std::string& leafTag);
  void RemoveUntaggedNodes(ui::Node* parent);
  void Remove(ui::Node* node);
  void CollapseEmptyFolders();

  ui::TreeView* tree_;
  const Start::ProgramState& program_;
  VXConst dico_;
  // Folder texts, read once at creation.
  std::string txtProject_, txtDataSources_, txtDiagramTypes_, txtElementTypes_, txtBehaviors_,
      txtEnvironment_, txtUserAttributeSets_, txtUserProcedureSets_, txtFlagModels_,
      txtPatternModels_, txtAttributes_, txtProperties_, txtUserData_, txtElementTypeBehaviors_,
      txtDiagramTypeBehaviors_, txtViewBehaviors_, txtUndefinedBehaviors_, txtLegendBehaviors_,
      txtGroupBehaviors_, txtPropertyBehaviors_, txtPropertyFilterBehaviors_;

  com::ComPtr<IVxProject> project_;
  int32_t fixedNodeCount_ = 0;
  // Data-source nodes by name (ignoring case); an entry goes with its node.
  std::vector<std::pair<std::string, ui::Node*>> dataSourceNodes_;
};

}  // namespace designer
