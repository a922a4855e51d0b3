// ModelTree: the vocabulary, the lookups and the picture indexes.
#include "grid/ModelTree.h"

#include <functional>

#include "com/ComError.h"
#include "grid/PictureArtwork.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/TreeView.h"
#include "win/Text.h"

namespace designer {

namespace {

// The result of the query is not checked, so an object without the interface shows only as an
// empty pointer. That lets GetObjectImage try one interface after another.
template <class I>
com::ComPtr<I> QueriedAs(IUnknown* object) {
  com::ComPtr<I> as;
  if (object) com::QueryTo(object, &as);
  return as;
}

}  // namespace

const std::vector<std::string>& ModelTree::ImageKeys() {
  // The image lists filled with these keys show their artwork on a display.
  RegisterPictureArtwork();
  // Built once and returned by reference. Nodes carry a picture number instead of a key, so adding
  // or removing a key here shifts the position of those after it.
  static const std::vector<std::string> keys = {"NothingExpanded",   "Nothing",
                                                "FolderClosed",      "FolderOpen",
                                                "DiagramType",       "Node",
                                                "NodeOnLink",        "NodeGroup",
                                                "NodeOnLinkGroup",   "Link",
                                                "SubLink",           "LinkGroup",
                                                "SubLinkGroup",      "Drawing",
                                                "SubDrawing",        "DrawingGroup",
                                                "SubDrawingGroup",   "AttributeConstant",
                                                "AttributeField",    "AttributeFormatted",
                                                "AttributeFunction", "AttributeGeometry",
                                                "AttributeQuery",    "PropertyTextual",
                                                "PropertyDiscrete",  "PropertyBounded",
                                                "PropertyDirect",    "unused_place_holder",
                                                "DataSource",        "UserAttributeSet",
                                                "UserProcedureSet",  "FlagModel",
                                                "PatternModel",      "Behavior",
                                                "UserData",          "Project",
                                                "PatternModelText"};
  return keys;
}

// Reverses AddNode, which stores the picture number as decimal text. A node without an image gives
// 0; an image text that does not start with a number makes std::stoi throw.
int32_t ModelTree::PictureOf(const ui::Node& node) {
  return node.Image().empty() ? 0 : std::stoi(node.Image());
}

// The texts are taken from dico_, so dico_ has to be initialised before them; members are
// initialised in the order of their declaration, not of this list. The texts serve as captions
// when folders are made and as search keys when they are looked up, so both uses must keep the
// same text.
ModelTree::ModelTree(ui::TreeView* tree, const Start::ProgramState& program)
    : tree_(tree),
      program_(program),
      txtProject_(dico_.Project()),
      txtDataSources_(dico_.DataSources()),
      txtDiagramTypes_(dico_.DiagramTypes()),
      txtElementTypes_(dico_.ElementTypes()),
      txtBehaviors_(dico_.Behaviors()),
      txtEnvironment_(dico_.Environment()),
      txtUserAttributeSets_(dico_.UserAttributeSets()),
      txtUserProcedureSets_(dico_.UserProcedureSets()),
      txtFlagModels_(dico_.FlagModels()),
      txtPatternModels_(dico_.PatternModels()),
      txtAttributes_(dico_.Attributes()),
      txtProperties_(dico_.Properties()),
      txtUserData_(dico_.UserData()),
      txtElementTypeBehaviors_(dico_.ElementTypeBehaviors()),
      txtDiagramTypeBehaviors_(dico_.DiagramTypeBehaviors()),
      txtViewBehaviors_(dico_.ViewBehaviors()),
      txtUndefinedBehaviors_(dico_.UndefinedBehaviors()),
      txtLegendBehaviors_(dico_.LegendBehaviors()),
      txtGroupBehaviors_(dico_.GroupBehaviors()),
      txtPropertyBehaviors_(dico_.PropertyBehaviors()),
      txtPropertyFilterBehaviors_(dico_.PropertyFilterBehaviors()) {}

// Depth-first from the root: a node, then its children, then its next sibling.
ui::Node* ModelTree::FindNodeByTagAndText(const std::string& tag, const std::string& text) const {
  if (!tree_ || tree_->Roots().empty()) return nullptr;
  // A std::function lets the lambda call itself. Siblings are handled by the loop and only
  // children by recursion, so the stack grows with the depth of the tree and not with the number
  // of nodes.
  std::function<ui::Node*(ui::Node*)> chain = [&](ui::Node* node) -> ui::Node* {
    for (; node; node = node->Next()) {
      // Both must match, because nodes of different sorts can have the same text, such as a
      // diagram type and an element type of one name.
      if (node->Tag() == tag && node->Text() == text) return node;
      if (ui::Node* found = chain(node->Child())) return found;
    }
    return nullptr;
  };
  // Starting at the first root is enough, as the sibling loop goes on to any further roots.
  return chain(tree_->Roots().front());
}

// Looks at direct children only and compares case. A null parent gives null, which lets callers
// nest two lookups without a test in between.
ui::Node* ModelTree::FindChildByText(ui::Node* parent, const std::string& text) {
  if (!parent) return nullptr;
  for (ui::Node* child = parent->Child(); child; child = child->Next())
    if (child->Text() == text) return child;
  return nullptr;
}

// The lookups by tag search the whole tree, so nested types are found too, and the first match in
// tree order wins. While RefreshTree runs, a node has no tag until its fill step reaches it, and
// these lookups miss it.
ui::Node* ModelTree::GetDiagramTypeNode(const std::string& name) const {
  return FindNodeByTagAndText(tagDiagramType, name);
}
ui::Node* ModelTree::GetElementTypeNode(const std::string& name) const {
  return FindNodeByTagAndText(tagElementType, name);
}
ui::Node* ModelTree::GetFlagModelNode(const std::string& name) const {
  return FindNodeByTagAndText(tagFlagModel, name);
}
ui::Node* ModelTree::GetPatternModelNode(const std::string& name) const {
  return FindNodeByTagAndText(tagPatternModel, name);
}
ui::Node* ModelTree::GetUserAttributeNode(const std::string& name) const {
  return FindNodeByTagAndText(tagUserAttrSet, name);
}
ui::Node* ModelTree::GetUserProcedureNode(const std::string& name) const {
  return FindNodeByTagAndText(tagUserProcSet, name);
}

// The text has to be composed as FillBehaviorFolder does it: the event name, followed by "-" and
// the object type name when there is one.
ui::Node* ModelTree::GetBehaviorNode(const std::string& text, int32_t metaType) const {
  // Indexed by meta type, in the numbering FillBehaviors uses: 3 is a view behavior there and
  // picks tagViewBehavior here. The two must change together.
  const std::string* tags[] = {&tagElementTypeBehavior, &tagDiagramBehavior,  &tagGroupBehavior,
                               &tagViewBehavior,        &tagPropertyBehavior, &tagFilterBehavior,
                               &tagUndefinedBehavior};
  if (metaType < 0 || metaType >= static_cast<int32_t>(std::size(tags))) return nullptr;
  return FindNodeByTagAndText(*tags[metaType], text);
}

// Goes through the owner's attribute folder. A null owner, a missing folder and a missing
// attribute all give null.
ui::Node* ModelTree::GetAttributeNode(ui::Node* owner, const std::string& name) const {
  return FindChildByText(FindChildByText(owner, txtAttributes_), name);
}
// The text is the whole caption, so a property tied to an attribute is found by its couple name
// and not by the property name alone. User data nodes always have a couple name.
ui::Node* ModelTree::GetPropertyNode(ui::Node* owner, const std::string& text) const {
  return FindChildByText(FindChildByText(owner, txtProperties_), text);
}
ui::Node* ModelTree::GetUserDataNode(ui::Node* owner, const std::string& text) const {
  return FindChildByText(FindChildByText(owner, txtUserData_), text);
}

// Searches the remembered names instead of the tree and ignores case. RefreshEnvironment adds the
// entries and Remove drops them, so a pointer found here belongs to a node still in the tree.
ui::Node* ModelTree::GetDataSourceNode(const std::string& name) const {
  for (const auto& [key, node] : dataSourceNodes_)
    if (win::EqualsNoCase(key, name)) return node;
  return nullptr;
}

// A kind outside the table gives 0, and GetObjectImage then chooses a fallback. Whether the type
// is a group is asked only once its kind has matched.
int32_t ModelTree::GetElementTypeImage(IVxElementType* elementType) const {
  const struct {
    LONG kind;
    int32_t plain;
    int32_t group;
  } pictures[] = {{kVxNode, imgNode, imgNodeGroup},
                  {kVxLink, imgLink, imgLinkGroup},
                  {kVxDrawing, imgDrawing, imgDrawingGroup},
                  {kVxNodeOnLink, imgNodeOnLink, imgNodeOnLinkGroup},
                  {kVxSubLink, imgSubLink, imgSubLinkGroup}};
  LONG kind = 0;
  com::ThrowIfFailed(elementType->Kind(&kind));
  for (const auto& p : pictures) {
    if (p.kind != kind) continue;
    VARIANT_BOOL group = VARIANT_FALSE;
    com::ThrowIfFailed(elementType->IsElementGroup(&group));
    return group ? p.group : p.plain;
  }
  return 0;
}

// An unlisted kind gives 0 here, whereas GetObjectImage shows it with the bounded picture.
int32_t ModelTree::PropertyImage(LONG kind) const {
  switch (kind) {
    case 2060:
      return imgPropDis;
    case 2061:
      return imgPropBou;
    case 2063:
      return imgPropTxt;
    case 2064:
      return imgPropDir;
  }
  return 0;
}

int32_t ModelTree::AttributeImage(IVxAttribute* attribute) const {
  LONG kind = 0;
  com::ThrowIfFailed(attribute->Kind(&kind));
  const int32_t byKind[] = {imgAttConstant, imgAttField,    imgAttFormatted,
                            imgAttFunction, imgAttGeometry, imgAttQuery};
  // Kinds 0 to 5 index the array directly, so its order is fixed by the kind numbers: 1 gives
  // imgAttField. The range test must come before the access.
  if (kind >= 0 && kind < static_cast<LONG>(std::size(byKind))) return byKind[kind];
  if (kind != kVxPropertySetAttribute) return imgAttDefault;
  com::Bstr name;
  com::ThrowIfFailed(attribute->Name(&name));
  // One property set attribute is singled out by its exact name; the others share a picture.
  return name.str() == "InitialListPoints" ? imgAttInitListPts : imgAttPropSet;
}

// Interfaces are tried in order and the first one the object answers to decides, so moving a test
// can change the picture of an object with several. No object, or one that answers to none, gives
// 0. Failures when reading a kind are thrown.
int32_t ModelTree::GetObjectImage(IUnknown* object) const {
  if (QueriedAs<IVxProject>(object)) return imgProject;
  if (QueriedAs<IVxDataSource>(object)) return imgDataSource;
  if (QueriedAs<IVxDiagramType>(object)) return imgDiagram;
  if (auto property = QueriedAs<IVxProperty>(object)) {
    LONG kind = 0;
    com::ThrowIfFailed(property->Kind(&kind));
    return kind == 2060   ? imgPropDis
           : kind == 2063 ? imgPropTxt
           : kind == 2064 ? imgPropDir
                          : imgPropBou;
  }
  if (auto elementType = QueriedAs<IVxElementType>(object)) {
    // An element type whose kind has no picture is shown as a node or node group, so it does not
    // end up without one.
    if (int32_t picture = GetElementTypeImage(elementType.Get()); picture != 0) return picture;
    VARIANT_BOOL group = VARIANT_FALSE;
    com::ThrowIfFailed(elementType->IsElementGroup(&group));
    return group ? imgNodeGroup : imgNode;
  }
  if (QueriedAs<IVxFlagModel>(object)) return imgFlagModel;
  if (auto patternModel = QueriedAs<IVxPatternModel>(object)) {
    LONG kind = 0;
    com::ThrowIfFailed(patternModel->Kind(&kind));
    // The same split on 1021 is made in RefreshEnvironment; keep both alike so that a model has
    // one picture everywhere.
    return kind == 1021 ? imgPatternModel : imgPatternModelTxt;
  }
  if (auto attribute = QueriedAs<IVxAttribute>(object)) return AttributeImage(attribute.Get());
  if (QueriedAs<IVxUserData>(object)) return imgUserData;
  if (QueriedAs<IVxUserAttributeSet>(object)) return imgUserAttr;
  if (QueriedAs<IVxUserProcedureSet>(object)) return imgUserProc;
  if (QueriedAs<IVxBehavior>(object)) return imgBehavior;
  return 0;
}

}  // namespace designer
