// ModelTree: the fixed folders, and the refresh by mark and sweep.
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "foundation/Start.h"
#include "grid/ModelItems.h"
#include "grid/ModelTree.h"
#include "grid/VexloUtilsCoupleName.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/TreeView.h"
#include "win/Text.h"

namespace designer {

namespace {

// A new set of types (VxDiagramTypeSet, VxElementTypeSet) of those without a parent.
template <class ISet, class IType>
com::ComPtr<ISet> TopLevel(const std::vector<com::ComPtr<IType>>& all, const CLSID& setClass) {
  com::ComPtr<ISet> set;
  com::ThrowIfFailed(com::CreateObject(setClass, &set));
  for (const auto& type : all) {
    com::ComPtr<IType> parent;
    com::ThrowIfFailed(type->Parent(parent.ReleaseAndGetAddressOf()));
    // A type with a parent is left out because the recursion through Children places it under that
    // parent; otherwise it would also appear at the top.
    if (!parent) com::ThrowIfFailed(set->Add(type.Get()));
  }
  return set;
}

// Positions in the 1-based node collection, set by the order in which CreateFolders adds the
// nodes. The root is 1 and the environment folder 6, which is why 6 is skipped here.
constexpr int32_t kDataSourcesPosition = 2, kDiagramTypesPosition = 3, kElementTypesPosition = 4,
                  kBehaviorsPosition = 5, kUserAttributeSetsPosition = 7,
                  kUserProcedureSetsPosition = 8, kFlagModelsPosition = 9,
                  kPatternModelsPosition = 10;

}  // namespace

// Valid only after CreateFolders has run, and only while nothing is inserted or removed among the
// first ten nodes.
ui::Node* ModelTree::Fixed(int32_t position) const {
  return &tree_->Nodes().Item(position);
}

// Without a parent the node becomes a root. The picture goes in as decimal text, which PictureOf
// reads back, and the node gets no key.
ui::Node* ModelTree::AddNode(ui::Node* parent, const std::string& text, int32_t picture) {
  return &tree_->Nodes().Add(parent, parent ? ui::tvwChild : ui::tvwLast, {}, text,
                             std::to_string(picture));
}

// The text identifies the node under its parent, so two items with equal text share one node. A
// node that is found keeps its picture, even if another is passed.
ui::Node* ModelTree::FindOrAdd(ui::Node* parent, const std::string& text, int32_t picture) {
  if (ui::Node* found = FindChildByText(parent, text)) return found;
  return AddNode(parent, text, picture);
}

ui::Node* ModelTree::AddFolder(ui::Node* parent, const std::string& text, const FolderLook& look) {
  ui::Node* folder = AddNode(parent, text, look.picture);
  folder->SetBold(true);
  folder->SetSorted(look.sorted);
  folder->SetExpandedImage(std::to_string(look.expandedPicture));
  return folder;
}

// The tag is set on a found folder as well, because ClearTags has emptied it and the sweep would
// otherwise remove the folder with its contents. The look applies only to a new folder.
ui::Node* ModelTree::FindOrAddFolder(ui::Node* parent, const std::string& text,
                                     const std::string& tag, const FolderLook& look) {
  ui::Node* folder = FindChildByText(parent, text);
  if (!folder) folder = AddFolder(parent, text, look);
  folder->SetTag(tag);
  return folder;
}

// Runs once on an empty tree, before the first refresh. The order of the calls gives the folders
// the positions named above, so a folder added or moved here needs those constants and the count
// at the end adjusted.
void ModelTree::CreateFolders() {
  const FolderLook sorted{imgFolderClose, imgFolderOpen, true};
  auto folder = [&](ui::Node* parent, const std::string& text, const std::string& tag,
                    const FolderLook& look) {
    ui::Node* node = AddFolder(parent, text, look);
    node->SetTag(tag);
    return node;
  };
  ui::Node* root = AddNode(nullptr, txtProject_, imgProject);
  root->SetTag(tagProject);
  root->SetBold(true);
  root->SetExpandedImage(std::to_string(imgProject));
  folder(root, txtDataSources_, tagDataSources, sorted);
  folder(root, txtDiagramTypes_, tagDiagramTypes, sorted);
  folder(root, txtElementTypes_, tagElementTypes, sorted);
  folder(root, txtBehaviors_, tagBehaviors, sorted);
  // Unsorted, so its four subfolders stay in the order they are added.
  ui::Node* environment =
      folder(root, txtEnvironment_, tagEnvironment, {imgFolderClose, imgFolderOpen, false});
  // Opens the root, since the folder can only be in view when its parent is expanded.
  environment->EnsureVisible();
  folder(environment, txtUserAttributeSets_, tagUserAttrSets, sorted);
  folder(environment, txtUserProcedureSets_, tagUserProcSets, sorted);
  folder(environment, txtFlagModels_, tagFlagModels, sorted);
  folder(environment, txtPatternModels_, tagPatternModels, sorted);
  // The root, four folders, the environment folder and its four subfolders. Clearing therefore
  // starts at position 11, and the sweep spares positions 1 to 10.
  fixedNodeCount_ = 10;
}

// Nodes are reused where their text still matches, so the user's expanded branches survive. The
// order matters: tags are cleared, the fill steps tag what the project still has, and only then
// are untagged nodes removed. If a fill step throws, the sweep is not reached and nothing is
// deleted, but some nodes stay untagged until the next refresh. CreateFolders must have run
// before.
void ModelTree::RefreshTree() {
  project_ = program_.g_oProject;
  ClearTags();
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(project_->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  FillDiagramTypes(TopLevel<IVxDiagramTypeSet>(Items<IVxDiagramType>(diagramTypes.Get()),
                                               schematic::kClsidVxDiagramTypeSet)
                       .Get(),
                   Fixed(kDiagramTypesPosition));
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(project_->ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  FillElementTypes(TopLevel<IVxElementTypeSet>(Items<IVxElementType>(elementTypes.Get()),
                                               schematic::kClsidVxElementTypeSet)
                       .Get(),
                   Fixed(kElementTypesPosition));
  FillBehaviors(Fixed(kBehaviorsPosition));
  RefreshEnvironment();
  // Begins below the root, which is itself never removed.
  RemoveUntaggedNodes(tree_->Roots().front());
  CollapseEmptyFolders();
  tree_->Refresh();
}

// The fixed nodes keep their tags, since no fill step would set them again.
void ModelTree::ClearTags() {
  for (int32_t position = fixedNodeCount_ + 1; position <= tree_->Nodes().Count(); ++position)
    tree_->Nodes().Item(position).SetTag({});
}

// Calls itself for child types, which go into a folder of their own below the parent's node. The
// recursion ends at types without children.
void ModelTree::FillDiagramTypes(IVxDiagramTypeSet* list, ui::Node* parent) {
  for (const auto& diagramType : Items<IVxDiagramType>(list)) {
    ui::Node* node = FindOrAdd(parent, NameOf(diagramType.Get()), imgDiagram);
    node->SetTag(tagDiagramType);
    FillAttributes(diagramType.Get(), node, true);
    com::ComPtr<IVxDiagramTypeSet> children;
    com::ThrowIfFailed(diagramType->Children(children.ReleaseAndGetAddressOf()));
    // No folder is made for a type without children, and one left from an earlier refresh stays
    // untagged and is swept away.
    if (Items<IVxDiagramType>(children.Get()).empty()) continue;
    FillDiagramTypes(children.Get(),
                     FindOrAddFolder(node, txtDiagramTypes_, tagDiagramTypes, ObjectFolder()));
  }
}

void ModelTree::FillAttributes(IVxObjectType* owner, ui::Node* ownerNode, bool diagramType) {
  com::ComPtr<IVxAttributeList> attributes;
  com::ThrowIfFailed(owner->Attributes(attributes.ReleaseAndGetAddressOf()));
  auto items = Items<IVxAttribute>(attributes.Get());
  // Returning before the folder is touched leaves an old one untagged, so the sweep removes it
  // with its attributes.
  if (items.empty()) return;
  ui::Node* folder = FindOrAddFolder(
      ownerNode, txtAttributes_, diagramType ? tagDiagramTypeAttributes : tagElementTypeAttributes,
      ObjectFolder());
  for (const auto& attribute : items)
    FindOrAdd(folder, NameOf(attribute.Get()), AttributeImage(attribute.Get()))
        ->SetTag(diagramType ? tagDiagramTypeAttribute : tagElementTypeAttribute);
}

void ModelTree::FillElementTypes(IVxElementTypeSet* list, ui::Node* parent) {
  for (const auto& elementType : Items<IVxElementType>(list)) {
    const std::string name = NameOf(elementType.Get());
    const int32_t picture = GetElementTypeImage(elementType.Get());
    ui::Node* node = FindChildByText(parent, name);
    // Unlike FindOrAdd, this updates the picture of an existing node, as a type of the same name
    // may now have another kind or have become a group.
    if (node)
      node->SetImage(std::to_string(picture));
    else
      node = AddNode(parent, name, picture);
    node->SetTag(tagElementType);
    FillAttributes(elementType.Get(), node, false);
    FillProperties(elementType.Get(), node);
    FillUserData(elementType.Get(), node);
    com::ComPtr<IVxElementTypeSet> children;
    com::ThrowIfFailed(elementType->Children(children.ReleaseAndGetAddressOf()));
    if (Items<IVxElementType>(children.Get()).empty()) continue;
    FillElementTypes(children.Get(),
                     FindOrAddFolder(node, txtElementTypes_, tagElementTypes, ObjectFolder()));
  }
}

// A group lists its own properties, other types their associated ones. The tags of the folder and
// its entries follow the same split, so the two cases can be told apart from the tree.
void ModelTree::FillProperties(IVxElementType* elementType, ui::Node* node) {
  VARIANT_BOOL group = VARIANT_FALSE;
  com::ThrowIfFailed(elementType->IsElementGroup(&group));
  com::ComPtr<IVxPropertyList> properties;
  if (group)
    com::ThrowIfFailed(elementType->Properties(properties.ReleaseAndGetAddressOf()));
  else
    com::ThrowIfFailed(elementType->AssociatedProperties("", properties.ReleaseAndGetAddressOf()));
  auto items = Items<IVxProperty>(properties.Get());
  if (items.empty()) return;
  ui::Node* folder = FindOrAddFolder(
      node, txtProperties_, group ? tagProperties : tagAssociatedProperties, ObjectFolder());
  for (const auto& property : items) {
    std::string text = NameOf(property.Get());
    com::ComPtr<IVxAttribute> attribute;
    // The model is asked with the plain property name, so this has to come before the text is
    // turned into a couple name.
    com::ThrowIfFailed(elementType->GetPropertyAttribute(text, attribute.ReleaseAndGetAddressOf()));
    // The attribute is part of the caption. When a property is tied to another attribute, its old
    // node no longer matches and is swept, and a new one is added.
    if (attribute) text = VexloUtils::MakeCoupleName(text, NameOf(attribute.Get()));
    LONG kind = 0;
    com::ThrowIfFailed(property->Kind(&kind));
    FindOrAdd(folder, text, PropertyImage(kind))
        ->SetTag(group ? tagProperty : tagAssociatedProperty);
  }
}

void ModelTree::FillUserData(IVxElementType* elementType, ui::Node* node) {
  com::ComPtr<IVxUserDataList> userData;
  com::ThrowIfFailed(elementType->AssociatedUserDatas("", userData.ReleaseAndGetAddressOf()));
  auto items = Items<IVxUserData>(userData.Get());
  if (items.empty()) return;
  ui::Node* folder = FindOrAddFolder(node, txtUserData_, tagAssociatedUserDatas, ObjectFolder());
  for (const auto& item : items) {
    const std::string name = NameOf(item.Get());
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(elementType->GetUserDataAttribute(name, attribute.ReleaseAndGetAddressOf()));
    // An item without an attribute shows the empty text in its place.
    const std::string text =
        VexloUtils::MakeCoupleName(name, attribute ? NameOf(attribute.Get()) : std::string());
    FindOrAdd(folder, text, imgUserData)->SetTag(tagAssociatedUserData);
  }
}

// Reads the lists for all seven meta types first, then makes a folder for each one that has
// entries. The numbers passed to fill are the meta types GetBehaviorNode uses as an index. A
// project without the editing interface fails with E_NOINTERFACE.
void ModelTree::FillBehaviors(ui::Node* folder) {
  auto edit = project_.As<IVxProjectEdit>();
  if (!edit) com::ThrowIfFailed(E_NOINTERFACE);
  std::vector<com::ComPtr<IVxObjectList>> byMetaType(7);
  for (LONG metaType = 0; metaType < 7; ++metaType)
    com::ThrowIfFailed(
        edit->BehaviorsOf(metaType, "", byMetaType[metaType].ReleaseAndGetAddressOf()));
  auto empty = [&](LONG metaType) { return Items<IUnknown>(byMetaType[metaType].Get()).empty(); };
  auto fill = [&](ui::Node* parent, LONG metaType, const std::string& text,
                  const std::string& folderTag, const std::string& leafTag) {
    // An empty list leaves its folder untagged, so a folder whose last behavior has gone
    // disappears in the sweep.
    if (empty(metaType)) return;
    ui::Node* node =
        FindOrAddFolder(parent, text, folderTag, {imgFolderClose, imgFolderOpen, true});
    FillBehaviorFolder(byMetaType[metaType].Get(), node, leafTag);
  };
  fill(folder, 6, txtUndefinedBehaviors_, tagUndefinedBehaviors, tagUndefinedBehavior);
  fill(folder, 0, txtElementTypeBehaviors_, tagElementTypeBehaviors, tagElementTypeBehavior);
  fill(folder, 3, txtViewBehaviors_, tagViewBehaviors, tagViewBehavior);
  fill(folder, 1, txtDiagramTypeBehaviors_, tagDiagramBehaviors, tagDiagramBehavior);
  // The legend folder exists only if at least one of its three lists has entries. This keeps an
  // empty legend folder from being made, and lets an old one be swept.
  if (empty(2) && empty(4) && empty(5)) return;
  // Unsorted, so the three subfolders stand in the order in which they were first added.
  ui::Node* legend = FindOrAddFolder(folder, txtLegendBehaviors_, tagLegendBehaviors,
                                     {imgFolderClose, imgFolderOpen, false});
  fill(legend, 2, txtGroupBehaviors_, tagGroupBehaviors, tagGroupBehavior);
  fill(legend, 4, txtPropertyBehaviors_, tagPropertyBehaviors, tagPropertyBehavior);
  fill(legend, 5, txtPropertyFilterBehaviors_, tagFilterBehaviors, tagFilterBehavior);
}

void ModelTree::FillBehaviorFolder(IUnknown* list, ui::Node* folder, const std::string& leafTag) {
  com::ComPtr<IVxObjectList> behaviors;
  com::ThrowIfFailed(com::QueryTo(list, &behaviors));
  for (const auto& item : Items<IUnknown>(behaviors.Get())) {
    com::ComPtr<IVxBehavior> behavior;
    com::ThrowIfFailed(com::QueryTo(item.Get(), &behavior));
    com::Bstr event, objectType;
    com::ThrowIfFailed(behavior->EventName(&event));
    com::ThrowIfFailed(behavior->ObjectTypeName(&objectType));
    // Behaviors with the same event and object type get the same text and therefore share one
    // node.
    const std::string text =
        objectType.str().empty() ? event.str() : event.str() + "-" + objectType.str();
    FindOrAdd(folder, text, imgBehavior)->SetTag(leafTag);
  }
}

// Adds and tags but removes nothing, so when it is called by itself, entries that have left the
// project stay in the tree until the next RefreshTree.
void ModelTree::RefreshEnvironment() {
  // Within RefreshTree the project is already set; this covers a call made before the first full
  // refresh.
  if (!project_) project_ = program_.g_oProject;
  ui::Node* dataSources = Fixed(kDataSourcesPosition);
  // Sorting is off while nodes are appended and comes back on after the loop. A failure in between
  // leaves it off.
  dataSources->SetSorted(false);
  com::ComPtr<IVxDataSourceList> sources;
  com::ThrowIfFailed(project_->DataSources(sources.ReleaseAndGetAddressOf()));
  for (const auto& source : Items<IVxDataSource>(sources.Get())) {
    const std::string name = NameOf(source.Get());
    // The lookup ignores case, so a source that comes back as "MAIN" reuses the node of "Main",
    // which keeps its first caption.
    ui::Node* node = GetDataSourceNode(name);
    if (!node) {
      node = AddNode(dataSources, name, imgDataSource);
      dataSourceNodes_.emplace_back(name, node);
    }
    node->SetTag(tagDataSource);
  }
  dataSources->SetSorted(true);

  auto fillNamed = [&](const auto& items, int32_t position, int32_t picture,
                       const std::string& tag) {
    for (const auto& item : items)
      FindOrAdd(Fixed(position), NameOf(item.Get()), picture)->SetTag(tag);
  };
  com::ComPtr<IVxUserAttributeSetList> attributeSets;
  com::ThrowIfFailed(project_->UserAttributeSets(attributeSets.ReleaseAndGetAddressOf()));
  fillNamed(Items<IVxUserAttributeSet>(attributeSets.Get()), kUserAttributeSetsPosition,
            imgUserAttr, tagUserAttrSet);
  com::ComPtr<IVxUserProcedureSetList> procedureSets;
  com::ThrowIfFailed(project_->UserProcedureSets(procedureSets.ReleaseAndGetAddressOf()));
  fillNamed(Items<IVxUserProcedureSet>(procedureSets.Get()), kUserProcedureSetsPosition,
            imgUserProc, tagUserProcSet);
  com::ComPtr<IVxFlagModelList> flagModels;
  com::ThrowIfFailed(project_->FlagModels(flagModels.ReleaseAndGetAddressOf()));
  fillNamed(Items<IVxFlagModel>(flagModels.Get()), kFlagModelsPosition, imgFlagModel, tagFlagModel);
  com::ComPtr<IVxPatternModelList> patternModels;
  com::ThrowIfFailed(project_->PatternModels(patternModels.ReleaseAndGetAddressOf()));
  // Handled apart from fillNamed because the picture depends on the kind of each model.
  for (const auto& model : Items<IVxPatternModel>(patternModels.Get())) {
    LONG kind = 0;
    com::ThrowIfFailed(model->Kind(&kind));
    // An existing node keeps its picture.
    FindOrAdd(Fixed(kPatternModelsPosition), NameOf(model.Get()),
              kind == 1021 ? imgPatternModel : imgPatternModelTxt)
        ->SetTag(tagPatternModel);
  }
}

// Takes out the node and everything below it. The handler hears only of the topmost node, so it
// has to look after the children itself.
void ModelTree::Remove(ui::Node* node) {
  // The map forgets the nodes that go, so a data source that comes back gets a node again.
  std::erase_if(dataSourceNodes_, [&](const auto& entry) {
    // Walks up from each remembered node to see whether it lies in the branch that goes. This
    // needs the parent links, so it must happen before the branch is removed.
    for (ui::Node* up = entry.second; up; up = up->Parent())
      if (up == node) return true;
    return false;
  });
  // Called while the node still exists, so the handler can read it.
  if (NodeRemoving) NodeRemoving(*node);
  tree_->Nodes().Remove(node->Index());
}

// An untagged node goes with its whole branch, whatever tags its children have; only nodes that
// stay are searched further down.
void ModelTree::RemoveUntaggedNodes(ui::Node* parent) {
  for (ui::Node* child = parent->Child(); child;) {
    // Taken beforehand, because the child may be gone after Remove.
    ui::Node* next = child->Next();
    if (child->Tag().empty() && child->Index() > fixedNodeCount_)
      Remove(child);
    else
      RemoveUntaggedNodes(child);
    child = next;
  }
}

void ModelTree::CollapseEmptyFolders() {
  for (int32_t position = 1; position <= fixedNodeCount_; ++position) {
    ui::Node* node = Fixed(position);
    // A fixed folder stays even when the sweep has emptied it; collapsing it brings back its
    // closed picture.
    if (node->Children() == 0) node->SetExpanded(false);
  }
}

}  // namespace designer
